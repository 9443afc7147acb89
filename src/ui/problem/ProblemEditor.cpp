/*
 * Lets the user write a problem as text and turns it into the main window's table. ProblemEditor
 * owns the menu command and makes the window on first need; ProblemEditorWindow holds the text,
 * the legend and transfer(), which reads the text, asks before replacing typed work and hands the
 * model to ProblemFiles. The window is kept once made, so its text survives closing, and the calls
 * that carry text and legend avoid making it when there is nothing to show.
 */
#include "ui/problem/ProblemEditor.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "model/ProblemText.h"
#include "ui/FormMain.h"
#include "ui/controls/Dialogs.h"
#include "ui/files/ProblemFiles.h"
#include "ui/problem/NumberedTextEdit.h"

namespace ui {

ProblemEditorWindow::ProblemEditorWindow(TFormMain &form) : QDialog(&form), form_(form)
{
    setObjectName(QStringLiteral("FormProblem"));
    setWindowTitle(QStringLiteral("Задача"));
    setModal(false);
    resize(560, 520);

    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("&Задача (рядок — одне твердження: «max L = 3x1 + 2x2», «x1 + x2 <= 4», "
                                            "«x2 <= 3,5», «x3 free»; «#» — коментар):"),
                             this);
    label->setWordWrap(true);
    Memo_Problem = new NumberedTextEdit(this);
    Memo_Problem->setObjectName(QStringLiteral("Memo_Problem"));
    label->setBuddy(Memo_Problem);
    Button_Transfer = new QPushButton(QStringLiteral("&Перенести в таблицю (Ctrl+Enter)"), this);
    Button_Transfer->setObjectName(QStringLiteral("Button_Transfer"));
    // A push button in a dialog is otherwise pressed by a plain Enter that the focused widget does
    // not use; here that would start a transfer.
    Button_Transfer->setAutoDefault(false);
    auto *legendLabel = new QLabel(QStringLiteral("Змінні таблиці:"), this);
    Memo_Legend = new QPlainTextEdit(this);
    Memo_Legend->setObjectName(QStringLiteral("Memo_Legend"));
    Memo_Legend->setReadOnly(true);
    Memo_Legend->setMaximumHeight(140);
    Memo_Legend->setTabChangesFocus(true);
    legendLabel->setBuddy(Memo_Legend);

    layout->addWidget(label);
    layout->addWidget(Memo_Problem, 1);
    layout->addWidget(Button_Transfer);
    layout->addWidget(legendLabel);
    layout->addWidget(Memo_Legend);

    connect(Button_Transfer, &QPushButton::clicked, this, [this] { guarded([this] { transfer(); }); });
    // Qt tells the main Enter key (Key_Return) from the one on the number pad (Key_Enter), so each
    // needs its own shortcut.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { guarded([this] { transfer(); }); });
    }
}

void ProblemEditorWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The window takes the keyboard once it is on the screen, the text the
    // focus, with or without a window manager to activate it.
    Memo_Problem->setFocus(Qt::OtherFocusReason);
    // Activation waits for the next turn of the event loop, when the show has been processed.
    // Passing this as context drops the call if the window is destroyed first, and the visibility
    // test covers one hidden in the meantime.
    QTimer::singleShot(0, this, [this] {
        if (!isVisible()) return;
        activateWindow();
        QApplication::setActiveWindow(this);
    });
}

void ProblemEditorWindow::showLegend(const std::vector<std::string> &lines)
{
    QStringList text;
    for (const std::string &line : lines)
        text << QString::fromStdString(line);
    Memo_Legend->setPlainText(text.join(QLatin1Char('\n')));
}

