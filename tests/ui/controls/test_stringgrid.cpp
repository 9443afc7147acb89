// The string grid driven by real key and mouse events: its layout and texts,
// the current cell and the selected range, its model, its key events, its
// focus events, and the guard around its handlers.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QToolTip>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "ControlsFixture.h"

using ui::StringGrid;

namespace {

// A teaching log's kind of row source: rows come a block at a time, the
// last row of the block before may change with them, a few cells are marked,
// and one row may be shown across the whole grid.
class GrowingRows final : public ui::GridRowSource {
public:
    // Counts the rows below the header only: with 8 rows here the grid reports 9. The row numbers
    // passed to text() and data() are grid rows, so the first one is 1.
    int rowCount() const override { return rows; }
    QString text(int col, int row) const override { return QStringLiteral("%1:%2").arg(col).arg(row); }
    // Marks one cell in a row, the one whose column is row % 4: in row 5 that is column 1, in row
    // 8 column 0. Columns 4 and up are never marked, so the grid also gets plenty of cells with an
    // empty answer.
    QVariant data(int col, int row, int role) const override
    {
        if (col != row % 4) return {};
        if (role == Qt::BackgroundRole) return QColor(Qt::yellow);
        if (role == Qt::ToolTipRole) return QStringLiteral("%1:%2").arg(col).arg(row);
        return {};
    }
    int wideRow() const override { return wide; }
    // Hands out the first changed row and resets it to 0 in the same step, so one change is
    // reported once and a second call says that nothing changed.
    int takeFirstChangedRow() override { return std::exchange(changed, 0); }

    int rows = 0;
    // A grid row counted from 1, with 0 for no wide row; the view's own row is one less.
    int wide = 0;
    // The first row whose content changed, counted from 1; 0 means no change is waiting.
    int changed = 0;
};

// A log of titled blocks: every tenth row is a block's title, spanning the
// row from its first column.
class TitledRows final : public ui::GridRowSource {
public:
    int rowCount() const override { return 2000; }
    // Titles stand in rows 1, 11, 21 and so on up to 1991, numbered by row / 10, so row 1 carries
    // number 0 and row 1991 number 199. The other cells are empty.
    QString text(int col, int row) const override
    {
        return col == 0 && row % 10 == 1 ? QStringLiteral("Крок %1 (М-метод): заголовок блоку").arg(row / 10)
                                         : QString();
    }
    QVariant data(int, int, int) const override { return {}; }
    int wideRow() const override { return 0; }
    // Gives the column the span starts at, so 0 means the whole row; -1 means the row has no span,
    // since 0 is a valid column.
    int spanFrom(int row) const override { return row % 10 == 1 ? 0 : -1; }
    int takeFirstChangedRow() override { return 0; }
};

} // namespace

// The data tables below keep keys in a column of type Qt::Key, and both addColumn() and QFETCH
// need the type known to the meta-type system.
Q_DECLARE_METATYPE(Qt::Key)

class TestStringGrid : public QObject, private ControlsFixture {
    Q_OBJECT

private slots:
    // Runs before each test function and before each row of its data table, with cleanup() after
    // it, so a row must set up its own cells, focus and handlers.
    void init() { start(); }
    void cleanup() { finish(); }

    void gridStartsWithHeaderRowAndSizes();
    void cutTextEndsInEllipsis_data();
    void cutTextEndsInEllipsis();
    void titlesSpanTheirRowsInView();
    void textsAreKeptAndDroppedByResize();
    void utf8CellsRoundTrip();
    void wholeTableFill();
    void navigationKeys_data();
    void navigationKeys();
    void clickRaisesSelectCellEvenOnCurrent();
    void refusedMoveKeepsCell();
    void headerRowNeverCurrent();
    void rangeSelection_data();
    void rangeSelection();
    void rangeFollowsShrinkingGrid();
    void modelStaysValid_data();
    void modelStaysValid();
    void shrinkingMovesCurrentWithEvent_data();
    void shrinkingMovesCurrentWithEvent();
    void keyEventArguments_data();
    void keyEventArguments();
    void droppedKeyHasNoEffect_data();
    void droppedKeyHasNoEffect();
    void enterAndExitCountEditorAsPartOfGrid();
    void clickIntoUnfocusedGridEntersBeforeSelect();
    void windowSwitchIsNoExit();
    void handlerErrorIsReportedAndGridGoesOn();
};

// --- layout and texts -------------------------------------------------------

void TestStringGrid::gridStartsWithHeaderRowAndSizes()
{
    // A grid of its own, outside the fixture's window, so the values checked are the ones the
    // constructor leaves.
    StringGrid grid;
    QCOMPARE(grid.col(), 0);
    // Row 0 is the header, so the first row that can be current is row 1.
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.colWidth(0), 64);
    QCOMPARE(grid.defaultRowHeight(), 20);
    QCOMPARE(grid.horizontalHeader()->sizeHint().height(), 20);
    QVERIFY(grid.verticalHeader()->isHidden());
    QVERIFY(!grid.editing());

    grid.setCellText(2, 0, QStringLiteral("X2"));
    // Texts of grid row 0 come out of the model as header data, not as cells.
    QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("X2"));
    grid.setCellText(2, 1, QStringLiteral("7"));
    // The model has no row for the header and takes the row first: grid cell (column 2, row 1) is
    // model index (row 0, column 2).
    QCOMPARE(grid.model()->data(grid.model()->index(0, 2)).toString(), QStringLiteral("7"));
    QCOMPARE(grid.model()->rowCount(), grid.rowCount() - 1);

    grid.setColWidth(0, 100);
    QCOMPARE(grid.colWidth(0), 100);
    QCOMPARE(grid.colWidth(1), 64);
    grid.setColCount(8);
    // Columns added later get the default width of 64, not the 100 given to column 0.
    QCOMPARE(grid.colWidth(7), 64);
}

void TestStringGrid::textsAreKeptAndDroppedByResize()
{
    StringGrid &grid = *w->grid;
    // Each text names its own cell, so a text that ended up in the wrong place after a resize
    // would show it.
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 5; ++r)
            grid.setCellText(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    // The cut leaves rows 0..2 and columns 0..3, so (3,2) is the last cell that survives.
    grid.setRowCount(3);
    grid.setColCount(4);
    QCOMPARE(grid.cellText(3, 2), QStringLiteral("3:2"));
    QCOMPARE(grid.cellText(0, 0), QStringLiteral("0:0"));
    QCOMPARE(grid.cellText(4, 2), QString());       // outside reads as empty
    grid.setCellText(4, 2, QStringLiteral("lost")); // and writes there go nowhere
    // Growing back must bring empty cells, not the old texts. (4,2) went with its column and was
    // written while outside, (1,4) went with its row, and (5,0) shows that header texts are
    // dropped in the same way.
    grid.setRowCount(5);
    grid.setColCount(6);
    QCOMPARE(grid.cellText(3, 2), QStringLiteral("3:2"));
    QCOMPARE(grid.cellText(4, 2), QString());
    QCOMPARE(grid.cellText(1, 4), QString());
    QCOMPARE(grid.cellText(5, 0), QString());

    // Clears the row across its columns but keeps the row itself; row 1 above it is checked to be
    // untouched.
    grid.clearRow(2);
    QCOMPARE(grid.cellText(0, 2), QString());
    QCOMPARE(grid.cellText(3, 2), QString());
    QCOMPARE(grid.cellText(3, 1), QStringLiteral("3:1"));
}

