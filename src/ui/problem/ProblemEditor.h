#pragma once
// «Задача...» (Ctrl+M, on the source grid's menu): a window with the problem
// in its natural form as a textbook writes it, one statement a line
// (model/ProblemText.h), and «Перенести в таблицю» (Ctrl+Enter), which
// converts it to the equality form and fills the main window through the
// same path as Open: the spin edits, the goal, every value and basis name
// committed as if typed; «Штучний базис» switched on when a row needs it;
// the legend of the variables shown under the text. A mistake is named by
// its line and column in a box, its line marked, the table unchanged.
#include <QDialog>
#include <QObject>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace ui {

class NumberedTextEdit;
class TFormMain;

class ProblemEditorWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProblemEditorWindow(TFormMain &form);

    NumberedTextEdit *Memo_Problem;
    QPlainTextEdit *Memo_Legend;
    QPushButton *Button_Transfer;

    // «Перенести в таблицю»: false after a box said why not.
    bool transfer();
    void showLegend(const std::vector<std::string> &lines);

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFormMain &form_;
};

class ProblemEditor : public QObject {
    Q_OBJECT
public:
    ProblemEditor(TFormMain &form, QMenu &menu);

    QAction *editorAction; // «Задача...», Ctrl+M

    // The window, made when first asked for.
    ProblemEditorWindow *window();
    // The editor's text (kept with the problem in its file).
    QString text() const;
    void setText(const QString &text);
    void showLegend(const std::vector<std::string> &lines);

private:
    void open();

    TFormMain &form_;
    ProblemEditorWindow *window_ = nullptr;
};

} // namespace ui
