// The control layer driven by real key and mouse events: the string grid's
// events and in-cell editor, the spin edit, the bitmap button, the glyphs and
// the message boxes.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

#include "support/Driver.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/Glyphs.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/StringGrid.h"

using ui::StringGrid;

namespace {

// A window with a grid and another control to take the focus away; every
// grid event is written to `log` in the order it was raised.
class GridWindow : public QWidget {
public:
    // The size is set before the handlers, so building the window writes nothing to the log. Row 0
    // is the header, so 5 rows mean cells in rows 1 to 4, and 6 columns are numbered 0 to 5.
    GridWindow()
    {
        auto *layout = new QVBoxLayout(this);
        other = new QLineEdit(this);
        other->setObjectName(QStringLiteral("other"));
        grid = new StringGrid(this);
        layout->addWidget(other);
        layout->addWidget(grid);
        resize(600, 400);
        grid->setColCount(6);
        grid->setRowCount(5);
        // The attempt is logged before it is refused, so the log also holds moves that never took
        // place.
        grid->onSelectCell = [this](int c, int r, bool &canSelect) {
            log << QStringLiteral("select %1,%2").arg(c).arg(r);
            if (refuseSelect) canSelect = false;
        };
        // The log gets the key as it arrived. The filter runs afterwards and may change it through
        // the reference, which is how a test drops or replaces a key.
        grid->onKeyDown = [this](int &key, Qt::KeyboardModifiers) {
            log << QStringLiteral("down %1").arg(key);
            if (keyDownFilter) keyDownFilter(key);
        };
        // Same order as for key down: the character is logged first, then the filter may set it to
        // 0 to swallow it.
        grid->onKeyPress = [this](char32_t &key) {
            log << QStringLiteral("press %1").arg(uint(key));
            if (keyPressFilter) keyPressFilter(key);
        };
        grid->onEnter = [this] { log << QStringLiteral("enter"); };
        grid->onExit = [this] { log << QStringLiteral("exit"); };
    }

    bool show() { return drive::activate(this); }

    // Keys go where a user's keys go: to the focus widget.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // focusWidget is null while no window of the application is active, so show must have
        // succeeded before keys are sent. Once the in-cell editor has the focus, the same call
        // types into the editor.
        QTest::keyClick(QApplication::focusWidget(), k, mods);
    }
    static void type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    void click(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        // A scroll area gets its mouse events through its viewport, so the click goes there and
        // the cell's rectangle is taken in viewport coordinates. Rows are counted with the header
        // as row 0.
        QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, grid->cellRect(col, row).center());
    }

    // The grid focused and the log emptied.
    void focusGrid()
    {
        // Taking the focus may itself log an enter event, so the log is cleared last. Tests that
        // position the current cell with moveTo do it before this call, and the select event of
        // that move is thrown away as well.
        grid->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        log.clear();
    }

    // Filters by the start of the entry and keeps the order. The prefix "e" therefore picks both
    // enter and exit, and leaves out select, down and press.
    QStringList events(const QString &prefix) const
    {
        QStringList out;
        for (const QString &e : log)
            if (e.startsWith(prefix)) out << e;
        return out;
    }

    StringGrid *grid;
    QLineEdit *other;
    QStringList log;
    bool refuseSelect = false;
    std::function<void(int &)> keyDownFilter;
    std::function<void(char32_t &)> keyPressFilter;
};

// A teaching log's kind of row source: rows come a block at a time, the
// last row of the block before may change with them, a few cells are marked,
// and one row may be shown across the whole grid.
class GrowingRows final : public ui::GridRowSource {
public:
    // Counts data rows without the header: with 8 source rows the grid reports 9 rows.
    int rowCount() const override { return rows; }
    // The text depends on the position alone, so a test can predict any cell, for instance 3:7 for
    // column 3 in row 7.
    QString text(int col, int row) const override { return QStringLiteral("%1:%2").arg(col).arg(row); }
    QVariant data(int col, int row, int role) const override
    {
        // One column in each row is marked, the one equal to the row number modulo 4: row 6 has
        // its yellow cell and its tooltip in column 2. From column 4 on nothing is marked.
        if (col != row % 4) return {};
        if (role == Qt::BackgroundRole) return QColor(Qt::yellow);
        if (role == Qt::ToolTipRole) return QStringLiteral("%1:%2").arg(col).arg(row);
        return {};
    }
    int wideRow() const override { return wide; }
    // Hands out the first changed row and resets it to 0 in one step, so a change is reported once
    // and a second call gives 0.
    int takeFirstChangedRow() override { return std::exchange(changed, 0); }

    int rows = 0;
    // Counted like the grid's rows, with the header as 0, so the first source row is 1. It starts
    // at 0, which is the header and no source row.
    int wide = 0;
    int changed = 0;
};

// The source grid's kind of filter: digits, comma, minus and backspace pass.
void numberFilter(char32_t &key)
{
    // 8 is the backspace character. Setting the key to 0 swallows it, so a letter, a blank or a
    // full stop ends here, and so do the control characters that Ctrl with a letter produces.
    const bool pass = key == 8 || key == U',' || key == U'-' || (key >= U'0' && key <= U'9');
    if (!pass) key = 0;
}

// The one message box shown while it lives: `inspect` gets it inside its
// modal loop, then its first button closes it.
struct BoxWatcher : drive::ModalWatcher {
    // The first function passes only message boxes, which is what makes the static_cast in the
    // second one valid.
    explicit BoxWatcher(std::function<void(QMessageBox *)> inspect)
        : drive::ModalWatcher([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                              [inspect](QWidget *w) {
                                  auto *box = static_cast<QMessageBox *>(w);
                                  inspect(box);
                                  // inspect may already have closed the box, so its visibility is
                                  // read again before the click.
                                  if (box->isVisible() && !box->buttons().isEmpty())
                                      QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
                                  // Covers a box without buttons, or one that its first button did
                                  // not close. Left open, it would keep the caller blocked in its
                                  // modal loop.
                                  if (box->isVisible()) box->reject();
                              },
                              10)
    {}
};

} // namespace

// addColumn and QFETCH pass values through Qt's metatype system, so the types used as columns in
// the data tables are declared to it.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(ui::MsgKind)
Q_DECLARE_METATYPE(QMessageBox::Icon)

class TestControls : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // grid: layout and texts
    void gridStartsWithHeaderRowAndSizes();
    void textsAreKeptAndDroppedByResize();
    void utf8CellsRoundTrip();
    void wholeTableFill();

    // grid: current cell
    void navigationKeys_data();
    void navigationKeys();
    void clickRaisesSelectCellEvenOnCurrent();
    void refusedMoveKeepsCell();
    void headerRowNeverCurrent();
    void shrinkingMovesCurrentWithEvent_data();
    void shrinkingMovesCurrentWithEvent();
    void rangeSelection_data();
    void rangeSelection();
    void rangeFollowsShrinkingGrid();

    // grid: its model, as item views and Qt's model checks expect it
    void modelStaysValid_data();
    void modelStaysValid();

    // grid: key events
    void keyEventArguments_data();
    void keyEventArguments();
    void droppedKeyHasNoEffect_data();
    void droppedKeyHasNoEffect();

    // grid: editing
    void typedCharacterOpensEditorOverOldText();
    void editorOpensOverTheOldText_data();
    void editorOpensOverTheOldText();
    void cellFollowsEditorAfterEveryChange();
    void swallowedCharactersNeverReachCell();
    void autoRepeatGoesThroughFilter();
    void clipboardNeverPastes_data();
    void clipboardNeverPastes();
    void middleButtonNeverPastes();
    void navigationClosesEditor_data();
    void navigationClosesEditor();
    void editingOffClosesAndKeepsClosed();
    void programmaticWriteUpdatesOpenEditor();
    void enterAndEscLeftToWindow();
    void enterReachesDefaultShortcutOnlyWhenGridDoesNotTakeIt();

    // grid: focus
    void enterAndExitCountEditorAsPartOfGrid();
    void clickIntoUnfocusedGridEntersBeforeSelect();
    void windowSwitchIsNoExit();

    // guard
    void handlerErrorIsReportedAndGridGoesOn();

    // spin edit
    void spinValueReadsTextOrMinimum_data();
    void spinValueReadsTextOrMinimum();
    void spinSetValueClampsAndRaisesOnlyOnChange();
    void spinNestedCorrectionInsideSetValue();
    void spinKeysStepByOne();
    void spinArrowsStep();
    void spinIgnoresTypingAndPaste();
    void spinReadOnlyBeepsAndKeepsValue();

    // buttons and pictures
    void buttonAccessKey_data();
    void buttonAccessKey();
    void buttonDrawsGlyphForItsState();
    void glyphsUseSixteenColours();

    // message boxes
    void messageBoxShowsTextTitleIcon_data();
    void messageBoxShowsTextTitleIcon();
    void recordersReplaceBoxAndBeep();
    void reportErrorUsesApplicationTitle();

private:
    // Built anew in init and destroyed in cleanup, so no test sees the cells, focus or handlers of
    // the one before. Controls created with this window as parent are deleted with it.
    std::unique_ptr<GridWindow> w;
    // Filled by the error recorder that init installs, each entry in the form "caption: text".
    QStringList errors;
};

// Qt Test runs this before each test function, and for a data-driven one before each of its rows.
// The recorder goes in before the window is built, so an error reported during construction lands
// in the list and opens no modal box that would block the run.
void TestControls::init()
{
    errors.clear();
    ui::setErrorRecorder(
        [this](const QString &caption, const QString &text) { errors << caption + QStringLiteral(": ") + text; });
    w = std::make_unique<GridWindow>();
    // When this fails, Qt Test does not run the test function itself. Without an active window,
    // the keys would have no focus widget to go to.
    QVERIFY(w->show());
}

// Runs after a failed test too. Some tests install recorders that capture their own local
// variables by reference, so the recorders must be taken out before the next test can call them.
void TestControls::cleanup()
{
    w.reset();
    ui::setErrorRecorder(nullptr);
    ui::setMessageRecorder(nullptr);
    ui::setBeepRecorder(nullptr);
    QVERIFY2(QApplication::activeModalWidget() == nullptr, "a modal box was left open");
}

// --- layout and texts -------------------------------------------------------

void TestControls::gridStartsWithHeaderRowAndSizes()
{
    // A grid of its own, not the one in the window, so that the starting values are seen before
    // anyone sets a size.
    StringGrid grid;
    QCOMPARE(grid.col(), 0);
    QCOMPARE(grid.row(), 1);
    QCOMPARE(grid.colWidth(0), 64);
    QCOMPARE(grid.defaultRowHeight(), 20);
    QCOMPARE(grid.horizontalHeader()->sizeHint().height(), 20);
    QVERIFY(grid.verticalHeader()->isHidden());
    QVERIFY(!grid.editing());

    // Row 0 is stored like any other cell, but the model offers it as header data. Its rows start
    // below it, so grid cell (2, 1) is model index (0, 2); note that the model takes the row first
    // and the grid the column first.
    grid.setCellText(2, 0, QStringLiteral("X2"));
    QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("X2"));
    grid.setCellText(2, 1, QStringLiteral("7"));
    QCOMPARE(grid.model()->data(grid.model()->index(0, 2)).toString(), QStringLiteral("7"));
    QCOMPARE(grid.model()->rowCount(), grid.rowCount() - 1);

    grid.setColWidth(0, 100);
    QCOMPARE(grid.colWidth(0), 100);
    QCOMPARE(grid.colWidth(1), 64);
    // Setting one column's width leaves the default for the others, and columns added later start
    // at 64 as well.
    grid.setColCount(8);
    QCOMPARE(grid.colWidth(7), 64);
}