void TestStringGrid::utf8CellsRoundTrip()
{
    StringGrid &grid = *w->grid;
    grid.setCell(0, 1, "L(x)");
    // A Cyrillic letter takes two bytes in UTF-8, so a conversion that treated each byte as a
    // character would break this text, while the plain ASCII one beside it would pass.
    grid.setCell(1, 1, "Розв'язок");
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("Розв'язок"));
    QCOMPARE(grid.cell(1, 1), std::string("Розв'язок"));
    QCOMPARE(grid.cell(0, 1), std::string("L(x)"));
    grid.setCell(0, 1, "L(y)"); // same length, one letter differs
    QCOMPARE(grid.cell(0, 1), std::string("L(y)"));
    // An empty text has to replace the old one and not be taken for nothing to write.
    grid.setCell(0, 1, "");
    QCOMPARE(grid.cell(0, 1), std::string());
}

void TestStringGrid::wholeTableFill()
{
    StringGrid &grid = *w->grid;
    grid.setColCount(103);
    grid.setRowCount(102);
    // The column times 1000 plus the row is different for each cell, as rows stay below 1000:
    // column 102, row 101 gives 102101.
    for (int c = 0; c < 103; ++c)
        for (int r = 0; r < 102; ++r)
            grid.setCell(c, r, std::to_string(c * 1000 + r));
    // The model announces writes from the event loop, so the loop runs once before the model is
    // read.
    QCoreApplication::processEvents();
    QCOMPARE(grid.cell(102, 101), std::string("102101"));
    QCOMPARE(grid.model()->data(grid.model()->index(100, 102)).toString(), QStringLiteral("102101"));
    // Header texts are in row 0, so column 57 shows 57 * 1000 + 0.
    QCOMPARE(grid.model()->headerData(57, Qt::Horizontal).toString(), QStringLiteral("57000"));
    grid.setRowCount(3);
    grid.setColCount(2);
    grid.setRowCount(102);
    grid.setColCount(103);
    // Only columns 0..1 and rows 0..2 outlived the cut. (1,2) is the last cell inside; (2,2) was
    // lost with its column and (1,3) with its row.
    QCOMPARE(grid.cell(1, 2), std::string("1002"));
    QCOMPARE(grid.cell(2, 2), std::string());
    QCOMPARE(grid.cell(1, 3), std::string());
}

// --- current cell -----------------------------------------------------------

void TestStringGrid::navigationKeys_data()
{
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<Qt::Key>("key");
    // The modifiers are stored as a plain int and turned back into Qt::KeyboardModifiers by the
    // test.
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("endCol");
    QTest::addColumn<int>("endRow");

    // The grid has 6 columns and rows 1..4 below its header.
    // clang-format off
    QTest::newRow("right") << 2 << 2 << Qt::Key_Right << 0 << 3 << 2;
    QTest::newRow("left") << 2 << 2 << Qt::Key_Left << 0 << 1 << 2;
    QTest::newRow("down") << 2 << 2 << Qt::Key_Down << 0 << 2 << 3;
    QTest::newRow("up") << 2 << 2 << Qt::Key_Up << 0 << 2 << 1;
    QTest::newRow("up stops below header") << 2 << 1 << Qt::Key_Up << 0 << 2 << 1;
    QTest::newRow("left stops at column 0") << 0 << 3 << Qt::Key_Left << 0 << 0 << 3;
    QTest::newRow("down stops at last row") << 1 << 4 << Qt::Key_Down << 0 << 1 << 4;
    QTest::newRow("home") << 4 << 3 << Qt::Key_Home << 0 << 0 << 3;
    QTest::newRow("end") << 1 << 3 << Qt::Key_End << 0 << 5 << 3;
    // Goes to the first cell below the header, (0,1), not to (0,0).
    QTest::newRow("ctrl+home") << 4 << 3 << Qt::Key_Home << int(Qt::ControlModifier) << 0 << 1;
    QTest::newRow("ctrl+end") << 1 << 2 << Qt::Key_End << int(Qt::ControlModifier) << 5 << 4;
    // The grid's rows fit on one page, so a page down from row 1 ends at the last row, 4.
    QTest::newRow("page down") << 1 << 1 << Qt::Key_PageDown << 0 << 1 << 4;
    QTest::newRow("page up") << 1 << 4 << Qt::Key_PageUp << 0 << 1 << 1;
    QTest::newRow("tab") << 2 << 2 << Qt::Key_Tab << 0 << 3 << 2;
    // After the last column Tab goes on in column 0 of the next row: (5,2) leads to (0,3).
    QTest::newRow("tab wraps to next row") << 5 << 2 << Qt::Key_Tab << 0 << 0 << 3;
    // From the last cell Tab starts over at row 1; the header row is skipped.
    QTest::newRow("tab wraps to top") << 5 << 4 << Qt::Key_Tab << 0 << 0 << 1;
    QTest::newRow("shift+tab") << 2 << 2 << Qt::Key_Tab << int(Qt::ShiftModifier) << 1 << 2;
    // Qt may report Shift+Tab as its own key, Backtab, so both forms have to move the same way.
    QTest::newRow("backtab") << 2 << 2 << Qt::Key_Backtab << int(Qt::ShiftModifier) << 1 << 2;
    QTest::newRow("shift+tab wraps back") << 0 << 2 << Qt::Key_Tab << int(Qt::ShiftModifier) << 5 << 1;
    // The way back wraps too: before (0,1) comes the last cell of the grid, (5,4).
    QTest::newRow("shift+tab wraps to bottom") << 0 << 1 << Qt::Key_Tab << int(Qt::ShiftModifier) << 5 << 4;
    // clang-format on
}

void TestStringGrid::navigationKeys()
{
    QFETCH(int, startCol);
    QFETCH(int, startRow);
    QFETCH(Qt::Key, key);
    QFETCH(int, mods);
    QFETCH(int, endCol);
    QFETCH(int, endRow);

    // The starting cell is set before focusGrid(), so the events compared below are those of the
    // key and not of this move.
    w->grid->moveTo(startCol, startRow);
    w->focusGrid();
    GridWindow::key(key, Qt::KeyboardModifiers(mods));
    QCOMPARE(w->grid->col(), endCol);
    QCOMPARE(w->grid->row(), endRow);
    // A key that is stopped at an edge must raise no select event at all, so for such rows the
    // expected list is empty.
    const bool moved = endCol != startCol || endRow != startRow;
    QCOMPARE(w->events(QStringLiteral("select")),
             moved ? QStringList{QStringLiteral("select %1,%2").arg(endCol).arg(endRow)} : QStringList{});
    // The focus stays in the grid: Tab moves from cell to cell, not to the next control.
    QCOMPARE(QApplication::focusWidget(), w->grid);
}

void TestStringGrid::clickRaisesSelectCellEvenOnCurrent()
{
    w->grid->moveTo(2, 3);
    w->focusGrid();
    // The cell is already current, yet the click raises the event. A key that does not move the
    // cell raises none, as navigationKeys() checks.
    w->click(2, 3);
    QCOMPARE(w->log, QStringList{QStringLiteral("select 2,3")});
    w->log.clear();
    w->click(4, 1);
    QCOMPARE(w->log, QStringList{QStringLiteral("select 4,1")});
    QCOMPARE(w->grid->col(), 4);
    QCOMPARE(w->grid->row(), 1);
    // The view's own selection follows: exactly the current cell is selected.
    const QModelIndexList selected = w->grid->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    // Column 4 of grid row 1 is model row 0, column 4.
    QCOMPARE(selected.first(), w->grid->model()->index(0, 4));
    // A right click selects nothing.
    w->log.clear();
    w->click(1, 2, Qt::RightButton);
    QCOMPARE(w->events(QStringLiteral("select")), QStringList{});
    QCOMPARE(w->grid->col(), 4);
}

