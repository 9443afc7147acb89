#pragma once
// The source grid's right-click menu. Commands join it with addAction; the
// menu enables each of them anew just before it shows (aboutToShow), so a
// command that depends on the input lock connects its own check there.
#include <QMenu>

namespace ui {

class StringGrid;

class SourceGridMenu : public QMenu {
    Q_OBJECT
public:
    // Shown by a right-click on the grid or its open cell editor, and by the
    // context-menu key while the grid has the focus.
    explicit SourceGridMenu(StringGrid *grid);
};

} // namespace ui