// Shrinking throws the texts outside away for good: growing back to the old size gives empty
// cells, not the old contents. With 3 rows and 4 columns the last cell kept is (3, 2).
void TestControls::textsAreKeptAndDroppedByResize()
{
    StringGrid &grid = *w->grid;
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 5; ++r)
            grid.setCellText(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    grid.setRowCount(3);
    grid.setColCount(4);
    QCOMPARE(grid.cellText(3, 2), QStringLiteral("3:2"));
    QCOMPARE(grid.cellText(0, 0), QStringLiteral("0:0"));
    QCOMPARE(grid.cellText(4, 2), QString());       // outside reads as empty
    grid.setCellText(4, 2, QStringLiteral("lost")); // and writes there go nowhere
    // Cell (4, 2) held "4:2" before the shrink and was written again while outside. Empty after
    // growing shows that neither text was stored somewhere.
    grid.setRowCount(5);
    grid.setColCount(6);
    QCOMPARE(grid.cellText(3, 2), QStringLiteral("3:2"));
    QCOMPARE(grid.cellText(4, 2), QString());
    QCOMPARE(grid.cellText(1, 4), QString());
    QCOMPARE(grid.cellText(5, 0), QString());

    grid.clearRow(2);
    QCOMPARE(grid.cellText(0, 2), QString());
    QCOMPARE(grid.cellText(3, 2), QString());
    QCOMPARE(grid.cellText(3, 1), QStringLiteral("3:1"));
}

// setCell and cell work with UTF-8 in std::string, setCellText and cellText with QString. The
// Cyrillic text is read back both ways, so a wrong decoding cannot cancel itself out on the way
// back.
void TestControls::utf8CellsRoundTrip()
{
    StringGrid &grid = *w->grid;
    grid.setCell(0, 1, "L(x)");
    grid.setCell(1, 1, "Розв'язок");
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("Розв'язок"));
    QCOMPARE(grid.cell(1, 1), std::string("Розв'язок"));
    QCOMPARE(grid.cell(0, 1), std::string("L(x)"));
    // A comparison by length alone would take this write for no change and skip it.
    grid.setCell(0, 1, "L(y)"); // same length, one letter differs
    QCOMPARE(grid.cell(0, 1), std::string("L(y)"));
    grid.setCell(0, 1, "");
    QCOMPARE(grid.cell(0, 1), std::string());
}

// Fills 103 columns by 102 rows, header included. The value c * 1000 + r is unique because r stays
// below 1000: the last cell (102, 101) holds 102101, and the header of column 57 holds 57000.
void TestControls::wholeTableFill()
{
    StringGrid &grid = *w->grid;
    grid.setColCount(103);
    grid.setRowCount(102);
    for (int c = 0; c < 103; ++c)
        for (int r = 0; r < 102; ++r)
            grid.setCell(c, r, std::to_string(c * 1000 + r));
    // Lets the grid announce the writes to its view before the model is read.
    QCoreApplication::processEvents();
    QCOMPARE(grid.cell(102, 101), std::string("102101"));
    QCOMPARE(grid.model()->data(grid.model()->index(100, 102)).toString(), QStringLiteral("102101"));
    QCOMPARE(grid.model()->headerData(57, Qt::Horizontal).toString(), QStringLiteral("57000"));
    // Cuts down to columns 0 and 1 and rows 0 to 2, then grows back. Cell (1, 2) survives with
    // 1002, while (2, 2) was outside by column and (1, 3) by row.
    grid.setRowCount(3);
    grid.setColCount(2);
    grid.setRowCount(102);
    grid.setColCount(103);
    QCOMPARE(grid.cell(1, 2), std::string("1002"));
    QCOMPARE(grid.cell(2, 2), std::string());
    QCOMPARE(grid.cell(1, 3), std::string());
}

// --- current cell -----------------------------------------------------------

void TestControls::navigationKeys_data()
{
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("endCol");
    QTest::addColumn<int>("endRow");

    // The grid has 6 columns and rows 1..4 below its header.
    QTest::newRow("right") << 2 << 2 << Qt::Key_Right << 0 << 3 << 2;
    QTest::newRow("left") << 2 << 2 << Qt::Key_Left << 0 << 1 << 2;
    QTest::newRow("down") << 2 << 2 << Qt::Key_Down << 0 << 2 << 3;
    QTest::newRow("up") << 2 << 2 << Qt::Key_Up << 0 << 2 << 1;
    QTest::newRow("up stops below header") << 2 << 1 << Qt::Key_Up << 0 << 2 << 1;
    QTest::newRow("left stops at column 0") << 0 << 3 << Qt::Key_Left << 0 << 0 << 3;
    QTest::newRow("down stops at last row") << 1 << 4 << Qt::Key_Down << 0 << 1 << 4;
    QTest::newRow("home") << 4 << 3 << Qt::Key_Home << 0 << 0 << 3;
    QTest::newRow("end") << 1 << 3 << Qt::Key_End << 0 << 5 << 3;
    // Home and End alone stay in the row; with Ctrl they go to the first cell (0, 1) and the last
    // cell (5, 4).
    QTest::newRow("ctrl+home") << 4 << 3 << Qt::Key_Home << int(Qt::ControlModifier) << 0 << 1;
    QTest::newRow("ctrl+end") << 1 << 2 << Qt::Key_End << int(Qt::ControlModifier) << 5 << 4;
    // The four rows of 20 pixels all fit into the window, so one page reaches the last row, and
    // page up the first.
    QTest::newRow("page down") << 1 << 1 << Qt::Key_PageDown << 0 << 1 << 4;
    QTest::newRow("page up") << 1 << 4 << Qt::Key_PageUp << 0 << 1 << 1;
    QTest::newRow("tab") << 2 << 2 << Qt::Key_Tab << 0 << 3 << 2;
    // Tab runs through the cells in reading order: from the last column it goes to column 0 of the
    // next row, and from the last cell (5, 4) back to (0, 1). Shift+Tab takes the same path
    // backwards.
    QTest::newRow("tab wraps to next row") << 5 << 2 << Qt::Key_Tab << 0 << 0 << 3;
    QTest::newRow("tab wraps to top") << 5 << 4 << Qt::Key_Tab << 0 << 0 << 1;
    QTest::newRow("shift+tab") << 2 << 2 << Qt::Key_Tab << int(Qt::ShiftModifier) << 1 << 2;
    // Qt may deliver Shift+Tab as Key_Backtab or as Key_Tab with the Shift modifier, so both forms
    // have to move back one cell.
    QTest::newRow("backtab") << 2 << 2 << Qt::Key_Backtab << int(Qt::ShiftModifier) << 1 << 2;
    QTest::newRow("shift+tab wraps back") << 0 << 2 << Qt::Key_Tab << int(Qt::ShiftModifier) << 5 << 1;
    QTest::newRow("shift+tab wraps to bottom") << 0 << 1 << Qt::Key_Tab << int(Qt::ShiftModifier) << 5 << 4;
}

void TestControls::navigationKeys()
{
    QFETCH(int, startCol);
    QFETCH(int, startRow);
    QFETCH(Qt::Key, key);
    QFETCH(int, mods);
    QFETCH(int, endCol);
    QFETCH(int, endRow);

    // moveTo raises a select event of its own, which focusGrid then clears, so the log holds only
    // what the key caused.
    w->grid->moveTo(startCol, startRow);
    w->focusGrid();
    GridWindow::key(key, Qt::KeyboardModifiers(mods));
    QCOMPARE(w->grid->col(), endCol);
    QCOMPARE(w->grid->row(), endRow);
    // A key stopped at an edge must raise no select event at all, while a move raises exactly one,
    // with the new cell.
    const bool moved = endCol != startCol || endRow != startRow;
    QCOMPARE(w->events(QStringLiteral("select")),
             moved ? QStringList{QStringLiteral("select %1,%2").arg(endCol).arg(endRow)} : QStringList{});
    // The focus stays in the grid: Tab moves from cell to cell, not to the next control.
    QCOMPARE(QApplication::focusWidget(), w->grid);
}

void TestControls::clickRaisesSelectCellEvenOnCurrent()
{
    w->grid->moveTo(2, 3);
    w->focusGrid();
    // The cell is already current, yet the click still raises the event. The whole log is
    // compared, so an extra enter event would fail here too.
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
    // The model counts rows without the header, so grid row 1 is model row 0.
    QCOMPARE(selected.first(), w->grid->model()->index(0, 4));
    // A right click selects nothing.
    w->log.clear();
    w->click(1, 2, Qt::RightButton);
    QCOMPARE(w->events(QStringLiteral("select")), QStringList{});
    QCOMPARE(w->grid->col(), 4);
}

void TestControls::refusedMoveKeepsCell()
{
    // The start cell is set while moves are still allowed; with refuseSelect already on, this move
    // would be refused like the three below.
    w->grid->moveTo(1, 1);
    w->focusGrid();
    w->refuseSelect = true;
    GridWindow::key(Qt::Key_Down);
    w->click(3, 3);
    w->grid->moveTo(2, 2);
    // A key, a click and a programmatic move each ask once. Down asks for (1, 2), one below the
    // cell that stays current, and the later requests show that a refusal does not stop the grid
    // from asking again.
    QCOMPARE(w->events(QStringLiteral("select")),
             (QStringList{QStringLiteral("select 1,2"), QStringLiteral("select 3,3"), QStringLiteral("select 2,2")}));
    QCOMPARE(w->grid->col(), 1);
    QCOMPARE(w->grid->row(), 1);
}

// Compare with a refused move: here the header is not even asked for. No select event is raised,
// and the column stays 3 although the click and moveTo both aimed at column 1.
void TestControls::headerRowNeverCurrent()
{
    w->grid->moveTo(3, 1);
    w->focusGrid();
    // A click on the header, a programmatic move to it and Up from row 1.
    const QHeaderView *header = w->grid->horizontalHeader();
    // The header is a widget of its own with its own viewport, so the click goes there, 10 pixels
    // into the section of column 1 and at half its height.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    w->grid->moveTo(1, 0);
    GridWindow::key(Qt::Key_Up);
    GridWindow::key(Qt::Key_PageUp);
    QCOMPARE(w->events(QStringLiteral("select")), QStringList{});
    QCOMPARE(w->grid->row(), 1);
    QCOMPARE(w->grid->col(), 3);
    // Even a grid shrunk as far as it goes keeps one row of cells.
    w->grid->setRowCount(1);
    // A request for one row gives two, the header and one row of cells, so that there is still a
    // cell to be current.
    QCOMPARE(w->grid->rowCount(), 2);
    QCOMPARE(w->grid->row(), 1);
}

// --- range selection ----------------------------------------------------------