void TestStringGrid::refusedMoveKeepsCell()
{
    w->grid->moveTo(1, 1);
    w->focusGrid();
    // From here on the window's handler turns each requested move down. The three ways to ask for
    // one follow: a key, a click and a call from the program.
    w->refuseSelect = true;
    GridWindow::key(Qt::Key_Down);
    w->click(3, 3);
    w->grid->moveTo(2, 2);
    // The event is raised before the move, so each refused request is still logged. The cell stays
    // at (1,1) throughout, which is why Down asks for (1,2).
    QCOMPARE(w->events(QStringLiteral("select")),
             (QStringList{QStringLiteral("select 1,2"), QStringLiteral("select 3,3"), QStringLiteral("select 2,2")}));
    QCOMPARE(w->grid->col(), 1);
    QCOMPARE(w->grid->row(), 1);
}

void TestStringGrid::headerRowNeverCurrent()
{
    w->grid->moveTo(3, 1);
    w->focusGrid();
    // A click on the header, a programmatic move to it and Up from row 1.
    const QHeaderView *header = w->grid->horizontalHeader();
    // A header is a scroll area and takes its mouse events on its viewport. The click goes 10
    // pixels into the section, away from the border where a drag would resize the column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    w->grid->moveTo(1, 0);
    GridWindow::key(Qt::Key_Up);
    GridWindow::key(Qt::Key_PageUp);
    // Moves that end where they began, or aim at the header, are dropped before the handler is
    // asked, so not even a refused select shows up.
    QCOMPARE(w->events(QStringLiteral("select")), QStringList{});
    QCOMPARE(w->grid->row(), 1);
    QCOMPARE(w->grid->col(), 3);
    // Even a grid shrunk as far as it goes keeps one row of cells.
    w->grid->setRowCount(1);
    // A request for 1 row gives 2: the header and one row below it, so the current cell has
    // somewhere to be.
    QCOMPARE(w->grid->rowCount(), 2);
    QCOMPARE(w->grid->row(), 1);
}

// --- range selection ----------------------------------------------------------

void TestStringGrid::rangeSelection_data()
{
    // Steps, each one user event: "click c,r", "shift-click c,r", "drag c,r
    // to c,r" (or to "above" the cells, over the header, or "beyond" the last
    // column and row), "key K" with K a key name, "type T".
    QTest::addColumn<QStringList>("steps");
    // The corner cells in grid coordinates, both included, with row 0 for the header.
    QTest::addColumn<QRect>("range");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QStringList>("selects");

    // QRect built from two points includes both corners: cells(2, 2, 4, 3) is 3 columns wide and 2
    // rows high.
    const auto cells = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
    // Puts "select " before each item, so sel({"2,2"}) matches the log line "select 2,2".
    const auto sel = [](std::initializer_list<const char *> items) {
        QStringList out;
        for (const char *item : items)
            out << QStringLiteral("select ") + QLatin1String(item);
        return out;
    };
    // The grid has columns 0..5 and rows 1..4 below its header.
    // clang-format off
    QTest::newRow("drag down and right") << QStringList{"drag 2,2 to 4,3"} << cells(2, 2, 4, 3) << QPoint(2, 2) << sel({"2,2"});
    // The range is given from its top left corner whatever the direction of the drag, while the
    // current cell stays where the button went down, at (3,3).
    QTest::newRow("drag up and left") << QStringList{"drag 3,3 to 1,1"} << cells(1, 1, 3, 3) << QPoint(3, 3) << sel({"3,3"});
    QTest::newRow("drag over the header stops at row 1") << QStringList{"drag 2,3 to above"} << cells(2, 1, 2, 3) << QPoint(2, 3) << sel({"2,3"});
    QTest::newRow("drag past the last column and row") << QStringList{"drag 1,2 to beyond"} << cells(1, 2, 5, 4) << QPoint(1, 2) << sel({"1,2"});
    // Two events for the same cell: the press that starts the drag counts as a click on the
    // current cell and raises one again.
    QTest::newRow("drag from the current cell") << QStringList{"click 2,2", "drag 2,2 to 3,3"} << cells(2, 2, 3, 3) << QPoint(2, 2) << sel({"2,2", "2,2"});
    QTest::newRow("shift+click") << QStringList{"click 1,1", "shift-click 3,4"} << cells(1, 1, 3, 4) << QPoint(1, 1) << sel({"1,1"});
    // The current cell is the fixed corner. After (5,4) the second shift-click spans (3,3) to
    // (1,1) and does not add to the earlier range.
    QTest::newRow("shift+click again moves the far corner") << QStringList{"click 3,3", "shift-click 5,4", "shift-click 1,1"} << cells(1, 1, 3, 3) << QPoint(3, 3) << sel({"3,3"});
    // No cell was clicked before, so the range starts from the initial current cell, (0,1), and
    // since that cell does not move there is no select event.
    QTest::newRow("shift+click into an unfocused grid") << QStringList{"shift-click 2,3"} << cells(0, 1, 2, 3) << QPoint(0, 1) << sel({});
    QTest::newRow("shift+arrows") << QStringList{"click 2,2", "key Shift+Right", "key Shift+Right", "key Shift+Down"} << cells(2, 2, 4, 3) << QPoint(2, 2) << sel({"2,2"});
    // The moving edge goes from column 2 to 3, back to 2 and on to 1, so the range ends as columns
    // 1..2 with the current cell on its right side.
    QTest::newRow("shift+arrows back over the current cell") << QStringList{"click 2,2", "key Shift+Right", "key Shift+Left", "key Shift+Left"} << cells(1, 2, 2, 2) << QPoint(2, 2) << sel({"2,2"});
    QTest::newRow("shift+up stops at row 1") << QStringList{"click 2,2", "key Shift+Up", "key Shift+Up", "key Shift+Up"} << cells(2, 1, 2, 2) << QPoint(2, 2) << sel({"2,2"});
    QTest::newRow("ctrl+shift+end") << QStringList{"click 1,1", "key Ctrl+Shift+End"} << cells(1, 1, 5, 4) << QPoint(1, 1) << sel({"1,1"});
    QTest::newRow("shift+page up") << QStringList{"click 3,4", "key Shift+PageUp"} << cells(3, 1, 3, 4) << QPoint(3, 4) << sel({"3,4"});
    QTest::newRow("a click collapses the range") << QStringList{"click 1,1", "shift-click 3,3", "click 3,3"} << cells(3, 3, 3, 3) << QPoint(3, 3) << sel({"1,1", "3,3"});
    QTest::newRow("a click on the current cell collapses it") << QStringList{"click 1,1", "shift-click 3,3", "click 1,1"} << cells(1, 1, 1, 1) << QPoint(1, 1) << sel({"1,1", "1,1"});
    QTest::newRow("an arrow collapses the range and moves") << QStringList{"click 1,1", "shift-click 3,3", "key Right"} << cells(2, 1, 2, 1) << QPoint(2, 1) << sel({"1,1", "2,1"});
    // The current cell cannot go left of column 0, but the key still drops the range; as the cell
    // stays put, no second select event comes.
    QTest::newRow("an arrow at the edge collapses without a move") << QStringList{"click 0,1", "shift-click 2,2", "key Left"} << cells(0, 1, 0, 1) << QPoint(0, 1) << sel({"0,1"});
    // Tab with Shift is a move and not an extension. It starts from the current cell (2,2), not
    // from the range's far edge at column 3, and ends at (1,2).
    QTest::newRow("shift+tab moves the current cell") << QStringList{"click 2,2", "key Shift+Right", "key Shift+Tab"} << cells(1, 2, 1, 2) << QPoint(1, 2) << sel({"2,2", "1,2"});
    QTest::newRow("growing the range closes the editor, commits nothing") << QStringList{"click 2,2", "type 5", "key Shift+Down"} << cells(2, 2, 2, 3) << QPoint(2, 2) << sel({"2,2"});
    // Typing opens the editor, which works on one cell, so the range shrinks to the current cell
    // at (1,1) and not to the corner clicked last.
    QTest::newRow("typing shrinks the range to the current cell") << QStringList{"click 1,1", "shift-click 3,3", "type 7"} << cells(1, 1, 1, 1) << QPoint(1, 1) << sel({"1,1"});
    // clang-format on
}

