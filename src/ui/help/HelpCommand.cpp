/*
 * Opens the guide at the section for whatever the user is working with. The action, by shortcut or
 * by click, leads to help(), while F1 in the program's other windows is caught by an
 * application-wide event filter. Both turn an object into a section through sectionOf() and finish
 * in openAt(). An open menu is closed on the way, and shownMenu_ remembers a menu whose click
 * arrives after it has hidden.
 */
#include "ui/help/HelpCommand.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "ui/controls/Dialogs.h"
#include "ui/help/HelpTopics.h"
#include "ui/help/HelpWindow.h"

namespace ui {

namespace {

// A string_view need not end in a null, so its length is passed along.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

HelpCommand::HelpCommand(QWidget *window, QMenu *itemMenu, const QList<QMenu *> &menus)
    : QObject(window), window_(window), action_(new QAction(QStringLiteral("Довідк&а"), window))
{
    setObjectName(QStringLiteral("HelpCommand"));
    action_->setObjectName(QStringLiteral("Action_Help"));
    action_->setShortcut(QKeySequence(Qt::Key_F1));
    action_->setShortcutContext(Qt::WindowShortcut);
    action_->setShortcutVisibleInContextMenu(true); // the menu names the key
    window->addAction(action_);
    connect(action_, &QAction::triggered, this, [this] { guarded([this] { help(); }); });
    itemMenu->addSeparator();
    itemMenu->addAction(action_);
    for (QMenu *menu : menus) {
        // Every item says in one line what it does: in its tooltip, and to a
        // screen reader and a status bar in its status tip.
        for (QAction *item : menu->actions())
            if (const help::Topic *topic = help::topicOf(item->objectName().toStdString());
                topic && !topic->tip.empty()) {
                item->setStatusTip(text(topic->tip));
                item->setToolTip(text(topic->tip));
            }
        menu->setToolTipsVisible(true);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { shownMenu_ = menu; });
        // Clearing waits for the next turn of the event loop; done at once, it would lose the menu
        // before help() runs for the clicked item.
        connect(menu, &QMenu::aboutToHide, this,
                [this] { QTimer::singleShot(0, this, [this] { shownMenu_ = nullptr; }); });
    }
    qApp->installEventFilter(this);
}

HelpWindow *HelpCommand::helpWindow() const { return help_; }

QString HelpCommand::sectionOf(const QObject *context)
{
    // The nearest object with a row in the table wins, going up through the parents; if none has
    // one, the guide's first section is used.
    for (const QObject *o = context; o; o = o->parent())
        if (const help::Topic *topic = help::topicOf(o->objectName().toStdString()))
            // «Довідка» itself says nothing of where it was asked.
            if (topic->name != "Action_Help") return text(topic->section);
    return text(help::firstSection);
}

void HelpCommand::help()
{
    // The order matters: an open menu comes first, then one that has just closed, and only then
    // the focused widget.
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        openAt(takeMenuContext(menu));
        return;
    }
    if (shownMenu_) {
        openAt(sectionOf(shownMenu_));
        return;
    }
    QWidget *focus = QApplication::focusWidget();
    // Without a focus in the main window, the window itself is the context.
    openAt(sectionOf(focus && focus->window() == window_ ? focus : window_));
}

QString HelpCommand::takeMenuContext(QMenu *menu)
{
    // The highlight is read while the menu is still open. With nothing or «Довідка» highlighted,
    // the menu itself gives the section.
    QAction *item = menu->activeAction();
    const QString section = sectionOf(item && item != action_ ? static_cast<QObject *>(item) : menu);
    menu->close();
    return section;
}

void HelpCommand::openAt(const QString &section)
{
    // The pointer turns null if the help window is destroyed, and the next call then makes a new
    // one.
    if (!help_) help_ = new HelpWindow(window_);
    help_->showSection(section);
}

bool HelpCommand::ownWindow(const QWidget *w) const
{
    // The walk goes past window borders, so a dialog opened from another dialog of the main window
    // counts too.
    for (const QWidget *up = w; up; up = up->parentWidget())
        if (up == window_) return true;
    return false;
}

bool HelpCommand::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The keypad flag is ignored, but Shift+F1 and the like pass through.
    if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // The main window's F1 is its shortcut; the help window has no help; a
    // modal box would block the help window it opened.
    if (!widget || widget->window() == window_ || (help_ && widget->window() == help_)
        || QApplication::activeModalWidget() || !ownWindow(widget->window()))
        return false;
    guarded([&] {
        if (auto *menu = qobject_cast<QMenu *>(widget->window()))
            openAt(takeMenuContext(menu));
        else
            openAt(sectionOf(widget));
    });
    // The key is used up here; let through, it could climb to the parent widgets and open the
    // guide again for each.
    return true;
}

} // namespace ui