void TestControls::rangeSelection_data()
{
    // Steps, each one user event: "click c,r", "shift-click c,r", "drag c,r
    // to c,r" (or to "above" the cells, over the header, or "beyond" the last
    // column and row), "key K" with K a key name, "type T".
    QTest::addColumn<QStringList>("steps");
    // The range in cells, with columns as x and rows as y. Rows count the header as 0, so a range
    // starts at row 1 at the earliest.
    QTest::addColumn<QRect>("range");
    // The current cell, which is the corner where the range began. It stays put while the opposite
    // corner moves.
    QTest::addColumn<QPoint>("current");
    // The select-cell events over all steps of the row, in order; stretching a range adds none.
    QTest::addColumn<QStringList>("selects");

    // QRect built from two points includes both of them, so cells(2, 2, 4, 3) is 3 columns wide
    // and 2 rows high.
    const auto cells = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
    const auto sel = [](std::initializer_list<const char *> items) {
        QStringList out;
        for (const char *item : items)
            out << QStringLiteral("select ") + QLatin1String(item);
        return out;
    };
    // The grid has columns 0..5 and rows 1..4 below its header.
    QTest::newRow("drag down and right") << QStringList{"drag 2,2 to 4,3"} << cells(2, 2, 4, 3) << QPoint(2, 2)
                                         << sel({"2,2"});
    // Dragging up or left still gives a range with its smaller corner first. The current cell
    // remains where the button went down, here the bottom right corner.
    QTest::newRow("drag up and left") << QStringList{"drag 3,3 to 1,1"} << cells(1, 1, 3, 3) << QPoint(3, 3)
                                      << sel({"3,3"});
    QTest::newRow("drag over the header stops at row 1")
        << QStringList{"drag 2,3 to above"} << cells(2, 1, 2, 3) << QPoint(2, 3) << sel({"2,3"});
    QTest::newRow("drag past the last column and row")
        << QStringList{"drag 1,2 to beyond"} << cells(1, 2, 5, 4) << QPoint(1, 2) << sel({"1,2"});
    // The press at the start of the drag counts as a click on the current cell, so the same select
    // event comes twice.
    QTest::newRow("drag from the current cell")
        << QStringList{"click 2,2", "drag 2,2 to 3,3"} << cells(2, 2, 3, 3) << QPoint(2, 2) << sel({"2,2", "2,2"});
    QTest::newRow("shift+click") << QStringList{"click 1,1", "shift-click 3,4"} << cells(1, 1, 3, 4) << QPoint(1, 1)
                                 << sel({"1,1"});
    // The second shift+click replaces the far corner and does not add to the range: with (3, 3)
    // fixed, going from (5, 4) to (1, 1) leaves columns 4 and 5 out again.
    QTest::newRow("shift+click again moves the far corner")
        << QStringList{"click 3,3", "shift-click 5,4", "shift-click 1,1"} << cells(1, 1, 3, 3) << QPoint(3, 3)
        << sel({"3,3"});
    // No cell was clicked before, so the range starts from (0, 1), the current cell of a new grid.
    QTest::newRow("shift+click into an unfocused grid")
        << QStringList{"shift-click 2,3"} << cells(0, 1, 2, 3) << QPoint(0, 1) << sel({});
    QTest::newRow("shift+arrows") << QStringList{"click 2,2", "key Shift+Right", "key Shift+Right", "key Shift+Down"}
                                  << cells(2, 2, 4, 3) << QPoint(2, 2) << sel({"2,2"});
    // The far corner goes from column 2 to 3, back to 2 and on to 1. The range shrinks to one cell
    // and then grows on the other side of the current cell.
    QTest::newRow("shift+arrows back over the current cell")
        << QStringList{"click 2,2", "key Shift+Right", "key Shift+Left", "key Shift+Left"} << cells(1, 2, 2, 2)
        << QPoint(2, 2) << sel({"2,2"});
    QTest::newRow("shift+up stops at row 1") << QStringList{"click 2,2", "key Shift+Up", "key Shift+Up", "key Shift+Up"}
                                             << cells(2, 1, 2, 2) << QPoint(2, 2) << sel({"2,2"});
    QTest::newRow("ctrl+shift+end") << QStringList{"click 1,1", "key Ctrl+Shift+End"} << cells(1, 1, 5, 4)
                                    << QPoint(1, 1) << sel({"1,1"});
    QTest::newRow("shift+page up") << QStringList{"click 3,4", "key Shift+PageUp"} << cells(3, 1, 3, 4) << QPoint(3, 4)
                                   << sel({"3,4"});
    QTest::newRow("a click collapses the range") << QStringList{"click 1,1", "shift-click 3,3", "click 3,3"}
                                                 << cells(3, 3, 3, 3) << QPoint(3, 3) << sel({"1,1", "3,3"});
    QTest::newRow("a click on the current cell collapses it")
        << QStringList{"click 1,1", "shift-click 3,3", "click 1,1"} << cells(1, 1, 1, 1) << QPoint(1, 1)
        << sel({"1,1", "1,1"});
    // The arrow starts from the current cell (1, 1), not from the far corner (3, 3), so Right ends
    // at (2, 1).
    QTest::newRow("an arrow collapses the range and moves") << QStringList{"click 1,1", "shift-click 3,3", "key Right"}
                                                            << cells(2, 1, 2, 1) << QPoint(2, 1) << sel({"1,1", "2,1"});
    // Left has nowhere to go from column 0, so no select event follows, but the range still falls
    // back to the current cell.
    QTest::newRow("an arrow at the edge collapses without a move")
        << QStringList{"click 0,1", "shift-click 2,2", "key Left"} << cells(0, 1, 0, 1) << QPoint(0, 1) << sel({"0,1"});
    QTest::newRow("shift+tab moves the current cell") << QStringList{"click 2,2", "key Shift+Right", "key Shift+Tab"}
                                                      << cells(1, 2, 1, 2) << QPoint(1, 2) << sel({"2,2", "1,2"});
    // The 5 reaches cell (2, 2) while it is typed, so closing the editor has nothing left to
    // write. The check at the end of rangeSelection finds the text there.
    QTest::newRow("growing the range closes the editor, commits nothing")
        << QStringList{"click 2,2", "type 5", "key Shift+Down"} << cells(2, 2, 2, 3) << QPoint(2, 2) << sel({"2,2"});
    QTest::newRow("typing shrinks the range to the current cell")
        << QStringList{"click 1,1", "shift-click 3,3", "type 7"} << cells(1, 1, 1, 1) << QPoint(1, 1) << sel({"1,1"});
}

void TestControls::rangeSelection()
{
    QFETCH(QStringList, steps);
    QFETCH(QRect, range);
    QFETCH(QPoint, current);
    QFETCH(QStringList, selects);

    StringGrid *grid = w->grid;
    grid->setEditing(true);
    // Counts the range signals; the event helper below compares the count around each single user
    // event.
    QSignalSpy changed(grid, &StringGrid::selectionRangeChanged);
    QWidget *vp = grid->viewport();
    const auto at = [&](const QString &cell) {
        // A point 5 pixels above the viewport, in column 2: the mouse has left the cells upwards
        // over the header with the button held.
        if (cell == QLatin1String("above")) return QPoint(grid->cellRect(2, 1).center().x(), -5);
        // A point near the bottom right corner of the viewport. Six columns of 64 pixels and four
        // rows of 20 leave empty space there, so it lies past the last cell.
        if (cell == QLatin1String("beyond")) return QPoint(vp->width() - 2, vp->height() - 2);
        const QStringList xy = cell.split(QLatin1Char(','));
        return grid->cellRect(xy[0].toInt(), xy[1].toInt()).center();
    };
    // Strips "Ctrl+" first and "Shift+" second and collects the modifiers, so Ctrl has to be
    // written before Shift in a step: "Ctrl+Shift+End" leaves "End". In the other order a prefix
    // would remain and the lookup would fail.
    const auto keyOf = [](QString name, Qt::KeyboardModifiers &mods) {
        for (auto [prefix, mod] : {std::pair{"Ctrl+", Qt::ControlModifier}, std::pair{"Shift+", Qt::ShiftModifier}})
            if (name.startsWith(QLatin1String(prefix))) {
                mods |= mod;
                name.remove(0, qsizetype(std::strlen(prefix)));
            }
        static const std::map<QString, Qt::Key> keys{
            {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up},        {"Down", Qt::Key_Down},
            {"End", Qt::Key_End},   {"Tab", Qt::Key_Tab},     {"PageUp", Qt::Key_PageUp}};
        // at throws for a name missing from the map, so a new key in the steps needs an entry
        // here.
        return keys.at(name);
    };

    // The signal comes once for every change of the range, and only then.
    const auto event = [&](const std::function<void()> &send) {
        // The range before and after decides how many signals are due: the comparison turns into 0
        // or 1. An event that leaves the range as it was must stay silent, such as Shift+Up at row
        // 1.
        const QRect before = grid->selectedRange();
        const qsizetype signalsBefore = changed.size();
        send();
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
            // The drag passes through the halfway point, so the range is checked while it is still
            // growing as well as at the end. The release must then change nothing.
            event([&] { QTest::mouseMove(vp, (from + to) / 2); });
            event([&] { QTest::mouseMove(vp, to); });
            event([&] { QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to); });
        } else if (words[0] == QLatin1String("key")) {
            Qt::KeyboardModifiers mods;
            const Qt::Key key = keyOf(words[1], mods);
            event([&] { GridWindow::key(key, mods); });
        } else {
            // Each character is an event of its own, because the first one may collapse the range
            // and the next ones must not signal again.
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
    // The model's rows start below the header, hence the 1 added to compare with grid rows.
    for (const QModelIndex &index : grid->selectionModel()->selectedIndexes())
        drawn.insert({index.column(), index.row() + 1});
    std::set<std::pair<int, int>> wanted;
    for (int c = range.left(); c <= range.right(); ++c)
        for (int r = range.top(); r <= range.bottom(); ++r)
            wanted.insert({c, r});
    QVERIFY(drawn == wanted);
    // An open editor edits the current cell alone.
    if (grid->isEditorOpen()) QCOMPARE(range.size(), QSize(1, 1));
    // Applies to the single data row that types a 5 and then grows the range from the open editor.
    if (steps.contains(QStringLiteral("type 5"))) {
        QVERIFY(!grid->isEditorOpen());
        QCOMPARE(grid->cellText(2, 2), QStringLiteral("5"));
    }
}

// The window shrinks the grid when m or n drops: the range stays inside it.
void TestControls::rangeFollowsShrinkingGrid()
{
    // The range runs from (1, 1) to (5, 4). With 3 rows its bottom moves from 4 to 2, and with 3
    // columns its right side from 5 to 2, which leaves 2 by 2 cells.
    StringGrid *grid = w->grid;
    w->click(1, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, grid->cellRect(5, 4).center());
    QCOMPARE(grid->selectedRange(), QRect(QPoint(1, 1), QPoint(5, 4)));
    QSignalSpy changed(grid, &StringGrid::selectionRangeChanged);
    grid->setRowCount(3);
    QCOMPARE(grid->selectedRange(), QRect(QPoint(1, 1), QPoint(5, 2)));
    grid->setColCount(3);
    QCOMPARE(grid->selectedRange(), QRect(QPoint(1, 1), QPoint(2, 2)));
    // One signal for each of the two cuts. The current cell (1, 1) stays inside throughout, so
    // only the far corner has to move.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 4);
    // Growing again leaves it as it is.
    grid->setRowCount(5);
    grid->setColCount(6);
    // The cut-off part does not come back with the size, and since the range stays the same, no
    // further signal is due.
    QCOMPARE(grid->selectedRange(), QRect(QPoint(1, 1), QPoint(2, 2)));
    QCOMPARE(changed.size(), 2);
}