void TestStringGrid::rangeSelection()
{
    QFETCH(QStringList, steps);
    QFETCH(QRect, range);
    QFETCH(QPoint, current);
    QFETCH(QStringList, selects);

    StringGrid *grid = w->grid;
    // The steps that type need an editor to open.
    grid->setEditing(true);
    QSignalSpy changed(grid, &StringGrid::selectionRangeChanged);
    QWidget *vp = grid->viewport();
    const auto at = [&](const QString &cell) {
        // The header lies above the viewport, so a negative y is a point over it. The x is that of
        // column 2, which fits the one drag that uses this word.
        if (cell == QLatin1String("above")) return QPoint(grid->cellRect(2, 1).center().x(), -5);
        // Two pixels inside the viewport's bottom right corner, in the empty area after the last
        // column and row.
        if (cell == QLatin1String("beyond")) return QPoint(vp->width() - 2, vp->height() - 2);
        const QStringList xy = cell.split(QLatin1Char(','));
        return grid->cellRect(xy[0].toInt(), xy[1].toInt()).center();
    };
    const auto keyOf = [](QString name, Qt::KeyboardModifiers &mods) {
        // Strips the prefixes in this order, so a name must be written Ctrl+Shift+End; with Shift
        // first, "Ctrl+End" would be left over and not be found in the map.
        for (auto [prefix, mod] : {std::pair{"Ctrl+", Qt::ControlModifier}, std::pair{"Shift+", Qt::ShiftModifier}})
            if (name.startsWith(QLatin1String(prefix))) {
                mods |= mod;
                name.remove(0, qsizetype(std::strlen(prefix)));
            }
        static const std::map<QString, Qt::Key> keys{
            {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},        {"Down", Qt::Key_Down},
            {"End", Qt::Key_End},   {"Tab", Qt::Key_Tab},     {"PageUp", Qt::Key_PageUp}};
        // A name missing from the map throws here, so a misspelt step cannot pass as a key that
        // does nothing.
        return keys.at(name);
    };

    // The signal comes once for every change of the range, and only then.
    const auto event = [&](const std::function<void()> &send) {
        // The range and the signal count are taken before the action, so each user event is judged
        // by itself and not by the total of the whole row.
        const QRect before = grid->selectedRange();
        const qsizetype signalsBefore = changed.size();
        send();
        // The comparison turns into 0 or 1: exactly one signal if the range differs from before,
        // none if it is the same.
        QCOMPARE(changed.size() - signalsBefore, qsizetype(grid->selectedRange() != before));
    };
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("click")) {
            event([&] { QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, at(words[1])); });
        } else if (words[0] == QLatin1String("shift-click")) {
            event([&] { QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, at(words[1])); });
        } else if (words[0] == QLatin1String("drag")) {
            const QPoint from = at(words[1]);
            const QPoint to = at(words[3]);
            event([&] { QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from); });
            // The drag stops halfway first, so the range is followed through a position in between
            // and the signal is checked there too.
            event([&] { QTest::mouseMove(vp, (from + to) / 2); });
            event([&] { QTest::mouseMove(vp, to); });
            event([&] { QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to); });
        } else if (words[0] == QLatin1String("key")) {
            Qt::KeyboardModifiers mods;
            const Qt::Key key = keyOf(words[1], mods);
            event([&] { GridWindow::key(key, mods); });
        } else {
            // Characters go one at a time, each checked as its own event: the first may open the
            // editor and change the range, the later ones must not.
            for (QChar ch : words[1])
                event([&] { GridWindow::type(QString(ch)); });
        }
    }

    QCOMPARE(grid->selectedRange(), range);
    QCOMPARE(QPoint(grid->col(), grid->row()), current);
    // Only a move of the current cell raises the select-cell event.
    QCOMPARE(w->events(QStringLiteral("select")), selects);
    // The view draws the range: exactly its cells are selected.
    std::set<std::pair<int, int>> drawn;
    // Model rows start below the header, so 1 is added to compare them with grid rows.
    for (const QModelIndex &index : grid->selectionModel()->selectedIndexes())
        drawn.insert({index.column(), index.row() + 1});
    std::set<std::pair<int, int>> wanted;
    for (int c = range.left(); c <= range.right(); ++c)
        for (int r = range.top(); r <= range.bottom(); ++r)
            wanted.insert({c, r});
    // The sets must be equal, so a selected cell outside the range fails the test just as a
    // missing one does.
    QVERIFY(drawn == wanted);
    // An open editor edits the current cell alone.
    if (grid->isEditorOpen()) QCOMPARE(range.size(), QSize(1, 1));
    // Only the row that extends the range out of an open editor types a 5. The editor has to be
    // gone afterwards while the typed text is in the cell.
    if (steps.contains(QStringLiteral("type 5"))) {
        QVERIFY(!grid->isEditorOpen());
        QCOMPARE(grid->cellText(2, 2), QStringLiteral("5"));
    }
}

// The window shrinks the grid when m or n drops: the range stays inside it.
void TestStringGrid::rangeFollowsShrinkingGrid()
{
    StringGrid *grid = w->grid;
    // Makes (1,1) the fixed corner for the shift-click that follows.
    w->click(1, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->cellRect(5, 4).center());
    QCOMPARE(grid->selectedRange(), QRect(QPoint(1, 1), QPoint(5, 4)));
    QSignalSpy changed(grid, &StringGrid::selectionRangeChanged);
    grid->setRowCount(3);
    // Three rows are the header and rows 1..2, so the bottom edge moves from 4 to 2 and the
    // columns stay as they were.
    QCOMPARE(grid->selectedRange(), QRect(QPoint(1, 1), QPoint(5, 2)));
    grid->setColCount(3);
    QCOMPARE(grid->selectedRange(), QRect(QPoint(1, 1), QPoint(2, 2)));
    // One signal for each of the two cuts; the two resizes that grow the grid below must add none.
    QCOMPARE(changed.size(), 2);
    // Two columns by two rows: the view's selection has followed the cut range.
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 4);
    // Growing again leaves it as it is.
    grid->setRowCount(5);
    grid->setColCount(6);
    QCOMPARE(grid->selectedRange(), QRect(QPoint(1, 1), QPoint(2, 2)));
    QCOMPARE(changed.size(), 2);
}

