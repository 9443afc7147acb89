#pragma once
// Message boxes, the system beep and the report of an error that escaped an
// event handler. Tests replace the box and the beep with recorders.
#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

class QDialog;

namespace ui {

// The box's kind: its title and its icon.
enum class MsgKind { Error, Warning, Information };

// A modal QMessageBox titled "Error", "Warning" or "Information" with the
// matching icon and one "OK" button; carriage returns are shown as line
// breaks and leading spaces are kept. Returns when it is closed.
void MessageDlg(const QString &text, MsgKind kind);

// A question before work is lost: a modal box titled «Підтвердження» with
// its buttons and access keys in Ukrainian; Escape answers as the safe
// choice does (No, Cancel). Real boxes always, no recorder: a test answers
// them with keys, as a user does.
// «Так» / «Ні», «Ні» the default: true for «Так».
bool askYesNo(const QString &text);
// «Зберегти» / «Не зберігати» / «Скасувати», «Зберегти» the default.
enum class SaveAnswer { Save, Discard, Cancel };
SaveAnswer askSave(const QString &text);

// Runs a modal dialog (a box, a file or print dialog, the About box) and
// gives the keyboard back as it was when the dialog opened: to the control
// of the window below that had the focus then, or to no control when none
// had it. Left to itself, Qt hands a window that gets the keyboard back
// without a focused control to the first control of its tab chain, and the
// next Space would press a command the user never chose. Returns exec()'s
// result.
int execModal(QDialog &dialog);

// The system's default beep.
void Beep();

// The application title: the caption of the box that reports an escaped error.
void setApplicationTitle(const QString &title);
QString applicationTitle();

// Shows the error's own text in a box captioned with the application title;
// the program goes on.
void reportError(const std::exception &error);

// Runs a handler so that no exception ever unwinds through Qt's frames.
template <typename F>
void guarded(F &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        reportError(error);
    } catch (...) {
        reportError(std::runtime_error("Unknown error"));
    }
}

// Test seams: while set, these receive what would be shown or sounded.
using MessageRecorder = std::function<void(const QString &text, MsgKind kind)>;
void setMessageRecorder(MessageRecorder recorder); // nullptr: real boxes again
using BeepRecorder = std::function<void()>;
void setBeepRecorder(BeepRecorder recorder);
using ErrorRecorder = std::function<void(const QString &caption, const QString &text)>;
void setErrorRecorder(ErrorRecorder recorder);

} // namespace ui