// Qt's model tester watches the grid's model while the grid goes through
// what the program does to it; after the steps, the model and the grid agree
// on every cell and the view's selection is the range.
void TestControls::modelStaysValid_data()
{
    // Steps, run with the event loop in between (the model announces writes
    // from it): "rows N", "cols N", "write c,r text" (as the program writes),
    // "clear r", "type c,r text" (a click on the cell and typing),
    // "click c,r", "shift-click c,r", "drag c,r to c,r", "key [Shift+]K",
    // "attach n" (a row source with n rows), "grow n" (n more rows, the last
    // one before changed), "restart n" (the source down to n rows), "wide r",
    // "detach". Steps joined by " + " run with no event loop between them.
    QTest::addColumn<QStringList>("steps");
    // The size the grid must report at the end. The height includes the header, so the model has
    // one row fewer.
    QTest::addColumn<QSize>("size");        // columns, rows with the header row
    QTest::addColumn<QStringList>("texts"); // "c,r=text"

    QTest::newRow("grow, shrink, down to the minimum and back")
        << QStringList{"rows 12", "cols 9", "write 8,11 x", "rows 2", "cols 1", "rows 5", "cols 6"} << QSize(6, 5)
        << QStringList{"8,11=", "0,1=", "5,4="};
    // The three writes are still unannounced when the grid shrinks to 2 columns and 3 rows, and
    // two of them now lie outside. The model must not announce changes for cells that are gone;
    // only b in (1, 1) is left.
    QTest::newRow("writes, then a shrink before they are announced")
        << QStringList{"write 5,4 a + write 5,0 h + write 1,1 b + rows 3 + cols 2", "cols 6", "rows 5"} << QSize(6, 5)
        << QStringList{"1,1=b", "5,4=", "5,0="};
    // The last column and row exist only since the same burst of steps, and are written before the
    // event loop has run.
    QTest::newRow("a grown grid written at once") << QStringList{"rows 30 + cols 12 + write 11,29 z + write 11,0 Z"}
                                                  << QSize(12, 30) << QStringList{"11,29=z", "11,0=Z"};
    // Clearing row 2 empties both what was typed and what the program wrote, while the 8 typed
    // into row 3 afterwards stays.
    QTest::newRow("cell edits and clearing")
        << QStringList{"type 1,2 12", "key Tab", "type 2,2 -5", "key Down", "write 3,2 7", "clear 2", "type 4,3 8"}
        << QSize(6, 5) << QStringList{"1,2=", "2,2=", "3,2=", "4,3=8"};
    // The editor is open in (4, 4) when the rows are cut to 3. Its cell disappears, and typing
    // into (3, 2) afterwards has to work as usual.
    QTest::newRow("the grid shrinks under an open editor")
        << QStringList{"type 4,4 77", "rows 3", "cols 4", "type 3,2 5"} << QSize(4, 3) << QStringList{"4,4=", "3,2=5"};
    QTest::newRow("range selection, then the grid shrinks")
        << QStringList{"drag 1,1 to 3,3", "key Shift+End", "shift-click 5,4", "rows 3", "cols 2"} << QSize(2, 3)
        << QStringList{};
    // The source has 3, then 8, 48 and finally 50 rows. After it is detached the grid is down to
    // the header and one empty row; the header text X0, which belongs to the grid, is still there.
    QTest::newRow("a row source grows as a log does, then goes")
        << QStringList{"write 0,0 X0", "attach 3", "grow 5", "grow 40", "wide 20", "grow 2", "detach"} << QSize(6, 2)
        << QStringList{"0,0=X0", "0,1="};
    // 2 + 6 source rows and the header make 9, and the range is then stretched to a row that
    // exists only since the growth.
    QTest::newRow("a row source shown while a range is selected")
        << QStringList{"click 1,1", "shift-click 4,3", "attach 2", "grow 6", "shift-click 3,7"} << QSize(6, 9)
        << QStringList{"3,7=3:7", "0,1=0:1"};
    // The current cell is in row 8 when the source drops to 4 rows, so it has to move back inside.
    // 4 + 3 rows and the header make 8.
    QTest::newRow("a row source restarts with fewer rows")
        << QStringList{"attach 10", "click 2,8", "wide 5", "restart 4", "grow 3"} << QSize(6, 8)
        << QStringList{"2,7=2:7"};
    // A column that was cut and added again shows the source's text at once, but its header is
    // empty because the grid itself has no text for it.
    QTest::newRow("columns come and go under a row source")
        << QStringList{"attach 5", "cols 3", "grow 1", "cols 8", "wide 2"} << QSize(8, 7)
        << QStringList{"7,6=7:6", "7,0="};
    // With no rows in the source there is nothing below the header to be current, and the current
    // cell must become valid again once rows arrive.
    QTest::newRow("a row source that starts empty")
        << QStringList{"click 3,2", "attach 0", "grow 3", "click 1,2"} << QSize(6, 4) << QStringList{"1,2=1:2"};
    QTest::newRow("an empty row source and back")
        << QStringList{"click 3,4", "attach 0", "detach", "type 3,1 4"} << QSize(6, 2) << QStringList{"3,1=4"};
    // Setting a row count while a source is shown gives the grid its own rows again: (2, 3) can be
    // written, and (2, 2) is empty where the source would show 2:2.
    QTest::newRow("a row count given back while a source is shown")
        << QStringList{"attach 6", "grow 4 + rows 4", "write 2,3 t"} << QSize(6, 4) << QStringList{"2,3=t", "2,2="};
}

void TestControls::modelStaysValid()
{
    QFETCH(QStringList, steps);
    QFETCH(QSize, size);
    QFETCH(QStringList, texts);

    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    GrowingRows source;
    // Checks the model on every signal it sends and reports a breach as a failure of this test. It
    // has to exist before the steps run, or it would miss their signals.
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QWidget *vp = grid.viewport();
    const auto cellAt = [](const QString &word) {
        const QStringList xy = word.split(QLatin1Char(','));
        return QPoint(xy[0].toInt(), xy[1].toInt());
    };
    const auto centre = [&](QPoint cell) { return grid.cellRect(cell.x(), cell.y()).center(); };
    // The source's rows as the grid shows them, once it has caught up.
    const auto sourceChanged = [&] {
        // The grid takes up the source's new rows later, from the event loop, so the comparison is
        // retried until the model has caught up.
        grid.rowSourceChanged();
        QTRY_COMPARE(grid.model()->rowCount(), source.rows);
    };

    const auto run = [&](const QString &step) {
        // Words are separated by single blanks, so the text in a write or type step cannot contain
        // one.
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
            const QString name = shift ? words[1].mid(6) : words[1];
            static const std::map<QString, Qt::Key> keys{
                {"Tab", Qt::Key_Tab}, {"Down", Qt::Key_Down}, {"End", Qt::Key_End}};
            GridWindow::key(keys.at(name), shift ? Qt::ShiftModifier : Qt::NoModifier);
        } else if (what == QLatin1String("attach")) {
            source.rows = words[1].toInt();
            grid.setRowSource(&source);
            sourceChanged();
        } else if (what == QLatin1String("grow")) {
            // The last old row counts as changed together with the new ones: growing from 3 rows
            // by 5 gives changed = 3 and rows = 8. From an empty source the first row is 1, since
            // rows are counted from 1.
            source.changed = std::max(source.rows, 1);
            source.rows += words[1].toInt();
            sourceChanged();
        } else if (what == QLatin1String("restart")) {
            source.rows = words[1].toInt();
            // After a restart no old row can be relied on, so the change is reported from row 1.
            source.changed = 1;
            sourceChanged();
        } else if (what == QLatin1String("wide")) {
            source.wide = words[1].toInt();
            grid.rowSourceChanged();
            // columnSpan takes a model row, one less than the grid row: wide 20 is looked up as
            // row 19, and its first cell must span all columns.
            QTRY_COMPARE(grid.columnSpan(source.wide - 1, 0), grid.colCount());
        } else if (what == QLatin1String("detach")) {
            grid.setRowSource(nullptr);
        } else {
            // QFAIL leaves only this lambda; the loop below notices the failure through
            // currentTestFailed.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    };
    for (const QString &step : steps) {
        for (const QString &part : step.split(QStringLiteral(" + ")))
            run(part);
        // Between steps the grid can announce its pending writes. The parts joined by " + " have
        // all run by then, which is what tests writes and resizes that overlap.
        QCoreApplication::processEvents();
        // Checks that fail inside the lambdas do not end the test by themselves, so it is stopped
        // here, and the message names the step.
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
        // Split at the first equals sign; nothing after it means the cell must be empty.
        const qsizetype eq = expected.indexOf(QLatin1Char('='));
        const QPoint c = cellAt(expected.left(eq));
        QCOMPARE(grid.cellText(c.x(), c.y()), expected.mid(eq + 1));
    }
    const QAbstractItemModel &model = *grid.model();
    for (int c = 0; c < grid.colCount(); ++c) {
        // Row 0 is compared through the header data, the rows below through model rows that are
        // one lower.
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), grid.cellText(c, 0));
        for (int r = 1; r < grid.rowCount(); ++r)
            QCOMPARE(model.data(model.index(r - 1, c)).toString(), grid.cellText(c, r));
    }
    // The view's selection is the range, inside the grid, below the header.
    const QRect range = grid.selectedRange();
    QVERIFY(QRect(0, 1, grid.colCount(), grid.rowCount() - 1).contains(range));
    QVERIFY(range.contains(grid.col(), grid.row()));
    // One selected index for each cell of the range, so the count is its width times its height;
    // for 3 by 2 cells that is 6.
    QCOMPARE(grid.selectionModel()->selectedIndexes().size(), qsizetype(range.width()) * range.height());
    QCOMPARE(grid.selectionModel()->currentIndex(), model.index(grid.row() - 1, grid.col()));

    // The grid forgets the source before the source goes.
    grid.setRowSource(nullptr);
}

void TestControls::shrinkingMovesCurrentWithEvent_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("endCol");
    QTest::addColumn<int>("endRow");

    // The current cell is (4, 3) in a grid of 6 columns and 5 rows; the rows
    // are set first, then the columns.
    QTest::newRow("rows cut below current") << 3 << 6 << QStringList{"select 4,2"} << 4 << 2;
    // The column alone changes; the row stays 3.
    QTest::newRow("columns cut left of current") << 5 << 3 << QStringList{"select 2,3"} << 2 << 3;
    // Rows and columns are set one after the other, so the current cell moves twice, one
    // coordinate at a time: (4, 3) to (4, 1) to (0, 1).
    QTest::newRow("both") << 2 << 1 << QStringList{"select 4,1", "select 0,1"} << 0 << 1;
    QTest::newRow("current still inside") << 4 << 5 << QStringList{} << 4 << 3;
}