// Qt's model tester watches the grid's model while the grid goes through
// what the program does to it; after the steps, the model and the grid agree
// on every cell and the view's selection is the range.
void TestStringGrid::modelStaysValid_data()
{
    // Steps, run with the event loop in between (the model announces writes
    // from it): "rows N", "cols N", "write c,r text" (as the program writes),
    // "clear r", "type c,r text" (a click on the cell and typing),
    // "click c,r", "shift-click c,r", "drag c,r to c,r", "key [Shift+]K",
    // "attach n" (a row source with n rows), "grow n" (n more rows, the last
    // one before changed), "restart n" (the source down to n rows), "wide r",
    // "detach". Steps joined by " + " run with no event loop between them.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QSize>("size");        // columns, rows with the header row
    // Nothing after the = means the cell must be empty. A cell outside the final grid may be named
    // too, as 8,11 in the first row is, since reading there gives an empty text.
    QTest::addColumn<QStringList>("texts"); // "c,r=text"

    // clang-format off
    QTest::newRow("grow, shrink, down to the minimum and back") << QStringList{"rows 12", "cols 9", "write 8,11 x", "rows 2", "cols 1", "rows 5", "cols 6"} << QSize(6, 5) << QStringList{"8,11=", "0,1=", "5,4="};
    // The first step leaves 2 columns and 3 rows while the writes to (5,4) and (5,0) are still
    // unannounced, so the model must not announce cells that are gone. Only (1,1) lies inside and
    // keeps its text.
    QTest::newRow("writes, then a shrink before they are announced") << QStringList{"write 5,4 a + write 5,0 h + write 1,1 b + rows 3 + cols 2", "cols 6", "rows 5"} << QSize(6, 5) << QStringList{"1,1=b", "5,4=", "5,0="};
    // The new cells are written before the event loop has run since the grid grew, the header cell
    // of the new last column among them.
    QTest::newRow("a grown grid written at once") << QStringList{"rows 30 + cols 12 + write 11,29 z + write 11,0 Z"} << QSize(12, 30) << QStringList{"11,29=z", "11,0=Z"};
    // Clearing row 2 takes typed and written texts alike; the 8 typed in row 3 afterwards has to
    // stay.
    QTest::newRow("cell edits and clearing") << QStringList{"type 1,2 12", "key Tab", "type 2,2 -5", "key Down", "write 3,2 7", "clear 2", "type 4,3 8"} << QSize(6, 5) << QStringList{"1,2=", "2,2=", "3,2=", "4,3=8"};
    // The editor is open on (4,4) when first its row and then its column go. Typing into (3,2),
    // the new last cell, shows that the grid can still be edited.
    QTest::newRow("the grid shrinks under an open editor") << QStringList{"type 4,4 77", "rows 3", "cols 4", "type 3,2 5"} << QSize(4, 3) << QStringList{"4,4=", "3,2=5"};
    QTest::newRow("range selection, then the grid shrinks") << QStringList{"drag 1,1 to 3,3", "key Shift+End", "shift-click 5,4", "rows 3", "cols 2"} << QSize(2, 3) << QStringList{};
    // The source's rows hide the grid's own cells but not the header, so X0 is still there at the
    // end. After the detach the grid has its minimum of 2 rows.
    QTest::newRow("a row source grows as a log does, then goes") << QStringList{"write 0,0 X0", "attach 3", "grow 5", "grow 40", "wide 20", "grow 2", "detach"} << QSize(6, 2) << QStringList{"0,0=X0", "0,1="};
    QTest::newRow("a row source shown while a range is selected") << QStringList{"click 1,1", "shift-click 4,3", "attach 2", "grow 6", "shift-click 3,7"} << QSize(6, 9) << QStringList{"3,7=3:7", "0,1=0:1"};
    // The current cell is in row 8 and the wide row is 5 when the source drops to 4 rows, so both
    // fall outside. The end is 4 + 3 = 7 rows and the header, 8 in all.
    QTest::newRow("a row source restarts with fewer rows") << QStringList{"attach 10", "click 2,8", "wide 5", "restart 4", "grow 3"} << QSize(6, 8) << QStringList{"2,7=2:7"};
    QTest::newRow("columns come and go under a row source") << QStringList{"attach 5", "cols 3", "grow 1", "cols 8", "wide 2"} << QSize(8, 7) << QStringList{"7,6=7:6", "7,0="};
    // A source without rows still leaves the grid one row below the header as the current cell's
    // place, though the model then counts 0 rows; three more rows give 4 with the header.
    QTest::newRow("a row source that starts empty") << QStringList{"click 3,2", "attach 0", "grow 3", "click 1,2"} << QSize(6, 4) << QStringList{"1,2=1:2"};
    QTest::newRow("an empty row source and back") << QStringList{"click 3,4", "attach 0", "detach", "type 3,1 4"} << QSize(6, 2) << QStringList{"3,1=4"};
    // Setting a row count returns the grid to its own cells: the 4 rows include the header, (2,3)
    // takes a write again, and (2,2) no longer shows the source's 2:2.
    QTest::newRow("a row count given back while a source is shown") << QStringList{"attach 6", "grow 4 + rows 4", "write 2,3 t"} << QSize(6, 4) << QStringList{"2,3=t", "2,2="};
    // clang-format on
}

