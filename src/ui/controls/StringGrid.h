#pragma once
// A string grid in the manner the table editor and the step log expect:
// cells by (column, row), one fixed header row 0 (shown as the horizontal
// header, so it can never become the current cell), ordinary cells in every
// column, a current cell, an in-cell editing switch (goEditing) and the
// events select cell, key down, key press, enter and exit.
//
// The in-cell editor passes every key to the grid's handlers first (key down
// with a Windows virtual-key code, then key press with the typed character)
// and keeps the current cell's text equal to what is typed, after every change.
//
// Enter: the grid takes Enter only while its editing switch is on and its
// editor is closed (takesEnter()). Otherwise it leaves Enter to the window: it
// does not claim the key against window shortcuts (a QShortcut on Return for
// the default button fires first, and the grid never sees the key), and when
// the key does reach the grid or the open editor, the handlers run and the
// event is ignored, so it travels on to the parent widgets. Esc is treated
// the same way (the grid never takes it).
//
// Range selection: a drag, Shift+click and Shift with a moving key stretch a
// rectangle from the current cell (the anchor, which stays current) to
// another cell; a click or a move without Shift shrinks it back to the
// current cell. Stretching it raises no select-cell event. An open editor
// edits one cell: it closes when the range grows, and opening it shrinks the
// range to the current cell.
#include <QElapsedTimer>
#include <QTableView>
#include <functional>
#include <utility>
#include <vector>

#include "editor/GridAccess.h"
#include "ui/controls/GridRowSource.h"

class QLineEdit;

namespace ui {

class StringGridModel;
class GridEditor;
class GridHeader;

class StringGrid : public QTableView, public editor::GridAccess {
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);
    ~StringGrid() override;

    // editor::GridAccess (texts in UTF-8)
    std::string cell(int col, int row) const override;
    void setCell(int col, int row, std::string_view text) override;
    int rowCount() const override;
    void setRowCount(int rows) override; // at least 2: the header row and one more
    int colCount() const override;
    void setColCount(int cols) override; // at least 1
    void setColWidth(int col, int width) override;
    int col() const override;
    int row() const override;
    bool editing() const override;
    void setEditing(bool on) override; // off until the window switches it on

    // Shows the rows of `source` under the header row, read-only, until
    // setRowCount() or setRowSource(nullptr) gives the grid its own texts
    // back (empty). The source outlives its use here.
    void setRowSource(GridRowSource *source);
    GridRowSource *rowSource() const;
    // The source has changed: the grid shows it when the event loop next
    // runs, as it would paint anyway (rowCount() follows then too).
    void rowSourceChanged();
    // Scrolls rows first..last (grid rows) into view once the source's rows
    // are shown, the first kept in view when they do not all fit; the
    // columns in view stay.
    void revealRows(int first, int last);

    // Cells outside the grid read as empty; writes to them are ignored.
    QString cellText(int col, int row) const;
    void setCellText(int col, int row, const QString &text);
    void clearRow(int row);
    int colWidth(int col) const;
    void setDefaultColWidth(int width);   // 64 unless set; resizes every column
    void setDefaultRowHeight(int height); // 20 unless set, the header row too
    int defaultRowHeight() const;

    // Makes (col, row) current as a user's move would: raises onSelectCell
    // first, even when (col, row) is already current. Cells outside the grid
    // and the header row are ignored.
    void moveTo(int col, int row);

    // The in-cell editor, or nullptr while it is closed.
    QLineEdit *inplaceEditor() const;
    bool isEditorOpen() const;
    void closeEditor();

    // The grid itself takes Enter: its editing switch is on and its editor
    // closed. Otherwise Enter belongs to the window (its default button).
    bool takesEnter() const;

    // The cell's rectangle in the grid's viewport (empty for the header row).
    QRect cellRect(int col, int row) const;

    // The selected range in grid coordinates: x = column, y = row, bounds
    // inclusive (left() .. right(), top() .. bottom()). It always holds the
    // current cell, never the header row; with no range it is the current
    // cell alone.
    QRect selectedRange() const;

signals:
    void selectionRangeChanged();

public:
    // Events. Each runs under the application's error guard.
    // Before the current cell moves to (col, row); every move is raised, a
    // click on the current cell included. canSelect = false refuses the move
    // (except when a smaller row or column count forces the current cell
    // into range).
    std::function<void(int col, int row, bool &canSelect)> onSelectCell;
    // key: Windows virtual-key code; replacing it with another code (0 or 252,
    // VK_NONAME) makes the grid and its editor ignore the key. The characters
    // the key types still go to onKeyPress, as on Windows.
    std::function<void(int &key, Qt::KeyboardModifiers shift)> onKeyDown;
    // key: the typed character (8 backspace, 13 Enter, 27 Esc, 1..26 Ctrl+letter);
    // replacing it with 0 swallows it.
    std::function<void(char32_t &key)> onKeyPress;
    std::function<void()> onEnter;
    std::function<void()> onExit;
    // A double click on a cell, once it is the current cell.
    std::function<void(int col, int row)> onDblClick;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void updateEditorGeometries() override;
    void updateGeometries() override;

private:
    friend class GridEditor;

    // Key handling shared by the grid and its editor.
    // Whether the grid takes `e` before the widget's own handling: it answers
    // shortcut overrides, and Tab moves from cell to cell.
    bool takeKeyEvent(QEvent *e, bool inEditor);
    void handleKey(QKeyEvent *event, bool inEditor);
    bool keyAction(int key, Qt::KeyboardModifiers mods, bool inEditor);
    void typeCharacter(char32_t ch);
    bool claimsShortcut(const QKeyEvent &event, bool inEditor) const;
    void keyMove(int col, int row);
    int pageRows() const;

    void showEditor(bool selectAll);
    void placeEditor();
    void focusMoved();
    bool focusInside() const;
    void syncSelection();
    void setCurrentCell(int col, int row);
    // Moves the range's far corner (clamped into the grid, below the header).
    void setRangeEnd(int col, int row);
    void dragRangeTo(QPoint viewportPos);
    void changeSize(bool currentFallsOutside, const std::function<void()> &apply);
    void forceCurrentIntoRange();
    bool inRange(int col, int row) const;

    void raiseSelectCell(int col, int row, bool &canSelect);
    void showSourceRows();
    // The spans of the source's rows in view (and its wide row): a log of
    // a hundred thousand rows keeps only a screen's worth.
    void spanRowsInView();
    // Readers see a changed source at once, not only at the next event loop.
    void catchUp() const;

    StringGridModel *model_;
    GridHeader *header_;
    GridEditor *editor_ = nullptr;
    int curCol_ = 0;
    int curRow_ = 1;
    // The range's corner opposite the current cell.
    int endCol_ = 0;
    int endRow_ = 1;
    QRect announcedRange_{0, 1, 1, 1};
    bool dragging_ = false;
    bool editing_ = false;
    bool editorOpen_ = false;
    bool inside_ = false;
    bool dying_ = false;
    bool writingEditor_ = false;
    static constexpr qint64 SourceIntervalMs = 100;
    bool sourceQueued_ = false;
    QElapsedTimer sourceShown_;
    int wideRow_ = 0;
    int revealFirst_ = 0, revealLast_ = 0;   // rows to scroll into view (0: none)
    std::vector<std::pair<int, int>> spans_; // (grid row, first column) as set
    const QKeyEvent *passingKey_ = nullptr;
};

} // namespace ui
