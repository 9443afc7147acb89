/*
 * Turns a rectangle of grid cells into tab-separated text and an HTML table and puts both on the
 * clipboard as one item. The menu actions and the Ctrl+C shortcuts work out their range at the
 * moment they run, then go through copy and mimeOf to gridTexts. An open cell editor takes Ctrl+C
 * for itself.
 */
#include "ui/output/GridCopy.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include "ui/FormMain.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/StringGrid.h"
#include "ui/output/Shortcut.h"

namespace ui {

namespace {

// The body goes in as it is and must already be HTML. The charset tells the receiving program to
// read the Cyrillic text as UTF-8.
QString htmlDocument(const std::string &body)
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + QString::fromStdString(body)
           + QStringLiteral("</body></html>");
}

} // namespace

// Both ends of the range are included: QRect(0, 0, 3, 2) gives two rows of three cells. The width
// and height must not be negative, since they are cast to unsigned sizes for reserve.
report::TextTable gridTexts(const StringGrid &grid, const QRect &range)
{
    report::TextTable table;
    table.reserve(std::size_t(range.height()));
    for (int r = range.top(); r <= range.bottom(); ++r) {
        report::Row row;
        row.reserve(std::size_t(range.width()));
        for (int c = range.left(); c <= range.right(); ++c)
            row.push_back(grid.cellText(c, r).toStdString());
        table.push_back(std::move(row));
    }
    return table;
}

GridCopy::GridCopy(TFormMain &form, QMenu &sourceMenu) : QObject(&form)
{
    setObjectName(QStringLiteral("GridCopy"));
    addMenuItems(*form.PopupMenu1, form.StGrid_Results, "Results_");
    addMenuItems(sourceMenu, form.StGrid_SrcData, "SrcData_");
    // The grids leave Ctrl+letter to the window's shortcuts, so these see
    // the keys before the source grid's key filter would swallow them.
    for (StringGrid *grid : {form.StGrid_SrcData, form.StGrid_Results})
        connect(outputShortcut(grid, QKeySequence::Copy, Qt::WidgetWithChildrenShortcut), &QShortcut::activated, this,
                [this, grid] { guarded([&] { copyKey(*grid); }); });
}

void GridCopy::addMenuItems(QMenu &menu, StringGrid *grid, const char *namePrefix)
{
    if (!menu.isEmpty()) menu.addSeparator();
    // The text after the tab is just shown beside the item; the key itself is connected in the
    // constructor.
    menu.addAction(QStringLiteral("&Копіювати\tCtrl+C"), this,
                   [this, grid] { guarded([&] { copy(*grid, selectedRange(*grid)); }); })
        ->setObjectName(QLatin1String(namePrefix) + QStringLiteral("Copy"));
    menu.addAction(QStringLiteral("Копіювати в&се"), this,
                   [this, grid] { guarded([&] { copy(*grid, wholeGrid(*grid)); }); })
        ->setObjectName(QLatin1String(namePrefix) + QStringLiteral("CopyAll"));
}

QRect GridCopy::selectedRange(const StringGrid &grid) { return grid.selectedRange(); }

QRect GridCopy::wholeGrid(const StringGrid &grid) { return QRect(0, 0, grid.colCount(), grid.rowCount()); }

// The caller owns the result until it hands it on, as copy does to the clipboard.
QMimeData *GridCopy::mimeOf(const StringGrid &grid, const QRect &range)
{
    const report::TextTable table = gridTexts(grid, range);
    auto *mime = new QMimeData;
    mime->setText(QString::fromStdString(report::toTabSeparated(table)));
    // A range from row 0 passes 1 for its header row; one that starts at row 2 passes 0.
    mime->setHtml(htmlDocument(report::toHtmlTable(table, range.top() == 0 ? 1 : 0)));
    return mime;
}

void GridCopy::copy(StringGrid &grid, const QRect &range)
{
    QGuiApplication::clipboard()->setMimeData(mimeOf(grid, range));
}

void GridCopy::copyKey(StringGrid &grid)
{
    // With an editor open and nothing selected in it, the clipboard keeps what it had; the range
    // is not copied instead.
    if (QLineEdit *editor = grid.inplaceEditor()) {
        if (editor->hasSelectedText()) QGuiApplication::clipboard()->setText(editor->selectedText());
        return;
    }
    copy(grid, selectedRange(grid));
}

} // namespace ui