// Runs its checks in a fixed order: whether the table may be changed, whether the text can be
// read, whether typed work may be replaced, and then applyModel(). Each refusal returns false
// before the legend is touched, so the legend shown still belongs to the last transfer or
// showLegend() call.
bool ProblemEditorWindow::transfer()
{
    ProblemFiles &files = *form_.problemFiles();
    if (!files.canOpen()) {
        MessageDlg(form_.searchRunning()
                       ? QStringLiteral("Під час розрахунку таблицю змінити не можна: спершу натисніть «Новий "
                                        "розрахунок».")
                       : QStringLiteral("Після розрахунку таблиця заблокована: щоб змінити її, спершу натисніть "
                                        "«Новий розрахунок»."),
                   MsgKind::Error);
        return false;
    }
    // Kept in a named variable because the string_view given to the reader points into its bytes.
    const QByteArray text = Memo_Problem->toPlainText().toUtf8();
    model::LinearProblem problem;
    model::TextError error;
    if (!model::readProblemText(std::string_view(text.constData(), std::size_t(text.size())), problem, error)) {
        // The line is marked before the box opens, so it can be seen behind the message; the focus
        // returns to the text once the box is closed.
        Memo_Problem->markError(error.line, error.column);
        MessageDlg(QString::fromStdString(model::errorMessage(error)) + QStringLiteral(".\rТаблицю не змінено."),
                   MsgKind::Error);
        Memo_Problem->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A table typed by hand since the last Open, Save or transfer is the
    // user's work: replaced only when they say so.
    if (files.tableTypedSinceKept() && !askYesNo(QStringLiteral("Замінити таблицю, набрану вручну?"))) {
        Memo_Problem->setFocus(Qt::OtherFocusReason);
        return false;
    }
    std::string whyNot;
    // The problem is moved away here and must not be used below this call; the legend is therefore
    // read from the form's link.
    if (!files.applyModel(std::move(problem), whyNot)) {
        MessageDlg(QString::fromStdString(whyNot) + QStringLiteral("\rТаблицю не змінено."), MsgKind::Error);
        return false;
    }
    // A transfer does not alter the text, so the editor would not drop a remaining mark by itself.
    Memo_Problem->markError(0, 0);
    showLegend(form_.modelLink().legend());
    return true;
}

ProblemEditor::ProblemEditor(TFormMain &form, QMenu &menu) : QObject(&form), form_(form)
{
    editorAction = new QAction(QStringLiteral("Зада&ча..."), &form);
    editorAction->setObjectName(QStringLiteral("Action_Problem"));
    editorAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    editorAction->setShortcutContext(Qt::WindowShortcut);
    editorAction->setShortcutVisibleInContextMenu(true);
    // Added to the form as well as the menu: a shortcut works through the widgets its action
    // belongs to, and a popup menu that is closed would not serve Ctrl+M.
    form.addAction(editorAction);
    menu.addAction(editorAction);
    connect(editorAction, &QAction::triggered, this, [this] { guarded([this] { open(); }); });
}

// The form is the window's parent and deletes it. Closing only hides it, so the stored pointer
// stays good for later calls.
ProblemEditorWindow *ProblemEditor::window()
{
    if (!window_) window_ = new ProblemEditorWindow(form_);
    return window_;
}

void ProblemEditor::open()
{
    ProblemEditorWindow *w = window();
    if (!w->isVisible()) {
        w->show(); // its showEvent gives it the keyboard
        return;
    }
    // Open already, behind the main window: to the front with the keyboard.
    w->raise();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->Memo_Problem->setFocus(Qt::OtherFocusReason);
}

// Asking for the text does not make the window; before it exists the text is simply empty.
QString ProblemEditor::text() const { return window_ ? window_->Memo_Problem->toPlainText() : QString(); }

void ProblemEditor::setText(const QString &text)
{
    // An empty text matters only if a window already exists and may hold an older one to wipe. Any
    // other text makes the window but does not show it.
    if (text.isEmpty() && !window_) return;
    window()->Memo_Problem->setPlainText(text);
}

void ProblemEditor::showLegend(const std::vector<std::string> &lines)
{
    // The same rule as in setText(): no lines and no window means nothing to clear.
    if (lines.empty() && !window_) return;
    window()->showLegend(lines);
}

} // namespace ui
