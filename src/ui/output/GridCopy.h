#pragma once
// Copying either grid's selected range or the whole grid to the clipboard,
// as text and as an HTML table: «Копіювати» and «Копіювати все» on both
// grids' menus, and Ctrl+C in either grid.
#include <QObject>
#include <QRect>

#include "report/TextTable.h"

class QMenu;
class QMimeData;

namespace ui {

class StringGrid;
class TFormMain;

// The grid's texts in range, one row of cells each.
report::TextTable gridTexts(const StringGrid &grid, const QRect &range);

class GridCopy : public QObject {
    Q_OBJECT
public:
    // Its items join the results grid's PopupMenu1 and the source grid's menu.
    GridCopy(TFormMain &form, QMenu &sourceMenu);

    // The cells a copy of the grid takes: its selected range, or all of it.
    static QRect selectedRange(const StringGrid &grid);
    static QRect wholeGrid(const StringGrid &grid);
    // Text and HTML of the grid's texts in range, as the clipboard gets them.
    static QMimeData *mimeOf(const StringGrid &grid, const QRect &range);

    void copy(StringGrid &grid, const QRect &range);

private:
    void addMenuItems(QMenu &menu, StringGrid *grid, const char *namePrefix);
    // Ctrl+C in a grid: the open cell editor's selected text, else the range.
    void copyKey(StringGrid &grid);
};

} // namespace ui
