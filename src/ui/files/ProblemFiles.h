#pragma once
// Problems in files: Open, Save, Save As and the LP export, on the source
// grid's menu and as window shortcuts; a file dropped on the window opens.
//
// Open goes through the same state changes that typing makes: the spin edits
// take m and n (their change events resize and relabel the grids), the goal
// is clicked, and every basis name and value is written into its cell and
// committed as leaving the cell commits it. Before that the table is cleared
// as at start, so nothing of the old problem stays stored past the new one.
// A file that cannot be used changes nothing; an error box says why.
#include <QObject>
#include <QString>

#include "model/LinearProblem.h"

class QAction;
class QFileDialog;
class QMenu;

namespace ui {

class TFormMain;

class ProblemFiles : public QObject {
    Q_OBJECT
public:
    ProblemFiles(TFormMain &window, QMenu &menu);

    QAction *openAction;   // «Відкрити...», Ctrl+O
    QAction *saveAction;   // «Зберегти», Ctrl+S
    QAction *saveAsAction; // «Зберегти як...», Ctrl+Shift+S
    QAction *exportAction; // «Експорт у формат LP...», Ctrl+L

    // Each as its command does, the file already chosen; false after an
    // error box (or when a locked input refuses Open).
    // Open takes .simplex files and, through GLPK, .lp, .mps and .mod files,
    // converted to the table's equality form.
    bool open(const QString &path);
    bool saveTo(const QString &path);
    bool exportLpTo(const QString &path);

    // The file the problem came from or was last saved to; empty at start.
    QString currentFile() const { return currentFile_; }

    // Open, like typing, is refused while a run has the input locked.
    bool canOpen() const;

    // A natural-form problem converted and put into the window as Open puts
    // a file's table (the artificial basis switched on when a row needs
    // it); false, with the reason and nothing changed, when it does not fit.
    bool applyModel(model::LinearProblem problem, std::string &whyNot);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openCommand();
    void saveCommand();
    void saveAsCommand();
    void exportCommand();
    // Qt's own file dialog (never the platform's), in the program's language.
    QString askPath(bool forSave, const QString &caption, const QString &filter, const QString &suffix);
    // The value being typed counts: an open cell editor is committed first.
    void commitEditing();
    bool openForeign(const QString &path, int format);
    // After a .simplex file: its editor text back in the editor, and the
    // model linked when the text converts to the table that was read.
    void linkText();
    void capture();
    void apply();
    bool writeFile(const QString &path, const std::string &bytes);
    void refuse(const QString &path, const QString &action, const QString &why, const QString &after);

    TFormMain &window_;
    QString currentFile_;
};

} // namespace ui