void TestControls::shrinkingMovesCurrentWithEvent()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QStringList, events);
    QFETCH(int, endCol);
    QFETCH(int, endRow);

    StringGrid &grid = *w->grid;
    grid.moveTo(4, 3);
    grid.setCellText(4, 3, QStringLiteral("old"));
    w->focusGrid();
    w->refuseSelect = true; // the grid moves its current cell regardless
    // What the select-cell handler sees first, in the middle of the resize.
    QString seen;
    // Replaces the window's handler, so it writes the log itself. Only the first call takes the
    // snapshot and refuses the move; the end position checked below shows that the refusal has no
    // effect here.
    grid.onSelectCell = [&](int c, int r, bool &canSelect) {
        w->log << QStringLiteral("select %1,%2").arg(c).arg(r);
        if (!seen.isEmpty()) return;
        seen = QStringLiteral("size %1x%2 current %3,%4 old text '%5'")
                   .arg(grid.colCount())
                   .arg(grid.rowCount())
                   .arg(grid.col())
                   .arg(grid.row())
                   .arg(grid.cellText(4, 3));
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
        // The rows are set first. With fewer than 4 rows the current row 3 is cut and the first
        // event shows 6 columns and the new row count; otherwise it comes from the columns, with
        // the 5 rows unchanged.
        const QString size = rows < 4 ? QStringLiteral("size 6x%1").arg(rows) : QStringLiteral("size %1x5").arg(cols);
        QVERIFY2(seen.startsWith(size), qPrintable(seen));
    }
    // The view's own current index has to follow as well, with the header subtracted from the row.
    QCOMPARE(grid.selectionModel()->currentIndex(), grid.model()->index(endRow - 1, endCol));
}

// --- key events -------------------------------------------------------------

void TestControls::keyEventArguments_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const auto list = [](std::initializer_list<const char *> items) {
        QStringList out;
        for (const char *item : items)
            out << QString::fromLatin1(item);
        return out;
    };
    // Key down carries the code of the key, the same for a and A, while key press carries the
    // character typed: 65 is the key A, 97 the letter a.
    QTest::newRow("letter") << Qt::Key_A << 0 << "a" << list({"down 65", "press 97"});
    QTest::newRow("digit") << Qt::Key_5 << 0 << "5" << list({"down 53", "press 53"});
    // For punctuation the key code has nothing to do with the character: the comma key is 188, the
    // character 44.
    QTest::newRow("comma") << Qt::Key_Comma << 0 << "," << list({"down 188", "press 44"});
    QTest::newRow("period") << Qt::Key_Period << 0 << "." << list({"down 190", "press 46"});
    QTest::newRow("minus") << Qt::Key_Minus << 0 << "-" << list({"down 189", "press 45"});
    QTest::newRow("space") << Qt::Key_Space << 0 << " " << list({"down 32", "press 32"});
    QTest::newRow("backspace") << Qt::Key_Backspace << 0 << "\b" << list({"down 8", "press 8"});
    QTest::newRow("enter") << Qt::Key_Return << 0 << "\r" << list({"down 13", "press 13"});
    QTest::newRow("esc") << Qt::Key_Escape << 0 << "\x1b" << list({"down 27", "press 27"});
    // Ctrl with a letter gives the control character, which is the letter's code minus 64: V is
    // 86, so 22 is pressed, and A gives 1.
    QTest::newRow("ctrl+v") << Qt::Key_V << int(Qt::ControlModifier) << "v" << list({"down 86", "press 22"});
    QTest::newRow("ctrl+a") << Qt::Key_A << int(Qt::ControlModifier) << "a" << list({"down 65", "press 1"});
    QTest::newRow("alt+f4") << Qt::Key_F4 << int(Qt::AltModifier) << "" << list({"down 115"});
    QTest::newRow("alt+letter types nothing") << Qt::Key_P << int(Qt::AltModifier) << "p" << list({"down 80"});
    QTest::newRow("f2") << Qt::Key_F2 << 0 << "" << list({"down 113"});
    QTest::newRow("f12") << Qt::Key_F12 << 0 << "" << list({"down 123"});
    // Delete comes with a text of its own, but this must not become a key press. Otherwise it
    // would look like a typed character and open the editor.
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
    // The control character follows the Latin key in the same place: the key is 86 as for V, so
    // the press is 22 and not the Cyrillic letter.
    QTest::newRow("ctrl+cyrillic em is ctrl+v")
        << Qt::Key(0x41c) << int(Qt::ControlModifier) << "м" << list({"down 86", "press 22"});
    // The keypad digit has a key code different from the 55 of the main row, but types the same
    // character.
    QTest::newRow("keypad 7") << Qt::Key_7 << int(Qt::KeypadModifier) << "7" << list({"down 103", "press 55"});
}

void TestControls::keyEventArguments()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, mods);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    w->focusGrid();
    // A single press with exactly this key, text and modifiers (no separate
    // modifier press), as the platform would send it.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(mods), text);
    // sendEvent delivers at once, so the log is complete when it returns.
    QApplication::sendEvent(w->grid, &press);
    // Downs are collected first and presses after them, so this compares the arguments and the
    // number of events, not the order of a down and its press.
    QStringList keys = w->events(QStringLiteral("down"));
    keys += w->events(QStringLiteral("press"));
    QCOMPARE(keys, expected);
}

void TestControls::droppedKeyHasNoEffect_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("mods");
    // True when the key goes to the open in-cell editor, false when it goes to the grid with the
    // editor closed.
    QTest::addColumn<bool>("inEditor");

    QTest::newRow("down in grid") << Qt::Key_Down << 0 << false;
    QTest::newRow("tab in grid") << Qt::Key_Tab << 0 << false;
    QTest::newRow("f2 in grid") << Qt::Key_F2 << 0 << false;
    QTest::newRow("end in grid") << Qt::Key_End << 0 << false;
    QTest::newRow("delete in editor") << Qt::Key_Delete << 0 << true;
    QTest::newRow("left in editor") << Qt::Key_Left << 0 << true;
    QTest::newRow("home in editor") << Qt::Key_Home << 0 << true;
    QTest::newRow("shift+home in editor") << Qt::Key_Home << int(Qt::ShiftModifier) << true;
    QTest::newRow("up in editor") << Qt::Key_Up << 0 << true;
    QTest::newRow("page down in editor") << Qt::Key_PageDown << 0 << true;
}

void TestControls::droppedKeyHasNoEffect()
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
        // F2 opens the editor with the caret at the end, position 4. Two steps left put it at 2,
        // with text on both sides, so that Left, Home and Delete would each have a visible effect.
        GridWindow::key(Qt::Key_F2);
        QVERIFY(grid.isEditorOpen());
        GridWindow::key(Qt::Key_Left); // caret between 3 and 4
        GridWindow::key(Qt::Key_Left);
    }
    const int caret = inEditor ? grid.inplaceEditor()->cursorPosition() : -1;
    w->log.clear();
    // Installed after the editor is open, since it would have dropped F2 as well. 16 and 17 are
    // Shift and Ctrl, which keyClick presses separately when a modifier is given; any other key is
    // replaced by 252, a code on which the grid must not act.
    w->keyDownFilter = [](int &k) {
        if (k != 16 && k != 17) k = 252;
    };
    GridWindow::key(key, Qt::KeyboardModifiers(mods));
    QCOMPARE(grid.col(), 2);
    QCOMPARE(grid.row(), 2);
    QCOMPARE(grid.isEditorOpen(), inEditor);
    QCOMPARE(grid.cellText(2, 2), QStringLiteral("1234"));
    QCOMPARE(w->events(QStringLiteral("select")), QStringList{});
    if (inEditor) {
        QCOMPARE(grid.inplaceEditor()->text(), QStringLiteral("1234"));
        QCOMPARE(grid.inplaceEditor()->cursorPosition(), caret);
        // Shift+Home would leave the caret's text unchanged but select it, so the selection is
        // checked too.
        QVERIFY(!grid.inplaceEditor()->hasSelectedText());
    }
}

// --- editing ----------------------------------------------------------------

void TestControls::typedCharacterOpensEditorOverOldText()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.setCellText(1, 2, QStringLiteral("77"));
    grid.setCellText(1, 3, QStringLiteral("88"));
    grid.moveTo(1, 2);
    w->focusGrid();
    // The first character replaces the old 77 and opens the editor; the second goes to the editor
    // and is appended, which gives 56.
    GridWindow::type(QStringLiteral("5"));
    QVERIFY(grid.isEditorOpen());
    QCOMPARE(QApplication::focusWidget(), grid.inplaceEditor());
    QCOMPARE(grid.inplaceEditor()->text(), QStringLiteral("5"));
    QCOMPARE(grid.cellText(1, 2), QStringLiteral("5"));
    GridWindow::type(QStringLiteral("6"));
    QCOMPARE(grid.cellText(1, 2), QStringLiteral("56"));

    // Backspace in a closed cell empties it, as the whole old text is replaced.
    GridWindow::key(Qt::Key_Down);
    QVERIFY(!grid.isEditorOpen());
    // Backspace counts as a typed character here: it opens the editor with the old 88 gone, where
    // Delete would raise no key press.
    GridWindow::key(Qt::Key_Backspace);
    QVERIFY(grid.isEditorOpen());
    QCOMPARE(grid.cellText(1, 3), QString());

    // A swallowed character opens nothing.
    GridWindow::key(Qt::Key_Up);
    w->keyPressFilter = [](char32_t &k) { k = 0; };
    GridWindow::type(QStringLiteral("9"));
    QVERIFY(!grid.isEditorOpen());
    QCOMPARE(grid.cellText(1, 2), QStringLiteral("56"));
}

void TestControls::editorOpensOverTheOldText_data()
{
    QTest::addColumn<QString>("how");
    // The cell's text after a 3 is typed onto the old 12: 123 means it was appended at the caret,
    // 3 means it replaced a selection.
    QTest::addColumn<QString>("afterTyping");
    QTest::newRow("f2") << "f2"
                        << "123";
    // A click on the current cell selects the old text: typing replaces it.
    QTest::newRow("click on current cell") << "click"
                                           << "3";
    QTest::newRow("double click on another cell") << "double"
                                                  << "123";
    QTest::newRow("enter") << "enter"
                           << "123";
}

void TestControls::editorOpensOverTheOldText()
{
    QFETCH(QString, how);
    QFETCH(QString, afterTyping);
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.setCellText(3, 2, QStringLiteral("12"));
    // The double click has to land on a cell that is not current, so that case starts in column 0;
    // the others start in the cell itself.
    grid.moveTo(how == QLatin1String("double") ? 0 : 3, 2);
    w->focusGrid();
    if (how == QLatin1String("f2"))
        GridWindow::key(Qt::Key_F2);
    else if (how == QLatin1String("click"))
        w->click(3, 2);
    else if (how == QLatin1String("enter"))
        GridWindow::key(Qt::Key_Return);
    else
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.cellRect(3, 2).center());
    QVERIFY(grid.isEditorOpen());
    QCOMPARE(grid.col(), 3);
    QCOMPARE(grid.inplaceEditor()->text(), QStringLiteral("12"));
    QCOMPARE(grid.inplaceEditor()->hasSelectedText(), how == QLatin1String("click"));
    // The caret is at the end of the text in all four cases, with a selection too.
    QCOMPARE(grid.inplaceEditor()->cursorPosition(), 2);
    // The editor covers the cell exactly, in the same viewport coordinates as cellRect.
    QCOMPARE(grid.inplaceEditor()->geometry(), grid.cellRect(3, 2));
    GridWindow::type(QStringLiteral("3"));
    QCOMPARE(grid.cellText(3, 2), afterTyping);
}