void TestStringGrid::modelStaysValid()
{
    QFETCH(QStringList, steps);
    QFETCH(QSize, size);
    QFETCH(QStringList, texts);

    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    GrowingRows source;
    // Connects to the model's signals before the first step and, in this mode, reports a broken
    // model rule as a failure of the running test.
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QWidget *vp = grid.viewport();
    const auto cellAt = [](const QString &word) {
        const QStringList xy = word.split(QLatin1Char(','));
        return QPoint(xy[0].toInt(), xy[1].toInt());
    };
    const auto centre = [&](QPoint cell) { return grid.cellRect(cell.x(), cell.y()).center(); };
    // The source's rows as the grid shows them, once it has caught up.
    const auto sourceChanged = [&] {
        // The call only tells the grid that something changed; it catches up from the event loop,
        // so the row count is polled until it matches and not compared at once.
        grid.rowSourceChanged();
        QTRY_COMPARE(grid.model()->rowCount(), source.rows);
    };

    // Carries out one step. The words are split at blanks, so a text to write or type cannot hold
    // one itself.
    const auto run = [&](const QString &step) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &what = words[0];
        if (what == QLatin1String("rows")) {
            grid.setRowCount(words[1].toInt());
        } else if (what == QLatin1String("cols")) {
            grid.setColCount(words[1].toInt());
        } else if (what == QLatin1String("write")) {
            const QPoint c = cellAt(words[1]);
            grid.setCellText(c.x(), c.y(), words[2]);
        } else if (what == QLatin1String("clear")) {
            grid.clearRow(words[1].toInt());
        } else if (what == QLatin1String("type")) {
            const QPoint c = cellAt(words[1]);
            drive::typeCell(&grid, c.x(), c.y(), words[2]);
        } else if (what == QLatin1String("click")) {
            const QPoint c = cellAt(words[1]);
            drive::clickCell(&grid, c.x(), c.y());
        } else if (what == QLatin1String("shift-click")) {
            QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, centre(cellAt(words[1])));
        } else if (what == QLatin1String("drag")) {
            const QPoint from = centre(cellAt(words[1]));
            const QPoint to = centre(cellAt(words[3]));
            QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseMove(vp, to);
            QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
        } else if (what == QLatin1String("key")) {
            const bool shift = words[1].startsWith(QLatin1String("Shift+"));
            // Drops the six characters of "Shift+" to get the key's own name.
            const QString name = shift ? words[1].mid(6) : words[1];
            static const std::map<QString, Qt::Key> keys{
                {"Tab", Qt::Key_Tab}, {"Down", Qt::Key_Down}, {"End", Qt::Key_End}};
            GridWindow::key(keys.at(name), shift ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (what == QLatin1String("attach")) {
            // The count is set before the grid sees the source, so attaching already shows that
            // many rows.
            source.rows = words[1].toInt();
            grid.setRowSource(&source);
            sourceChanged();
        } else if (what == QLatin1String("grow")) {
            // Taken before the count goes up, so it names the last row of the old block: 3 rows
            // growing by 5 report row 3 and end at 8. An empty source reports row 1, because 0
            // would mean that nothing changed.
            source.changed = std::max(source.rows, 1);
            source.rows += words[1].toInt();
            sourceChanged();
        } else if (what == QLatin1String("restart")) {
            source.rows = words[1].toInt();
            // After a restart no old row is valid, so the change starts at the first one.
            source.changed = 1;
            sourceChanged();
        } else if (what == QLatin1String("wide")) {
            source.wide = words[1].toInt();
            // The number of rows stays the same here, so sourceChanged() would have nothing to
            // wait for; the test waits for the span to cover the columns instead.
            grid.rowSourceChanged();
            QTRY_COMPARE(grid.columnSpan(source.wide - 1, 0), grid.colCount());
        } else if (what == QLatin1String("detach")) {
            grid.setRowSource(nullptr);
        } else {
            // QFAIL returns from this lambda only. The loop below looks at currentTestFailed() to
            // stop the test itself.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    };
    for (const QString &step : steps) {
        // Parts of one step run one after another, and the event loop gets its turn only after the
        // last, unless a part waits for the source itself.
        for (const QString &part : step.split(QStringLiteral(" + ")))
            run(part);
        QCoreApplication::processEvents();
        // Stops at the first step that broke something and names it, so later steps do not bury
        // the cause.
        if (QTest::currentTestFailed()) QFAIL(qPrintable(QStringLiteral("after ") + step));
        // The view's headers count what the model announced: a size changed
        // without its signals shows here, where the tester cannot see it.
        QCOMPARE(grid.verticalHeader()->count(), grid.model()->rowCount());
        QCOMPARE(grid.horizontalHeader()->count(), grid.model()->columnCount());
    }

    QCOMPARE(QSize(grid.colCount(), grid.rowCount()), size);
    QCOMPARE(grid.model()->columnCount(), size.width());
    QCOMPARE(grid.model()->rowCount(), size.height() - 1);
    for (const QString &expected : texts) {
        // Splits at the first =, which also works for "5,4=": mid() then gives an empty text.
        const qsizetype eq = expected.indexOf(QLatin1Char('='));
        const QPoint c = cellAt(expected.left(eq));
        QCOMPARE(grid.cellText(c.x(), c.y()), expected.mid(eq + 1));
    }
    const QAbstractItemModel &model = *grid.model();
    // Reads each cell both ways, through the grid and through the model: row 0 as header data, the
    // others one model row higher up.
    for (int c = 0; c < grid.colCount(); ++c) {
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), grid.cellText(c, 0));
        for (int r = 1; r < grid.rowCount(); ++r)
            QCOMPARE(model.data(model.index(r - 1, c)).toString(), grid.cellText(c, r));
    }
    // The view's selection is the range, inside the grid, below the header.
    const QRect range = grid.selectedRange();
    // The rectangle starts at row 1 and is one row shorter than the grid, so a range that touches
    // the header fails.
    QVERIFY(QRect(0, 1, grid.colCount(), grid.rowCount() - 1).contains(range));
    QVERIFY(range.contains(grid.col(), grid.row()));
    // Width times height equals the number of selected indexes only if the view selects the range
    // with no cell left over or missing.
    QCOMPARE(grid.selectionModel()->selectedIndexes().size(), qsizetype(range.width()) * range.height());
    QCOMPARE(grid.selectionModel()->currentIndex(), model.index(grid.row() - 1, grid.col()));

    // The grid forgets the source before the source goes.
    grid.setRowSource(nullptr);
}

void TestStringGrid::shrinkingMovesCurrentWithEvent_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("endCol");
    QTest::addColumn<int>("endRow");

    // The current cell is (4, 3) in a grid of 6 columns and 5 rows; the rows
    // are set first, then the columns.
    // clang-format off
    QTest::newRow("rows cut below current") << 3 << 6 << QStringList{"select 4,2"} << 4 << 2;
    QTest::newRow("columns cut left of current") << 5 << 3 << QStringList{"select 2,3"} << 2 << 3;
    // Two resizes make two moves. Cutting to 2 rows takes (4,3) to (4,1), then cutting to 1 column
    // takes it to (0,1).
    QTest::newRow("both") << 2 << 1 << QStringList{"select 4,1", "select 0,1"} << 0 << 1;
    // Four rows still hold row 3 and five columns still hold column 4, so nothing moves and no
    // event is raised.
    QTest::newRow("current still inside") << 4 << 5 << QStringList{} << 4 << 3;
    // clang-format on
}

void TestStringGrid::shrinkingMovesCurrentWithEvent()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QStringList, events);
    QFETCH(int, endCol);
    QFETCH(int, endRow);

    StringGrid &grid = *w->grid;
    grid.moveTo(4, 3);
    // The current cell gets a text so that the handler can see whether it is already gone when the
    // event comes.
    grid.setCellText(4, 3, QStringLiteral("old"));
    w->focusGrid();
    w->refuseSelect = true; // the grid moves its current cell regardless
    // What the select-cell handler sees first, in the middle of the resize.
    QString seen;
    // Takes the place of the window's handler, so it writes the log line itself in the same form
    // for events() to find.
    grid.onSelectCell = [&](int c, int r, bool &canSelect) {
        w->log << QStringLiteral("select %1,%2").arg(c).arg(r);
        // Keeps the first event only: with both sizes cut, a second one comes from the column
        // resize, when the cell has already moved once.
        if (!seen.isEmpty()) return;
        seen = QStringLiteral("size %1x%2 current %3,%4 old text '%5'")
                   .arg(grid.colCount())
                   .arg(grid.rowCount())
                   .arg(grid.col())
                   .arg(grid.row())
                   .arg(grid.cellText(4, 3));
        // Refusing must have no effect, as the current cell cannot stay outside the grid.
        canSelect = false;
    };
    grid.setRowCount(rows);
    grid.setColCount(cols);
    QCOMPARE(w->events(QStringLiteral("select")), events);
    QCOMPARE(grid.col(), endCol);
    QCOMPARE(grid.row(), endRow);
    if (!events.isEmpty()) {
        // The texts outside are already gone, the size is the new one and
        // the current cell has not moved yet.
        QVERIFY2(seen.endsWith(QStringLiteral("current 4,3 old text ''")), qPrintable(seen));
        // Below 4 rows, row 3 is cut and the first event comes from setRowCount(), while the grid
        // still has its 6 columns: "size 6x2" for the row that cuts both. Otherwise it comes from
        // setColCount() with the 5 rows kept.
        const QString size = rows < 4 ? QStringLiteral("size 6x%1").arg(rows) : QStringLiteral("size %1x5").arg(cols);
        QVERIFY2(seen.startsWith(size), qPrintable(seen));
    }
    // The view's own current index has to move along; its row is one less than the grid's.
    QCOMPARE(grid.selectionModel()->currentIndex(), grid.model()->index(endRow - 1, endCol));
}

// --- key events -------------------------------------------------------------

