#include "ui/controls/WindowShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace ui {

WindowShortcutsFirst::WindowShortcutsFirst(QWidget *window) : QObject(window), window_(window)
{
    // The override goes to the focused control, which the window's own
    // filter never sees: the application's filter does.
    qApp->installEventFilter(this);
}

bool WindowShortcutsFirst::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control || control == window_ || control->window() != window_) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isWindowShortcut(*key)) return false;
    // Not wanted by the control (nor by its parents, which the override
    // travels up to): the shortcut map takes the key.
    key->ignore();
    return true;
}

bool WindowShortcutsFirst::isWindowShortcut(const QKeyEvent &key) const
{
    const QKeySequence pressed(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    auto matches = [&pressed](const QKeySequence &shortcut) {
        return !shortcut.isEmpty() && shortcut.matches(pressed) == QKeySequence::ExactMatch;
    };
    for (const QAction *action : window_->actions())
        if (action->shortcutContext() != Qt::WidgetShortcut && action->isEnabled())
            for (const QKeySequence &shortcut : action->shortcuts())
                if (matches(shortcut)) return true;
    for (const QShortcut *shortcut : window_->findChildren<QShortcut *>(Qt::FindDirectChildrenOnly))
        if (shortcut->context() != Qt::WidgetShortcut && shortcut->isEnabled() && matches(shortcut->key())) return true;
    return false;
}

} // namespace ui