void TestControls::cellFollowsEditorAfterEveryChange()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(2, 1);
    w->focusGrid();
    QStringList texts;
    // The cell is read after each character, so the list shows that it follows the editor without
    // waiting for the editor to close.
    for (const QChar ch : QStringLiteral("-12,5")) {
        GridWindow::type(QString(ch));
        texts << grid.cellText(2, 1);
    }
    GridWindow::key(Qt::Key_Backspace);
    texts << grid.cellText(2, 1);
    GridWindow::key(Qt::Key_Home);
    GridWindow::key(Qt::Key_Delete);
    texts << grid.cellText(2, 1);
    GridWindow::key(Qt::Key_End);
    // The caret now stands before the comma of "12,", so the 7 gives "127,".
    GridWindow::key(Qt::Key_Left);
    GridWindow::type(QStringLiteral("7"));
    texts << grid.cellText(2, 1);
    GridWindow::key(Qt::Key_Home, Qt::ShiftModifier); // "127" selected
    GridWindow::type(QStringLiteral("8"));
    texts << grid.cellText(2, 1);
    GridWindow::key(Qt::Key_Home);
    GridWindow::key(Qt::Key_End, Qt::ShiftModifier); // the whole "8," selected
    GridWindow::type(QStringLiteral("9"));
    texts << grid.cellText(2, 1);
    GridWindow::key(Qt::Key_End);
    // Selects the single remaining character, and Delete empties the cell. The empty text has to
    // reach the cell like any other.
    GridWindow::key(Qt::Key_Left, Qt::ShiftModifier);
    GridWindow::key(Qt::Key_Delete);
    texts << grid.cellText(2, 1);
    QCOMPARE(texts, (QStringList{"-", "-1", "-12", "-12,", "-12,5", "-12,", "12,", "127,", "8,", "9", ""}));
}

void TestControls::swallowedCharactersNeverReachCell()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    w->keyPressFilter = numberFilter;
    // Only 1, 2 and 3 pass the filter; the letters, the blank, the plus and the full stop are
    // dropped, both in the closed cell and in the open editor.
    GridWindow::type(QStringLiteral("1a2 b+3.x"));
    // Arrives at the filter as character 26 and is set to 0, so the editor undoes nothing. Return
    // and Esc below are 13 and 27 and go the same way.
    GridWindow::key(Qt::Key_Z, Qt::ControlModifier);
    GridWindow::key(Qt::Key_Return);
    GridWindow::key(Qt::Key_Escape);
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("123"));
    // Ctrl+letters reach the filter as control characters, and are swallowed.
    QVERIFY(w->log.contains(QStringLiteral("press 26")));
    // Characters that pass in a closed cell open the editor over the old text.
    GridWindow::key(Qt::Key_Down);
    grid.setCellText(1, 2, QStringLiteral("4"));
    GridWindow::type(QStringLiteral("q"));
    QVERIFY(!grid.isEditorOpen());
    // The minus opens the editor and replaces the 4, then the 8 is appended. The q before it was
    // swallowed, so it neither opened the editor nor touched the 4.
    GridWindow::type(QStringLiteral("-8"));
    QCOMPARE(grid.cellText(1, 2), QStringLiteral("-8"));
}

void TestControls::autoRepeatGoesThroughFilter()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    w->keyPressFilter = numberFilter;
    // The first 7 is a fresh press and the next two are repeats, as when a key is held down; the x
    // is sent as a repeat each time.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), i > 0);
        // The focus widget is asked for again each time, because the first 7 opens the editor and
        // the focus passes to it.
        QApplication::sendEvent(QApplication::focusWidget(), &repeat);
        QKeyEvent repeatX(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeatX);
    }
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("777"));
    // Three digits and three letters were offered to the handler: the repeats go through it one by
    // one, the swallowed ones included.
    QCOMPARE(w->events(QStringLiteral("press")).size(), 6);
}

void TestControls::clipboardNeverPastes_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("mods");
    QTest::newRow("ctrl+v") << Qt::Key_V << int(Qt::ControlModifier);
    QTest::newRow("shift+insert") << Qt::Key_Insert << int(Qt::ShiftModifier);
    QTest::newRow("ctrl+z") << Qt::Key_Z << int(Qt::ControlModifier);
    QTest::newRow("ctrl+shift+z") << Qt::Key_Z << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("ctrl+y") << Qt::Key_Y << int(Qt::ControlModifier);
    QTest::newRow("ctrl+x") << Qt::Key_X << int(Qt::ControlModifier);
    // Here the key really may change the text: it can delete the selected part, but must not copy
    // it to the clipboard.
    QTest::newRow("shift+delete") << Qt::Key_Delete << int(Qt::ShiftModifier);
    QTest::newRow("ctrl+a then type") << Qt::Key_A << int(Qt::ControlModifier);
}

// With no key filter at all, every key reaches the editor: still no text but
// typed characters gets into the cell.
void TestControls::clipboardNeverPastes()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, mods);

    // No test input contains a 9, so a 9 in the cell can only have come from the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("999"));
    StringGrid &grid = *w->grid;
    grid.onKeyPress = nullptr;
    grid.onKeyDown = nullptr;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    GridWindow::type(QStringLiteral("12"));
    // With part of the text selected, a cut would shorten the cell and a paste would replace the
    // 2, so either one shows.
    GridWindow::key(Qt::Key_Left, Qt::ShiftModifier); // "2" selected
    GridWindow::key(key, Qt::KeyboardModifiers(mods));
    const QString afterKey = grid.cellText(1, 1);
    // Shift+Delete may remove the selected 2 and leave 1; for all the other keys the text must
    // still be 12.
    QVERIFY2(afterKey == QStringLiteral("12") || (key == Qt::Key_Delete && afterKey == QStringLiteral("1")),
             qPrintable(afterKey));
    // A cut or copy that went through would have replaced the 999.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("999"));
    GridWindow::type(QStringLiteral("3"));
    QVERIFY(!grid.cellText(1, 1).contains(QStringLiteral("9")));
}

void TestControls::middleButtonNeverPastes()
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("999"));
    // Where the platform has a separate selection clipboard, the middle button pastes from that
    // one, so it is filled as well.
    if (clipboard->supportsSelection()) clipboard->setText(QStringLiteral("999"), QClipboard::Selection);
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    GridWindow::type(QStringLiteral("4"));
    QTest::mouseClick(grid.inplaceEditor(), Qt::MiddleButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("4"));
    // The context menu, dropping and input methods are further ways to bring text in without a key
    // press, and so around the key filter; each is switched off in the editor.
    QCOMPARE(grid.inplaceEditor()->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!grid.inplaceEditor()->acceptDrops());
    QVERIFY(!grid.inplaceEditor()->testAttribute(Qt::WA_InputMethodEnabled));
    // The commit text is sent straight to the editor, as an input method would do it, and must be
    // ignored.
    QInputMethodEvent im;
    im.setCommitString(QStringLiteral("999"));
    QApplication::sendEvent(grid.inplaceEditor(), &im);
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("4"));
}

void TestControls::navigationClosesEditor_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("endCol");
    QTest::addColumn<int>("endRow");
    QTest::newRow("down") << Qt::Key_Down << 0 << 2 << 3;
    QTest::newRow("up") << Qt::Key_Up << 0 << 2 << 1;
    QTest::newRow("page up") << Qt::Key_PageUp << 0 << 2 << 1;
    QTest::newRow("page down") << Qt::Key_PageDown << 0 << 2 << 4;
    QTest::newRow("tab") << Qt::Key_Tab << 0 << 3 << 2;
    QTest::newRow("shift+tab") << Qt::Key_Tab << int(Qt::ShiftModifier) << 1 << 2;
    QTest::newRow("ctrl+home") << Qt::Key_Home << int(Qt::ControlModifier) << 0 << 1;
}

void TestControls::navigationClosesEditor()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, mods);
    QFETCH(int, endCol);
    QFETCH(int, endRow);

    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(2, 2);
    w->focusGrid();
    GridWindow::type(QStringLiteral("42"));
    QVERIFY(grid.isEditorOpen());
    // Drops the events of the typing, so that the select event and the absence of an exit belong
    // to the key alone.
    w->log.clear();
    GridWindow::key(key, Qt::KeyboardModifiers(mods));
    QVERIFY(!grid.isEditorOpen());
    QCOMPARE(grid.col(), endCol);
    QCOMPARE(grid.row(), endRow);
    QCOMPARE(w->events(QStringLiteral("select")), QStringList{QStringLiteral("select %1,%2").arg(endCol).arg(endRow)});
    // The text was in the cell before the editor closed and moving away does not take it back.
    QCOMPARE(grid.cellText(2, 2), QStringLiteral("42"));
    QCOMPARE(QApplication::focusWidget(), &grid);
    // The focus did go from the editor to the grid, but both count as the grid, so no exit is
    // raised.
    QVERIFY(!w->log.contains(QStringLiteral("exit")));
}

void TestControls::editingOffClosesAndKeepsClosed()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    GridWindow::type(QStringLiteral("5"));
    QVERIFY(grid.isEditorOpen());
    grid.setEditing(false);
    QVERIFY(!grid.isEditorOpen());
    // While no editor is open, the pointer is null, so callers have to check isEditorOpen or the
    // pointer first.
    QCOMPARE(grid.inplaceEditor(), nullptr);
    QCOMPARE(QApplication::focusWidget(), &grid);
    // Each way of opening the editor is tried once with editing off: typing, F2, Enter, a click on
    // the current cell and a double click.
    GridWindow::type(QStringLiteral("6"));
    GridWindow::key(Qt::Key_F2);
    GridWindow::key(Qt::Key_Return);
    w->click(1, 1);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.cellRect(1, 1).center());
    QVERIFY(!grid.isEditorOpen());
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("5"));
    // The select-cell handler may switch editing on for the cell it selects.
    grid.onSelectCell = [&grid](int, int, bool &) { grid.setEditing(true); };
    // The handler runs before the grid decides about the editor, so this very click opens it
    // although editing was off when the button went down.
    w->click(1, 1);
    QVERIFY(grid.isEditorOpen());
}

void TestControls::programmaticWriteUpdatesOpenEditor()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    w->focusGrid();
    GridWindow::type(QStringLiteral("5"));
    // The program's write has to show in the editor too; otherwise the next key would write the
    // editor's old text back over the 0.
    grid.setCell(1, 1, "0");
    QCOMPARE(grid.inplaceEditor()->text(), QStringLiteral("0"));
    // A write to a neighbouring cell must leave the open editor alone.
    grid.setCellText(2, 1, QStringLiteral("other"));
    QCOMPARE(grid.inplaceEditor()->text(), QStringLiteral("0"));
}

// Enter and Esc in the open editor: the handlers see them, the editor keeps
// its text and stays open, and the key travels on to the window.
void TestControls::enterAndEscLeftToWindow()
{
    // Records the keys that neither the editor nor the grid accepted, as Qt passes an ignored key
    // on to the parent widget. The base class is not called, so the key ends here.
    struct Window : GridWindow {
        QStringList reached;
        void keyPressEvent(QKeyEvent *e) override { reached << QKeySequence(e->key()).toString(); }
    } win;
    QVERIFY(win.show());
    StringGrid &grid = *win.grid;
    grid.setEditing(true);
    grid.moveTo(1, 1);
    win.focusGrid();
    GridWindow::type(QStringLiteral("12"));
    win.log.clear();
    GridWindow::key(Qt::Key_Return);
    GridWindow::key(Qt::Key_Escape);
    // Each key appears once, although it travels from the editor up through the grid to the
    // window: the grid must not raise its events a second time on the way.
    QCOMPARE(win.log, (QStringList{"down 13", "press 13", "down 27", "press 27"}));
    QCOMPARE(win.reached, (QStringList{"Return", "Esc"}));
    QVERIFY(grid.isEditorOpen());
    QCOMPARE(grid.cellText(1, 1), QStringLiteral("12"));

    // The grid itself takes Enter only while editing is on.
    GridWindow::key(Qt::Key_Down);
    win.reached.clear();
    QVERIFY(grid.takesEnter());
    // Even when the handler swallows the character, the grid keeps Enter to itself while editing
    // is on, and the window does not see it. The editor then stays closed.
    win.keyPressFilter = [](char32_t &k) { k = 0; };
    GridWindow::key(Qt::Key_Return);
    QCOMPARE(win.reached, QStringList{});
    grid.setEditing(false);
    QVERIFY(!grid.takesEnter());
    GridWindow::key(Qt::Key_Return);
    GridWindow::key(Qt::Key_Escape);
    QCOMPARE(win.reached, (QStringList{"Return", "Esc"}));
}

