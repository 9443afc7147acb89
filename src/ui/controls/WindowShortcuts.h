#pragma once
// A window's own shortcuts before a focused control's key bindings.
//
// Qt asks the focused control first (a shortcut override) whether it wants a
// key that is also a shortcut, and a line edit wants some: on X11 Ctrl+E is
// its end of line, so with a spin edit focused the window's Ctrl+E never
// fired. While this keeper lives, a key that is one of the window's shortcuts
// (an action of the window, or a QShortcut of it with the window's context)
// goes to the shortcut whichever control of the window has the focus. Keys
// that are no window shortcut reach the controls as before.
#include <QObject>

class QKeyEvent;
class QWidget;

namespace ui {

class WindowShortcutsFirst : public QObject {
public:
    // Owned by the window.
    explicit WindowShortcutsFirst(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isWindowShortcut(const QKeyEvent &key) const;

    QWidget *window_;
};

} // namespace ui