void TestStringGrid::keyEventArguments_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("text");
    // The down events carry Windows virtual-key codes and the press events character codes, so a
    // key that types nothing has only a down entry.
    QTest::addColumn<QStringList>("expected");

    const auto list = [](std::initializer_list<const char *> items) {
        QStringList out;
        for (const char *item : items)
            out << QString::fromLatin1(item);
        return out;
    };
    // clang-format off
    QTest::newRow("letter") << Qt::Key_A << 0 << "a" << list({"down 65", "press 97"});
    QTest::newRow("digit") << Qt::Key_5 << 0 << "5" << list({"down 53", "press 53"});
    // Key code and character part ways for punctuation: 188 is the comma key, 44 the comma itself.
    QTest::newRow("comma") << Qt::Key_Comma << 0 << "," << list({"down 188", "press 44"});
    QTest::newRow("period") << Qt::Key_Period << 0 << "." << list({"down 190", "press 46"});
    QTest::newRow("minus") << Qt::Key_Minus << 0 << "-" << list({"down 189", "press 45"});
    QTest::newRow("space") << Qt::Key_Space << 0 << " " << list({"down 32", "press 32"});
    QTest::newRow("backspace") << Qt::Key_Backspace << 0 << "\b" << list({"down 8", "press 8"});
    QTest::newRow("enter") << Qt::Key_Return << 0 << "\r" << list({"down 13", "press 13"});
    QTest::newRow("esc") << Qt::Key_Escape << 0 << "\x1b" << list({"down 27", "press 27"});
    // With Ctrl a letter types its control character, the key code less 64: 86 - 64 = 22 for V,
    // and 65 - 64 = 1 for A below.
    QTest::newRow("ctrl+v") << Qt::Key_V << int(Qt::ControlModifier) << "v" << list({"down 86", "press 22"});
    QTest::newRow("ctrl+a") << Qt::Key_A << int(Qt::ControlModifier) << "a" << list({"down 65", "press 1"});
    QTest::newRow("alt+f4") << Qt::Key_F4 << int(Qt::AltModifier) << "" << list({"down 115"});
    // The event does carry the text "p", but with Alt held it must not count as typing.
    QTest::newRow("alt+letter types nothing") << Qt::Key_P << int(Qt::AltModifier) << "p" << list({"down 80"});
    QTest::newRow("f2") << Qt::Key_F2 << 0 << "" << list({"down 113"});
    QTest::newRow("f12") << Qt::Key_F12 << 0 << "" << list({"down 123"});
    // Delete also comes with a text, the character 127, which must not reach the press handler.
    QTest::newRow("delete") << Qt::Key_Delete << 0 << "\x7f" << list({"down 46"});
    QTest::newRow("insert") << Qt::Key_Insert << 0 << "" << list({"down 45"});
    QTest::newRow("page down") << Qt::Key_PageDown << 0 << "" << list({"down 34"});
    QTest::newRow("home") << Qt::Key_Home << 0 << "" << list({"down 36"});
    QTest::newRow("tab") << Qt::Key_Tab << 0 << "\t" << list({"down 9", "press 9"});
    QTest::newRow("shift") << Qt::Key_Shift << int(Qt::ShiftModifier) << "" << list({"down 16"});
    QTest::newRow("control") << Qt::Key_Control << int(Qt::ControlModifier) << "" << list({"down 17"});
    QTest::newRow("alt") << Qt::Key_Alt << int(Qt::AltModifier) << "" << list({"down 18"});
    // Cyrillic letters: the key of the Latin letter they share, the letter typed.
    QTest::newRow("cyrillic pe") << Qt::Key(0x41f) << 0 << "п" << list({"down 71", "press 1087"});
    // The Cyrillic letter shares its key with V, so the shortcut has to work in that layout too:
    // key 86 and control character 22, not the letter itself.
    QTest::newRow("ctrl+cyrillic em is ctrl+v") << Qt::Key(0x41c) << int(Qt::ControlModifier) << "м" << list({"down 86", "press 22"});
    // Digits on the keypad have key codes of their own, 96 + 7 = 103, but type the ordinary
    // character 55.
    QTest::newRow("keypad 7") << Qt::Key_7 << int(Qt::KeypadModifier) << "7" << list({"down 103", "press 55"});
    // clang-format on
}

void TestStringGrid::keyEventArguments()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, mods);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    w->focusGrid();
    // A single press with exactly this key, text and modifiers (no separate
    // modifier press), as the platform would send it.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), text);
    QApplication::sendEvent(w->grid, &press);
    // The down events are collected first and the press events added after them, so the expected
    // lists show what was raised, not the order between the two kinds.
    QStringList keys = w->events(QStringLiteral("down"));
    keys += w->events(QStringLiteral("press"));
    QCOMPARE(keys, expected);
}

void TestStringGrid::droppedKeyHasNoEffect_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<bool>("inEditor");

    // clang-format off
    QTest::newRow("down in grid") << Qt::Key_Down << 0 << false;
    // If the dropped Tab got through, it would move the cell or take the focus on; the grid must
    // not treat it as a move.
    QTest::newRow("tab in grid") << Qt::Key_Tab << 0 << false;
    QTest::newRow("f2 in grid") << Qt::Key_F2 << 0 << false;
    QTest::newRow("end in grid") << Qt::Key_End << 0 << false;
    QTest::newRow("delete in editor") << Qt::Key_Delete << 0 << true;
    QTest::newRow("left in editor") << Qt::Key_Left << 0 << true;
    QTest::newRow("home in editor") << Qt::Key_Home << 0 << true;
    // Would select the text up to the start, which is why the test also checks that the editor has
    // no selection.
    QTest::newRow("shift+home in editor") << Qt::Key_Home << int(Qt::ShiftModifier) << true;
    QTest::newRow("up in editor") << Qt::Key_Up << 0 << true;
    QTest::newRow("page down in editor") << Qt::Key_PageDown << 0 << true;
    // clang-format on
}

void TestStringGrid::droppedKeyHasNoEffect()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, mods);
    QFETCH(bool, inEditor);

    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.setCellText(2, 2, QStringLiteral("1234"));
    grid.moveTo(2, 2);
    w->focusGrid();
    if (inEditor) {
        GridWindow::key(Qt::Key_F2);
        QVERIFY(grid.isEditorOpen());
        GridWindow::key(Qt::Key_Left); // caret between 3 and 4
        // The caret now stands between 2 and 3, with text on both sides, so Delete, Left and Home
        // would each have something to change.
        GridWindow::key(Qt::Key_Left);
    }
    // -1 only fills the value when there is no editor; it is compared in the editor case alone.
    const int caret = inEditor ? grid.inplaceEditor()->cursorPosition() : -1;
    w->log.clear();
    // Rewrites the key code in place, which is how a handler drops a key. 16 and 17, Shift and
    // Control themselves, pass unchanged, so only the key under test is dropped.
    w->keyDownFilter = [](int &k) {
        if (k != 16 && k != 17) k = 252;
    };
    GridWindow::key(key, Qt::KeyboardModifiers(mods));
    QCOMPARE(grid.col(), 2);
    QCOMPARE(grid.row(), 2);
    // The editor must neither open in the grid cases nor close in the editor cases.
    QCOMPARE(grid.isEditorOpen(), inEditor);
    QCOMPARE(grid.cellText(2, 2), QStringLiteral("1234"));
    QCOMPARE(w->events(QStringLiteral("select")), QStringList{});
    if (inEditor) {
        QCOMPARE(grid.inplaceEditor()->text(), QStringLiteral("1234"));
        QCOMPARE(grid.inplaceEditor()->cursorPosition(), caret);
        QVERIFY(!grid.inplaceEditor()->hasSelectedText());
    }
}