// A window shortcut on Enter (the default button) fires instead of the key
// reaching the open editor or a grid without editing, never from a grid
// that takes Enter.
void TestControls::enterReachesDefaultShortcutOnlyWhenGridDoesNotTakeIt()
{
    StringGrid &grid = *w->grid;
    int pressed = 0;
    // Lives on the stack with the window as parent. It is destroyed at the end of the test, before
    // cleanup deletes the window, and takes itself off the parent's list of children.
    QShortcut shortcut(QKeySequence(Qt::Key_Return), w.get());
    connect(&shortcut, &QShortcut::activated, [&pressed] { ++pressed; });
    grid.setEditing(true);
    w->focusGrid();
    // Before a shortcut fires, Qt offers the key to the focus widget, which may claim it. A grid
    // with editing on does so, and the count stays 0.
    GridWindow::key(Qt::Key_Return); // opens the editor: the grid takes it
    QCOMPARE(pressed, 0);
    QVERIFY(grid.isEditorOpen());
    w->log.clear();
    // Now the editor has the focus and does not claim the key, so the shortcut gets it.
    GridWindow::key(Qt::Key_Return);
    QCOMPARE(pressed, 1);
    QCOMPARE(w->log, QStringList{}); // the default button took it before the grid
    grid.setEditing(false);
    GridWindow::key(Qt::Key_Return);
    QCOMPARE(pressed, 2);
    shortcut.setEnabled(false); // a disabled default button leaves Enter to the grid
    GridWindow::key(Qt::Key_Return);
    QCOMPARE(pressed, 2);
    QCOMPARE(w->log, (QStringList{"down 13", "press 13"}));
}

// --- focus ------------------------------------------------------------------

void TestControls::enterAndExitCountEditorAsPartOfGrid()
{
    StringGrid &grid = *w->grid;
    grid.setEditing(true);
    // The focus starts outside the grid, and what this change logs is cleared, so the first enter
    // below belongs to setFocus.
    w->other->setFocus();
    QCoreApplication::processEvents();
    w->log.clear();
    grid.setFocus();
    QCOMPARE(w->log, QStringList{QStringLiteral("enter")});
    GridWindow::type(QStringLiteral("1")); // focus passes to the editor
    QCOMPARE(QApplication::focusWidget(), grid.inplaceEditor());
    GridWindow::key(Qt::Key_Down); // and back to the grid
    QCOMPARE(QApplication::focusWidget(), &grid);
    GridWindow::type(QStringLiteral("2"));
    QTest::mouseClick(w->other, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), w->other);
    // The focus went from grid to editor, back, and to the editor again before it left for the
    // other control. That makes one enter and one exit, as the prefix "e" picks just these two.
    QCOMPARE(w->events(QStringLiteral("e")), (QStringList{"enter", "exit"}));
    QVERIFY(grid.isEditorOpen()); // losing the focus does not close the editor
    // The editor was left open, and clicking straight into it enters the grid again, without
    // passing through the grid's own viewport.
    QTest::mouseClick(grid.inplaceEditor(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), grid.inplaceEditor());
    QCOMPARE(w->events(QStringLiteral("e")), (QStringList{"enter", "exit", "enter"}));
}

void TestControls::clickIntoUnfocusedGridEntersBeforeSelect()
{
    w->other->setFocus();
    QCoreApplication::processEvents();
    w->log.clear();
    w->click(2, 3);
    // The order matters to handlers: the grid has been entered before it is told which cell was
    // selected.
    QCOMPARE(w->log, (QStringList{"enter", "select 2,3"}));
}

void TestControls::windowSwitchIsNoExit()
{
    w->focusGrid();
    // Taking a second window to the front makes the first lose its active state. The grid remains
    // its focus widget, so neither exit nor enter may be logged on the way there and back.
    QWidget popup;
    popup.resize(100, 100);
    popup.show();
    popup.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&popup));
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QCOMPARE(QApplication::focusWidget(), w->grid);
    QCOMPARE(w->log, QStringList{});
}

// --- guard ------------------------------------------------------------------

void TestControls::handlerErrorIsReportedAndGridGoesOn()
{
    // The title is the caption under which errors are reported, and so the part before the colon
    // in the recorded list.
    ui::setApplicationTitle(QStringLiteral("Title"));
    StringGrid &grid = *w->grid;
    grid.onSelectCell = [](int c, int, bool &) {
        if (c == 3) throw std::runtime_error("select failed");
    };
    grid.onKeyPress = [](char32_t &) { throw std::runtime_error("press failed"); };
    // Column 1 does not throw, so the start position reports no error.
    grid.moveTo(1, 1);
    w->focusGrid();
    w->click(3, 2);
    GridWindow::type(QStringLiteral("a"));
    QCOMPARE(errors, (QStringList{"Title: select failed", "Title: press failed"}));
    // The handler had left canSelect true when it threw, so the move counts as allowed and column
    // 3 is current.
    QCOMPARE(grid.col(), 3); // the move was allowed before the error
    // Still in column 3, so the handler throws again, and the move to row 3 takes place all the
    // same.
    GridWindow::key(Qt::Key_Down);
    QCOMPARE(grid.row(), 3);
}

// --- spin edit --------------------------------------------------------------

void TestControls::spinValueReadsTextOrMinimum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("number") << "42" << 42;
    // The range 1 to 100 applies when a value is set, not when the text is read.
    QTest::newRow("above the maximum is not clamped on read") << "250" << 250;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("leading blanks") << "  7" << 7;
    // A dollar sign marks hexadecimal, so $10 is 16.
    QTest::newRow("hexadecimal") << "$10" << 16;
    QTest::newRow("letters") << "abc" << 1;
    QTest::newRow("empty") << "" << 1;
    // Blanks are accepted before the number but not after it; the text then counts as no number
    // and the minimum is given.
    QTest::newRow("trailing blank") << "7 " << 1;
    // 2147483648 is one more than the largest 32-bit int, so the text gives the minimum 1 and no
    // wrapped negative number.
    QTest::newRow("beyond 32 bits") << "2147483648" << 1;
}

void TestControls::spinValueReadsTextOrMinimum()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    ui::SpinEdit spin;
    spin.setRange(1, 100);
    int changes = 0;
    spin.onChange = [&] { ++changes; };
    // setText stores the text as it is, valid or not, and raises onChange once. The same text
    // again raises nothing.
    spin.setText(text);
    QCOMPARE(spin.text(), text);
    QCOMPARE(spin.value(), value);
    QCOMPARE(changes, 1);
    spin.setText(text);
    QCOMPARE(changes, 1);
}

void TestControls::spinSetValueClampsAndRaisesOnlyOnChange()
{
    // With the range 2 to 101, 500 becomes 101 and -7 becomes 2. The second 4 and the second 101
    // leave the text as it was, so they raise no event.
    ui::SpinEdit spin;
    spin.setRange(2, 101);
    QStringList seen;
    spin.onChange = [&] { seen << spin.text(); };
    spin.setValue(4);
    spin.setValue(4);
    spin.setValue(500);
    spin.setValue(101);
    spin.setValue(-7);
    spin.setText(QStringLiteral("02"));
    // The comparison is made on the text and not on the number: "02" already reads as 2, but is
    // replaced by "2" and raises onChange.
    spin.setValue(2); // "02" shows 2, but the text changes
    QCOMPARE(seen, (QStringList{"4", "101", "2", "02", "2"}));
}

// A handler that corrects the value writes it back: the write raises the
// handler again, nested, before it returns.
void TestControls::spinNestedCorrectionInsideSetValue()
{
    ui::SpinEdit spin;
    spin.setRange(1, 100);
    // Set before the handler is attached, so this change is not in the trace.
    spin.setValue(3);
    QStringList trace;
    int depth = 0;
    spin.onChange = [&] {
        ++depth;
        const int v = spin.value();
        trace << QStringLiteral("in %1 depth %2").arg(v).arg(depth);
        // Ends the recursion: the nested call sees 5, which is not above 5, and writes nothing
        // more.
        if (v > 5) spin.setValue(5);
        trace << QStringLiteral("out %1 depth %2").arg(spin.value()).arg(depth);
        --depth;
    };
    spin.setValue(9);
    // The 9 is seen at depth 1, its correction to 5 runs completely at depth 2, and when the outer
    // handler goes on, value already reads 5.
    QCOMPARE(trace, (QStringList{"in 9 depth 1", "in 5 depth 2", "out 5 depth 2", "out 5 depth 1"}));
    QCOMPARE(spin.text(), QStringLiteral("5"));
}

void TestControls::spinKeysStepByOne()
{
    auto *spin = new ui::SpinEdit(w.get());
    // A short range, so that both ends are reached: from 2 up to 3, then held, and down to 1, then
    // held.
    spin->setRange(1, 3);
    spin->setValue(2);
    // A child added to a window that is already visible stays hidden until it is shown, and a
    // hidden widget cannot take the focus.
    spin->show();
    spin->setFocus();
    QStringList seen;
    spin->onChange = [&] { seen << spin->text(); };
    GridWindow::key(Qt::Key_Up);
    GridWindow::key(Qt::Key_Up); // held at the maximum: no change
    // The page key moves by one like an arrow key, from 3 to 2, not by a larger step.
    GridWindow::key(Qt::Key_PageDown);
    GridWindow::key(Qt::Key_Down);
    GridWindow::key(Qt::Key_Down);
    GridWindow::key(Qt::Key_Down);
    QCOMPARE(seen, (QStringList{"3", "2", "1"}));
    // 120 is one notch of the wheel upwards. It would raise the value from 1 to 2 if the spin edit
    // reacted to it.
    QWheelEvent wheel(QPointF(5, 5), spin->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(spin, &wheel);
    QCOMPARE(spin->value(), 1);
}

void TestControls::spinArrowsStep()
{
    auto *spin = new ui::SpinEdit(w.get());
    spin->setRange(1, 100);
    spin->setValue(10);
    // A fixed size, because the arrows' rectangles are worked out from the widget's geometry.
    spin->resize(60, 24);
    spin->show();
    const QRect up = drive::spinArrowRect(spin, true);
    const QRect down = drive::spinArrowRect(spin, false);
    // An empty rectangle would send the clicks to a meaningless point, so this is checked first.
    QVERIFY(up.isValid() && down.isValid());
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, up.center());
    QCOMPARE(spin->value(), 11);
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, down.center());
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, down.center());
    QCOMPARE(spin->value(), 9);
}

