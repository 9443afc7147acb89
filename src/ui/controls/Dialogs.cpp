#include "ui/controls/Dialogs.h"

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace ui {

namespace {

MessageRecorder &messageRecorder()
{
    static MessageRecorder recorder;
    return recorder;
}

BeepRecorder &beepRecorder()
{
    static BeepRecorder recorder;
    return recorder;
}

ErrorRecorder &errorRecorder()
{
    static ErrorRecorder recorder;
    return recorder;
}

QString &titleStore()
{
    static QString title;
    return title;
}

// The program's texts break lines with a lone carriage return, which a Qt
// label would draw as a blank: it becomes a line feed. Plain text keeps the
// leading blanks of each line.
QString shownText(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// Keeps a window's keyboard from every control while a dialog runs over it
// and until the window has it back. The window holds its own focus meanwhile,
// so that Qt, activating it again, gives the focus back to the window itself
// instead of to the first control of its tab chain; once it has, the focus
// goes to no one.
class FocusToNoOne : public QObject {
public:
    explicit FocusToNoOne(QWidget *window) : QObject(window), window_(window)
    {
        window_->setFocus(Qt::OtherFocusReason);
        window_->installEventFilter(this);
    }

    // The dialog has closed: the window lets the focus go now if it already
    // has the keyboard back, else when it gets it.
    void dialogClosed()
    {
        closed_ = true;
        if (window_->isActiveWindow()) release(true);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window_) return false;
        if (event->type() == QEvent::FocusIn && closed_) {
            release(true);
        } else if (event->type() == QEvent::FocusOut) {
            // A control took the focus (a click): nothing is left to hold.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) release(false);
        }
        return false;
    }

private:
    void release(bool clear)
    {
        window_->removeEventFilter(this);
        if (QWidget *focus = window_->focusWidget(); clear && focus) focus->clearFocus();
        deleteLater();
    }

    QWidget *window_;
    bool closed_ = false;
};

void showBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    QMessageBox box(icon, caption, QString(), QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setText(shownText(text));
    // The texts break their lines where they mean to; Qt would also wrap any
    // line wider than 500 pixels, splitting a sentence in two. A line wider
    // than the screen (a long path, a file's message) is wrapped at its
    // width instead of being cut at its edge.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        int widest = 0;
        for (const QString &line : box.text().split(QLatin1Char('\n')))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        const QScreen *screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().width() * 3 / 4 : widest;
        label->setMinimumWidth(std::min(widest, room) + 2 * label->margin() + 1);
        if (widest > room) label->setWordWrap(true);
    }
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    execModal(box);
}

QMessageBox *questionBox(QMessageBox &box, const QString &text)
{
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("Підтвердження"));
    box.setTextFormat(Qt::PlainText);
    box.setText(shownText(text));
    return &box;
}

} // namespace

bool askYesNo(const QString &text)
{
    QMessageBox box(QApplication::activeWindow());
    questionBox(box, text);
    QPushButton *yes = box.addButton(QStringLiteral("&Так"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&Ні"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    execModal(box);
    return box.clickedButton() == yes;
}

SaveAnswer askSave(const QString &text)
{
    QMessageBox box(QApplication::activeWindow());
    questionBox(box, text);
    QPushButton *save = box.addButton(QStringLiteral("&Зберегти"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QStringLiteral("&Не зберігати"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("&Скасувати"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    execModal(box);
    if (box.clickedButton() == save) return SaveAnswer::Save;
    if (box.clickedButton() == discard) return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
}

void MessageDlg(const QString &text, MsgKind kind)
{
    if (auto recorder = messageRecorder()) {
        recorder(text, kind);
        return;
    }
    switch (kind) {
    case MsgKind::Error: showBox(QMessageBox::Critical, QStringLiteral("Error"), text); break;
    case MsgKind::Warning: showBox(QMessageBox::Warning, QStringLiteral("Warning"), text); break;
    case MsgKind::Information: showBox(QMessageBox::Information, QStringLiteral("Information"), text); break;
    }
}

int execModal(QDialog &dialog)
{
    QPointer<QWidget> window = dialog.parentWidget() ? dialog.parentWidget()->window() : QApplication::activeWindow();
    if (window == &dialog) window = nullptr;
    const QPointer<QWidget> focus = window ? window->focusWidget() : nullptr;
    QPointer<FocusToNoOne> noOne = window && !focus ? new FocusToNoOne(window) : nullptr;
    const bool wasActive = window && window->isActiveWindow();

    const int result = dialog.exec();

    // Under an X server with no window manager nobody gives the window its
    // activation back, and keys would go nowhere until a click.
    if (wasActive && window->isVisible() && !window->isActiveWindow()) window->activateWindow();

    if (focus && focus->isVisible() && focus->isEnabled() && focus->window() == window) {
        // Given now, or when the window is active again.
        focus->setFocus(Qt::OtherFocusReason);
    } else if (window) {
        // None had it, or the one that had it can no longer take it.
        if (!noOne) noOne = new FocusToNoOne(window);
        noOne->dialogClosed();
    }
    return result;
}

void Beep()
{
    if (auto recorder = beepRecorder()) {
        recorder();
        return;
    }
    QApplication::beep();
}

void setApplicationTitle(const QString &title) { titleStore() = title; }

QString applicationTitle() { return titleStore().isEmpty() ? QGuiApplication::applicationDisplayName() : titleStore(); }

void reportError(const std::exception &error)
{
    // This runs inside the guard's catch clauses: nothing may escape from it.
    try {
        const QString text = QString::fromUtf8(error.what());
        if (auto recorder = errorRecorder()) {
            recorder(applicationTitle(), text);
            return;
        }
        showBox(QMessageBox::Critical, applicationTitle(), text);
    } catch (...) {}
}

void setMessageRecorder(MessageRecorder recorder) { messageRecorder() = std::move(recorder); }

void setBeepRecorder(BeepRecorder recorder) { beepRecorder() = std::move(recorder); }

void setErrorRecorder(ErrorRecorder recorder) { errorRecorder() = std::move(recorder); }

} // namespace ui
