/*
 * Routes the line edit's keys to the grid and leaves caret and mouse work to QLineEdit. An event
 * goes to the grid's takeKeyEvent first and reaches QLineEdit only if the grid declines it; a key
 * press that gets through still ends in the grid's handleKey. Focus changes are reported to the
 * grid after the base class has handled them.
 */
#include "ui/controls/GridEditor.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/controls/StringGrid.h"

namespace ui {

GridEditor::GridEditor(StringGrid *grid, QWidget *parent) : QLineEdit(parent), grid_(grid)
{
    setFrame(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    setFocusPolicy(Qt::ClickFocus);
    hide();
}

void GridEditor::caretKey(int qtKey, Qt::KeyboardModifiers mods)
{
    // Calls the base handler directly, since this class's own keyPressEvent would send the key
    // back to the grid.
    QKeyEvent key(QEvent::KeyPress, qtKey, mods, QString());
    QLineEdit::keyPressEvent(&key);
}

bool GridEditor::event(QEvent *e) { return grid_->takeKeyEvent(e, true) || QLineEdit::event(e); }

void GridEditor::keyPressEvent(QKeyEvent *e)
{
    grid_->passingKey_ = nullptr;
    grid_->handleKey(e, true);
}

// Accepted so that the release does not travel on to the parent widget.
void GridEditor::keyReleaseEvent(QKeyEvent *e) { e->accept(); }

void GridEditor::inputMethodEvent(QInputMethodEvent *e) { e->ignore(); }

void GridEditor::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton)
        e->accept();
    else
        QLineEdit::mousePressEvent(e);
}

void GridEditor::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::MiddleButton)
        e->accept(); // QLineEdit would paste the selection here
    else
        QLineEdit::mouseReleaseEvent(e);
}

void GridEditor::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    grid_->focusMoved();
}

void GridEditor::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    grid_->focusMoved();
}

} // namespace ui
