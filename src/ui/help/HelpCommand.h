#pragma once
// «Довідка» (F1): the guide opened at the section of what the user is working
// with. F1 is a shortcut of the main window, and the last item of the source
// grid's menu, for the mouse (the results grid's menu has no access key left
// that the word has: F1 works there on the highlighted item). Pressed on a
// highlighted menu item F1 opens that item's section, and in the program's
// other windows (the problem editor, the graph) theirs. The items of the
// grids' menus get their one-line tips here, from the same table.
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace ui {

class HelpWindow;

class HelpCommand : public QObject {
    Q_OBJECT
public:
    // `window`: the main window; `itemMenu`: the menu that gets «Довідка»;
    // `menus`: the grids' right-click menus, whose items get their tips.
    HelpCommand(QWidget *window, QMenu *itemMenu, const QList<QMenu *> &menus);

    QAction *action() const { return action_; }
    // The help window once opened; nullptr before.
    HelpWindow *helpWindow() const;

    // The guide at the section about this object: its own row of the table,
    // or its nearest parent's.
    static QString sectionOf(const QObject *context);
    void openAt(const QString &section);

protected:
    // F1 in a window of the program other than the main one.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void help();
    // The open menu's highlighted item (or the menu): its section, the menu closed.
    QString takeMenuContext(QMenu *menu);
    bool ownWindow(const QWidget *w) const;

    QWidget *window_;
    QAction *action_;
    QPointer<HelpWindow> help_;
    // The grid menu shown last, until just after it hides: a click on its
    // «Довідка» comes after the menu has closed.
    QPointer<QMenu> shownMenu_;
};

} // namespace ui
