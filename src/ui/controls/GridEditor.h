#pragma once
// The in-cell editor of a string grid. It takes no text from anywhere but the
// grid's key handling: no input method, no context menu, no drag and drop, no
// selection paste with the middle button, no clipboard or undo shortcuts.
#include <QLineEdit>

namespace ui {

class StringGrid;

class GridEditor final : public QLineEdit {
public:
    GridEditor(StringGrid *grid, QWidget *parent);

    // The line edit's own handling of a caret key (Left, Right, Home, End).
    void caretKey(int qtKey, Qt::KeyboardModifiers mods);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    StringGrid *grid_;
};

} // namespace ui