// --- focus ------------------------------------------------------------------

void TestStringGrid::enterAndExitCountEditorAsPartOfGrid()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    w->other->setFocus();
    // The focus is moved away and the log emptied first, so that the enter below is the first
    // entry and comes from setFocus() alone.
    QCoreApplication::processEvents();
    w->log.clear();
    grid.setFocus();
    QCOMPARE(w->log, QStringList{QStringLiteral("enter")});
    GridWindow::type(QStringLiteral("1")); // focus passes to the editor
    QCOMPARE(QApplication::focusWidget(), grid.inplaceEditor());
    GridWindow::key(Qt::Key_Down); // and back to the grid
    QCOMPARE(QApplication::focusWidget(), &grid);
    // Opens the editor again, so that the focus leaves from the editor and not from the grid
    // itself; that still has to count as the grid's exit.
    GridWindow::type(QStringLiteral("2"));
    QTest::mouseClick(w->other, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w->other);
    // The argument "e" picks up both enter and exit. The trips between grid and editor in between
    // have added nothing.
    QCOMPARE(w->events(QStringLiteral("e")), (QStringList{"enter", "exit"}));
    QVERIFY(grid.isEditorOpen()); // losing the focus does not close the editor
    QTest::mouseClick(grid.inplaceEditor(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), grid.inplaceEditor());
    // Coming back straight into the open editor, without touching the grid's cells, counts as
    // entering the grid.
    QCOMPARE(w->events(QStringLiteral("e")), (QStringList{"enter", "exit", "enter"}));
}

void TestStringGrid::clickIntoUnfocusedGridEntersBeforeSelect()
{
    w->other->setFocus();
    QCoreApplication::processEvents();
    w->log.clear();
    w->click(2, 3);
    // The whole log is compared, so the order counts: a handler for the enter event runs while the
    // old cell is still current.
    QCOMPARE(w->log, (QStringList{"enter", "select 2,3"}));
}

void TestStringGrid::windowSwitchIsNoExit()
{
    w->focusGrid();
    QWidget popup;
    popup.resize(100, 100);
    popup.show();
    popup.activateWindow();
    // Activation is up to the window system and arrives later, so the test waits for it; otherwise
    // the switch might not have happened before the way back starts.
    QVERIFY(QTest::qWaitForWindowActive(&popup));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(QApplication::focusWidget(), w->grid);
    // Neither an exit on leaving nor an enter on return: within its own window the grid kept the
    // focus the whole time.
    QCOMPARE(w->log, QStringList{});
}

// --- guard ------------------------------------------------------------------

void TestStringGrid::handlerErrorIsReportedAndGridGoesOn()
{
    ui::setApplicationTitle(QStringLiteral("Title"));
    StringGrid &grid = *w->grid;
    // Throws for column 3 only, so the move to (1,1) below goes through without an error.
    grid.onSelectCell = [](int c, int, bool &) {
        if (c == 3) throw std::runtime_error("select failed");
    };
    grid.onKeyPress = [](char32_t &) { throw std::runtime_error("press failed"); };
    grid.moveTo(1, 1);
    w->focusGrid();
    w->click(3, 2);
    GridWindow::type(QStringLiteral("a"));
    // Each error arrives as one message with the application title in front, and the failed select
    // did not keep the typed letter from reaching its own handler.
    QCOMPARE(errors, (QStringList{"Title: select failed", "Title: press failed"}));
    QCOMPARE(grid.col(), 3); // the move was allowed before the error
    // Raises the select event for (3,3), where the handler throws again; the move is made all the
    // same.
    GridWindow::key(Qt::Key_Down);
    QCOMPARE(grid.row(), 3);
}

void TestStringGrid::cutTextEndsInEllipsis_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    // clang-format off
    QTest::newRow("a residue of rounding") << QStringLiteral("-4,33680868994202E-19") << true;
    QTest::newRow("an M entry")            << QStringLiteral("1,66666666666667M+0,333333333333333") << true;
    QTest::newRow("a long name")           << QStringLiteral("Псевдоплан: вільні члени від'ємні") << true;
    // Shows that the ellipsis and the tooltip depend on the width: this text must be drawn the
    // same in both modes and have no tooltip.
    QTest::newRow("a number that fits")    << QStringLiteral("-8") << false;
    // clang-format on
}

// A text wider than its 64-pixel cell is not cut at the edge (where
// -4,3368086 would read as another number) but ends in «…»; pointing at it
// shows the whole text. A text that fits has neither.
void TestStringGrid::cutTextEndsInEllipsis()
{
    QFETCH(QString, text);
    QFETCH(bool, cut);
    w->grid->setCellText(2, 1, text);
    QVERIFY(w->show());
    const QRect cell = w->grid->cellRect(2, 1);
    QTest::mouseMove(w->grid->viewport(), cell.center());
    // The help event is sent directly, since a real tooltip appears only after the pointer has
    // rested for a while.
    QHelpEvent help(QEvent::ToolTip, cell.center(), w->grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(w->grid->viewport(), &help);
    // A hidden tooltip counts as an empty text, so the text that fits passes only if nothing is
    // shown.
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), cut ? text : QString());
    // Hides the tooltip so that it is not still visible when the next row of the table looks for
    // one.
    QToolTip::hideText();

    const QImage shown = w->grid->viewport()->grab(cell).toImage();
    // Draws the same cell once more without an ellipsis. For a cut text the two pictures must
    // differ; for one that fits there is nothing to shorten and they must be equal.
    w->grid->setTextElideMode(Qt::ElideNone);
    const QImage atTheEdge = w->grid->viewport()->grab(cell).toImage();
    QCOMPARE(shown != atTheEdge, cut);
}

// A title spans its row while in view; a scroll to the end of a long log
// spans the titles that come into view (and keeps no span for those that
// left it, so a long log costs nothing per row).
void TestStringGrid::titlesSpanTheirRowsInView()
{
    TitledRows source;
    w->grid->setRowSource(&source);
    // The source's 2000 rows and the header. The grid takes them over from the event loop, so the
    // count is waited for.
    QTRY_COMPARE(w->grid->rowCount(), 2001);
    QTRY_COMPARE(w->grid->columnSpan(0, 0), w->grid->colCount());
    QCOMPARE(w->grid->columnSpan(1, 0), 1);
    // View row 1990 is grid row 1991, a title since 1991 % 10 is 1, but it is far out of view and
    // so has no span yet.
    QCOMPARE(w->grid->columnSpan(1990, 0), 1);
    // Gives the grid the focus and a current cell in an ordinary row, so that Ctrl+End has a place
    // to start from.
    w->click(1, 2);
    GridWindow::key(Qt::Key_End, Qt::ControlModifier); // to the log's last row
    QVERIFY(w->grid->verticalScrollBar()->value() > 0);
    // The jump brings the last title into view and it gets its span, while the first title, now
    // scrolled out, is back to a span of 1.
    QCOMPARE(w->grid->columnSpan(1990, 0), w->grid->colCount());
    QCOMPARE(w->grid->columnSpan(0, 0), 1);
    // The source is a local object, so the grid has to let go of it before the function ends.
    w->grid->setRowSource(nullptr);
}

// As the test class is defined in this source file, its moc output is included right after it to
// supply the meta-object that Qt Test uses to find the slots.
QTEST_MAIN(TestStringGrid)
#include "test_stringgrid.moc"