void TestControls::spinIgnoresTypingAndPaste()
{
    QApplication::clipboard()->setText(QStringLiteral("77"));
    auto *spin = new ui::SpinEdit(w.get());
    spin->setRange(1, 100);
    spin->setValue(12);
    spin->show();
    spin->setFocus();
    int changes = 0;
    spin->onChange = [&] { ++changes; };
    // Typing, deleting, pasting and cutting are each tried with the focus in the field. The keys
    // that step the value are left out, as they are meant to work.
    GridWindow::type(QStringLiteral("5a"));
    GridWindow::key(Qt::Key_Backspace);
    GridWindow::key(Qt::Key_Delete);
    GridWindow::key(Qt::Key_Home);
    GridWindow::key(Qt::Key_Delete);
    GridWindow::key(Qt::Key_V, Qt::ControlModifier);
    GridWindow::key(Qt::Key_Insert, Qt::ShiftModifier);
    GridWindow::key(Qt::Key_X, Qt::ControlModifier);
    w->other->setFocus(); // leaving the field does not reinterpret it either
    // The raw text is compared, not the value, so that a change such as a leading zero would show
    // as well.
    QCOMPARE(spin->text(), QStringLiteral("12"));
    QCOMPARE(changes, 0);
}

void TestControls::spinReadOnlyBeepsAndKeepsValue()
{
    int beeps = 0;
    ui::setBeepRecorder([&beeps] { ++beeps; });
    auto *spin = new ui::SpinEdit(w.get());
    spin->setRange(1, 100);
    spin->setValue(50);
    spin->resize(60, 24);
    spin->show();
    spin->setFocus();
    int changes = 0;
    spin->onChange = [&] { ++changes; };
    spin->setReadOnlyMode(true);
    GridWindow::key(Qt::Key_Up);
    GridWindow::key(Qt::Key_Down);
    // Calls the step directly, without a key, and must beep and refuse just the same.
    spin->stepBy(1);
    // The arrows stay active: a click on one beeps too.
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, drive::spinArrowRect(spin, true).center());
    // Up, Down, the direct step and the click on the arrow: one beep each.
    QCOMPARE(beeps, 4);
    QCOMPARE(spin->value(), 50);
    QCOMPARE(changes, 0);
    spin->setReadOnlyMode(false);
    GridWindow::key(Qt::Key_Up);
    QCOMPARE(spin->value(), 51);
    QCOMPARE(beeps, 4);
    // The program still writes a read-only field.
    spin->setReadOnlyMode(true);
    spin->setValue(7);
    QCOMPARE(spin->value(), 7);
    // One change from the step to 51 and one from the write of 7. The refused steps raised none.
    QCOMPARE(changes, 2);
}

// --- buttons and pictures ---------------------------------------------------

void TestControls::buttonAccessKey_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::newRow("first letter") << "&Розрахувати"
                                  << "Р";
    // The letter comes back in the case in which the caption has it, here a small one.
    QTest::newRow("inner letter") << "Про &програму..."
                                  << "п";
    QTest::newRow("none") << "Стоп"
                          << "";
    // A doubled ampersand stands for a literal one in the caption and names no key.
    QTest::newRow("escaped ampersand") << "A && B"
                                       << "";
    // The search has to skip the pair as a whole. Taking its second half as a marker would give
    // the blank after it instead of B.
    QTest::newRow("after escaped ampersand") << "A && &B"
                                             << "B";
}

void TestControls::buttonAccessKey()
{
    QFETCH(QString, caption);
    QFETCH(QString, key);
    ui::BitmapButton button(caption);
    const QChar found = button.accessKey();
    QCOMPARE(found.isNull() ? QString() : QString(found), key);
}

void TestControls::buttonDrawsGlyphForItsState()
{
    // Plain coloured squares as glyphs, so that one pixel tells which picture was drawn and where
    // it ends.
    QImage red(18, 18, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(18, 18, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    ui::BitmapButton button(QStringLiteral("&OK"));
    button.setGlyph(QPixmap::fromImage(red), QPixmap::fromImage(blue));
    button.setSpacing(10);
    QCOMPARE(button.spacing(), 10);
    button.resize(121, 25);
    const int textWidth = button.fontMetrics().horizontalAdvance(QStringLiteral("OK"));
    // Glyph, gap and caption are centred as one block. If the caption were 17 pixels wide, the
    // block would take 45 of the 121 pixels and the glyph would start at 38 and end at 55.
    const int glyphLeft = (121 - (18 + 10 + textWidth)) / 2;

    const QImage enabled = button.grab().toImage();
    QCOMPARE(QColor(enabled.pixel(glyphLeft, 12)), QColor(Qt::red));
    QCOMPARE(QColor(enabled.pixel(glyphLeft + 17, 12)), QColor(Qt::red));
    QVERIFY(QColor(enabled.pixel(glyphLeft - 1, 12)) != QColor(Qt::red));
    QVERIFY(QColor(enabled.pixel(glyphLeft + 18, 12)) != QColor(Qt::red));
    button.setEnabled(false);
    const QImage disabled = button.grab().toImage();
    QCOMPARE(QColor(disabled.pixel(glyphLeft + 8, 12)), QColor(Qt::blue));
    // sizeHint is virtual, so the call through the base class still asks the bitmap button, whose
    // hint has to leave room for glyph, gap and caption.
    QVERIFY(static_cast<QPushButton &>(button).sizeHint().width() >= 18 + 10 + textWidth);
}

void TestControls::glyphsUseSixteenColours()
{
    // The colours as red, green and blue without alpha, which is why the pixels below are masked
    // with 0xffffff before the lookup.
    const QList<QRgb> palette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
                                 0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
    const auto check = [&](const QPixmap &pixmap, int size, const char *name) {
        QCOMPARE(pixmap.size(), QSize(size, size));
        const QImage image = pixmap.toImage();
        int ink = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb px = image.pixel(x, y);
                // Transparent pixels may hold any colour value, so they are left out. What is
                // drawn must be fully opaque: a smoothed edge would bring in half-transparent or
                // mixed colours.
                if (qAlpha(px) == 0) continue;
                QVERIFY2(qAlpha(px) == 255 && palette.contains(px & 0xffffff), name);
                ++ink;
            }
        // Catches an empty or nearly empty picture: an 18-pixel glyph needs at least 19 drawn
        // pixels.
        QVERIFY2(ink > size, name);
    };
    const std::pair<const char *, ui::glyphs::Pair> pairs[] = {{"calculate", ui::glyphs::calculate()},
                                                               {"pause", ui::glyphs::pause()},
                                                               {"stop", ui::glyphs::stop()},
                                                               {"new", ui::glyphs::newRun()},
                                                               {"about", ui::glyphs::about()},
                                                               {"exit", ui::glyphs::exit()},
                                                               {"ok", ui::glyphs::ok()}};
    for (const auto &[name, pair] : pairs) {
        check(pair.enabled, 18, name);
        check(pair.disabled, 18, name);
        // The disabled look is grey and white only.
        const QImage disabled = pair.disabled.toImage();
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) {
                const QRgb px = disabled.pixel(x, y);
                QVERIFY2(qAlpha(px) == 0 || (px & 0xffffff) == 0x808080 || (px & 0xffffff) == 0xffffff, name);
            }
        // Guards against a glyph that is itself grey and white and is used unchanged for the
        // disabled state.
        QVERIFY2(pair.enabled.toImage() != pair.disabled.toImage(), name);
    }
    check(ui::glyphs::programIcon(), 32, "icon");
}

// --- message boxes ----------------------------------------------------------

void TestControls::messageBoxShowsTextTitleIcon_data()
{
    QTest::addColumn<ui::MsgKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::newRow("error") << ui::MsgKind::Error << "Error" << QMessageBox::Critical;
    QTest::newRow("warning") << ui::MsgKind::Warning << "Warning" << QMessageBox::Warning;
    QTest::newRow("information") << ui::MsgKind::Information << "Information" << QMessageBox::Information;
}

void TestControls::messageBoxShowsTextTitleIcon()
{
    QFETCH(ui::MsgKind, kind);
    QFETCH(QString, title);
    QFETCH(QMessageBox::Icon, icon);

    // The watcher copies what it sees into these variables and the checks follow after the call.
    // By then the box is closed, and a check failing inside the watcher's function would not end
    // the test.
    QString seenTitle, seenText, seenButton, labelText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int buttons = 0;
    bool found = false, modal = false;
    // Set up before MessageDlg is called, since that call returns only once the box has been
    // closed.
    BoxWatcher watcher([&](QMessageBox *box) {
        found = true;
        modal = QApplication::activeModalWidget() == box;
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        buttons = int(box->buttons().size());
        seenButton = box->buttons().value(0)->text();
        // Looks up the label inside QMessageBox by its object name, to compare the text actually
        // displayed with the one the box reports.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) labelText = label->text();
    });
    ui::MessageDlg(QStringLiteral("First line\r   indented\rlast"), kind);
    // Stays false if no box came up, in which case the comparisons below would only see the
    // starting values.
    QVERIFY(found);
    QVERIFY(modal);
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(buttons, 1);
    QCOMPARE(seenButton, QStringLiteral("OK"));
    // Each carriage return is a line break, the leading blanks stay.
    QCOMPARE(seenText, QStringLiteral("First line\n   indented\nlast"));
    QCOMPARE(labelText, seenText);
}

void TestControls::recordersReplaceBoxAndBeep()
{
    QStringList seen;
    ui::setMessageRecorder(
        [&](const QString &text, ui::MsgKind kind) { seen << QStringLiteral("%1 %2").arg(int(kind)).arg(text); });
    int beeps = 0;
    ui::setBeepRecorder([&] { ++beeps; });
    ui::MessageDlg(QStringLiteral("a\rb"), ui::MsgKind::Warning);
    ui::Beep();
    // The recorder gets the text as the caller passed it, with the carriage return in it; the
    // change into line breaks belongs to the real box. The 1 is the numeric value of
    // MsgKind::Warning.
    QCOMPARE(seen, QStringList{QStringLiteral("1 a\rb")});
    QCOMPARE(beeps, 1);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestControls::reportErrorUsesApplicationTitle()
{
    ui::setApplicationTitle(QStringLiteral("Розв'язок виробничої задачі"));
    ui::reportError(std::runtime_error("Overflow"));
    // The recorder from init is still in place here, so the error becomes a list entry and no box
    // opens.
    QCOMPARE(errors, QStringList{QStringLiteral("Розв'язок виробничої задачі: Overflow")});

    // The real box: critical icon, one OK, captioned with the title.
    ui::setErrorRecorder(nullptr);
    // Without a recorder the error opens a real modal box, so a watcher has to be ready to read
    // and close it.
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int buttons = 0;
    BoxWatcher watcher([&](QMessageBox *box) {
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        buttons = int(box->buttons().size());
    });
    // guarded catches the exception and reports it in the box. If it let the exception through,
    // the test would end here and not reach the comparisons.
    ui::guarded([] { throw std::range_error("Range check error"); });
    QCOMPARE(seenTitle, QStringLiteral("Розв'язок виробничої задачі"));
    QCOMPARE(seenText, QStringLiteral("Range check error"));
    QCOMPARE(seenIcon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
}

// Supplies main with a QApplication and runs the private slots of the class as tests.
QTEST_MAIN(TestControls)
#include "test_controls.moc"
