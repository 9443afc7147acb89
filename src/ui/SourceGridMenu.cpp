#include "ui/SourceGridMenu.h"

#include <QAbstractItemView>

#include "ui/controls/StringGrid.h"

namespace ui {

SourceGridMenu::SourceGridMenu(StringGrid *grid) : QMenu(grid)
{
    setObjectName(QStringLiteral("SourceGridMenu"));
    // The cell editor has no menu of its own and leaves the click to the grid.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint &at) { popup(grid->viewport()->mapToGlobal(at)); });
}

} // namespace ui
