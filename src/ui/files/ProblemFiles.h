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

#include <functional>
#include <optional>

#include "files/ProblemFile.h"
#include "model/EqualityForm.h"
#include "model/ForeignFile.h"
#include "model/LinearProblem.h"

class QAction;
class QFileDialog;
class QMenu;

namespace ui {

class TFormMain;

// The natural-form problem behind a file's table: an LP, MPS or MathProg
// file's own (foreign), or a .simplex file's editor text when it converts to
// this very table.
struct FileModel {
    bool foreign = false;
    std::optional<model::LinearProblem> problem;
    std::optional<model::EqualityForm> form;
    // How the reader of an LP, MPS or MathProg file failed, when it did.
    std::optional<model::ForeignFailure> failure;
};

// How an LP, MPS or MathProg file is read: the reader's limits, and what the
// caller does while the reader works (true when it ended, false when the
// user cancelled); no wait given: to the end.
struct ForeignReadOptions {
    model::ReadLimits limits;
    std::function<bool(model::ForeignReading &)> wait;
};

// A problem file read as Open reads it, with no window: its table into data
// and the model behind it. False, with the text of Open's error box, when
// the file cannot be used (an empty text when the user cancelled).
bool readProblemFile(const QString &path, state::ProblemData &data, FileModel &model, QString &message,
                     const ForeignReadOptions &options = {});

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

    // The limits of the reader of LP, MPS and MathProg files (the defaults
    // unless the command line raises them), and whether Open asks to read a
    // model where no wall stands.
    void setReadLimits(const model::ReadLimits &limits, bool askTrust);

    // How the last Open's reader of a foreign file failed, if it did.
    std::optional<model::ForeignFailure> lastFailure() const { return lastFailure_; }

    // Open, like typing, is refused while a run has the input locked.
    bool canOpen() const;

    // A natural-form problem converted and put into the window as Open puts
    // a file's table (the artificial basis switched on when a row needs
    // it); false, with the reason and nothing changed, when it does not fit.
    bool applyModel(model::LinearProblem problem, std::string &whyNot);

    // What would be lost. The table and the editor's text as they were at
    // the last Open, Save or transfer (at start: the empty table) are kept;
    // fromFile says whether that table is a file's (Open, Save) or not
    // (start, transfer).
    void markKept(bool fromFile);
    // The table differs from the one kept: values, basis, m, n or the goal
    // typed since.
    bool tableTypedSinceKept() const;
    // Closing would lose work: a file's table changed since, or an editor
    // text changed and neither transferred nor saved.
    bool workUnsaved() const;
    // «Зберегти» as its command does (Save As when there is no file yet);
    // false when nothing was written (a box said why, or the dialog was cancelled).
    bool save();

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
    void capture();
    void apply();
    bool writeFile(const QString &path, const std::string &bytes);
    void refuse(const QString &path, const QString &action, const QString &why, const QString &after);

    TFormMain &window_;
    QString currentFile_;
    QString keptText_;
    bool keptFromFile_ = false;
    model::ReadLimits readLimits_;
    bool askTrust_ = true;
    std::optional<model::ForeignFailure> lastFailure_;
};

} // namespace ui
