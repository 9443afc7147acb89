#include "ui/controls/StringGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "ui/controls/CellDelegate.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/GridEditor.h"
#include "ui/controls/KeyCodes.h"
#include "ui/controls/StringGridModel.h"

namespace ui {

// ---------------------------------------------------------------------------
// The header row: exactly one row high, like the grid's other rows.
class GridHeader final : public QHeaderView {
public:
    explicit GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}
    QSize sizeHint() const override { return QSize(length(), rowHeight); }
    int rowHeight = 20;
};

// A scroll bar that repaints only when what it shows changed: the view sets
// its steps again at every change of the rows, mostly to the same values.
class GridScrollBar final : public QScrollBar {
public:
    GridScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
    {
        setAutoFillBackground(true);
    }

protected:
    void sliderChange(SliderChange change) override
    {
        if (change == SliderStepsChange && shownStep_ == pageStep()) return; // the handle keeps its length
        shownStep_ = pageStep();
        QScrollBar::sliderChange(change);
    }

private:
    int shownStep_ = -1;
};

StringGrid::StringGrid(QWidget *parent)
    : QTableView(parent), model_(new StringGridModel(this)), header_(new GridHeader(this))
{
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setDragEnabled(false);
    setAcceptDrops(false);
    setAutoScroll(false);
    setTabKeyNavigation(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // A text wider than its cell ends in «…»: cut at the edge, -4,3E-19
    // would read as -4,3. The tooltip has the whole text (CellDelegate).
    setTextElideMode(Qt::ElideRight);
    setWordWrap(false);
    setShowGrid(true);
    setCornerButtonEnabled(false);

    // The grid and its scroll bars fill their own ground (the colour their
    // parent would show there), so a scroll bar's or the frame's repaint as
    // rows come in does not repaint the whole window beneath them.
    setAutoFillBackground(true);
    setVerticalScrollBar(new GridScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new GridScrollBar(Qt::Horizontal, this));
    QHeaderView *rows = verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(20);

    header_->setMinimumSectionSize(1);
    header_->setDefaultSectionSize(64);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setSectionsClickable(false);
    header_->setSectionsMovable(false);
    header_->setHighlightSections(false);
    header_->setStretchLastSection(false);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header_->setFocusPolicy(Qt::NoFocus);
    connect(header_, &QHeaderView::sectionResized, this, [this] { placeEditor(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { spanRowsInView(); });

    syncSelection();
}

StringGrid::~StringGrid()
{
    // No handler may run from the focus events of a grid being torn down.
    dying_ = true;
    delete editor_;
    editor_ = nullptr;
}

// --- texts -----------------------------------------------------------------

QString StringGrid::cellText(int col, int row) const
{
    catchUp();
    return model_->text(col, row);
}

void StringGrid::setCellText(int col, int row, const QString &text)
{
    if (model_->setText(col, row, text) && editorOpen_ && col == curCol_ && row == curRow_) {
        QScopedValueRollback guard(writingEditor_, true);
        editor_->setText(text);
    }
}

std::string StringGrid::cell(int col, int row) const
{
    catchUp();
    return model_->text(col, row).toStdString();
}

void StringGrid::setCell(int col, int row, std::string_view text)
{
    if (model_->setText(col, row, text) && editorOpen_ && col == curCol_ && row == curRow_) {
        QScopedValueRollback guard(writingEditor_, true);
        editor_->setText(model_->text(col, row));
    }
}

void StringGrid::clearRow(int row)
{
    for (int c = 0; c < model_->gridCols(); ++c)
        setCellText(c, row, QString());
}

// --- size ------------------------------------------------------------------

int StringGrid::rowCount() const
{
    catchUp();
    return model_->gridRows();
}
int StringGrid::colCount() const { return model_->gridCols(); }

bool StringGrid::inRange(int col, int row) const
{
    return col >= 0 && col < model_->gridCols() && row >= 1 && row < model_->gridRows();
}

void StringGrid::setRowSource(GridRowSource *source)
{
    if (source == model_->source()) return;
    closeEditor();
    clearSpans();
    wideRow_ = 0;
    spans_.clear();
    model_->setSource(source);
    // The view starts afresh: the range shrinks to the current cell.
    if (inRange(curCol_, curRow_))
        setCurrentCell(curCol_, curRow_);
    else
        forceCurrentIntoRange();
    if (source) rowSourceChanged();
}

GridRowSource *StringGrid::rowSource() const { return model_->source(); }

void StringGrid::rowSourceChanged()
{
    if (sourceQueued_ || !model_->source()) return;
    sourceQueued_ = true;
    // A source that changes on every pass of a search is shown at most
    // every SourceInterval ms: a repaint a pass would cost the search more
    // than the pass itself, and the eye sees no difference.
    const qint64 since = sourceShown_.isValid() ? sourceShown_.elapsed() : SourceIntervalMs;
    QTimer::singleShot(int(std::max<qint64>(0, SourceIntervalMs - since)), this,
                       [this] { guarded([this] { showSourceRows(); }); });
}

void StringGrid::catchUp() const
{
    if (sourceQueued_) const_cast<StringGrid *>(this)->showSourceRows();
}

void StringGrid::showSourceRows()
{
    if (!sourceQueued_) return;
    sourceQueued_ = false;
    sourceShown_.start();
    if (!model_->source()) return;
    model_->syncSource([this](int rows) { changeSize(curRow_ >= rows, [&] { model_->setSourceRows(rows - 1); }); });
    spanRowsInView();
    if (revealFirst_ > 0) {
        const int col = std::max(columnAt(0), 0);
        const int last = std::min(revealLast_, model_->gridRows() - 1);
        const int first = std::min(revealFirst_, last);
        revealFirst_ = revealLast_ = 0;
        if (first >= 1) {
            updateGeometries(); // the scroll bar's range takes the new rows first
            scrollTo(model_->index(last - 1, col));
            scrollTo(model_->index(first - 1, col));
        }
    }
}

void StringGrid::revealRows(int first, int last)
{
    revealFirst_ = first;
    revealLast_ = last;
    if (!sourceQueued_) rowSourceChanged();
}

void StringGrid::spanRowsInView()
{
    GridRowSource *source = model_->source();
    if (!source) return;
    const int cols = model_->gridCols();
    std::vector<std::pair<int, int>> wanted{{0, cols}}; // the spans' width is part of what was set
    const int wide = source->wideRow();
    if (wide > 0 && wide < model_->gridRows()) wanted.emplace_back(wide, 0);
    const int top = rowAt(0);
    if (top >= 0) {
        int bottom = rowAt(viewport()->height() - 1);
        if (bottom < 0) bottom = model_->gridRows() - 2;
        for (int r = top + 1; r <= bottom + 1; ++r) {
            if (r == wide) continue;
            const int from = source->spanFrom(r);
            if (from >= 0 && from < cols - 1) wanted.emplace_back(r, from);
        }
    }
    if (wanted == spans_ && wide == wideRow_) return;
    clearSpans();
    wideRow_ = wide;
    spans_ = wanted;
    for (const auto &[row, from] : spans_)
        if (row > 0) setSpan(row - 1, from, 1, cols - from);
}

void StringGrid::setRowCount(int rows)
{
    if (model_->source()) setRowSource(nullptr);
    rows = std::max(rows, 2);
    if (rows != model_->gridRows()) changeSize(curRow_ >= rows, [&] { model_->setRows(rows); });
}

void StringGrid::setColCount(int cols)
{
    cols = std::max(cols, 1);
    if (cols != model_->gridCols()) changeSize(curCol_ >= cols, [&] { model_->setCols(cols); });
}

void StringGrid::changeSize(bool currentFallsOutside, const std::function<void()> &apply)
{
    if (currentFallsOutside) closeEditor();
    apply();
    endCol_ = std::min(endCol_, model_->gridCols() - 1);
    endRow_ = std::min(endRow_, model_->gridRows() - 1);
    if (currentFallsOutside)
        forceCurrentIntoRange();
    else
        syncSelection();
}

// The texts outside are gone by now; the select-cell event sees the new
// size and the old current cell, and cannot refuse the move.
void StringGrid::forceCurrentIntoRange()
{
    int col = std::min(curCol_, model_->gridCols() - 1);
    int row = std::min(curRow_, model_->gridRows() - 1);
    bool canSelect = true;
    QPointer<StringGrid> self(this);
    raiseSelectCell(col, row, canSelect);
    if (!self) return;
    // The handler may have resized the grid again.
    col = std::min(col, model_->gridCols() - 1);
    row = std::min(row, model_->gridRows() - 1);
    setCurrentCell(col, row);
}

void StringGrid::setColWidth(int col, int width)
{
    if (col >= 0 && col < model_->gridCols()) header_->resizeSection(col, std::max(width, 0));
}

int StringGrid::colWidth(int col) const { return header_->sectionSize(col); }

void StringGrid::setDefaultColWidth(int width) { header_->setDefaultSectionSize(std::max(width, 1)); }

void StringGrid::setDefaultRowHeight(int height)
{
    height = std::max(height, 1);
    verticalHeader()->setDefaultSectionSize(height);
    header_->rowHeight = height;
    updateGeometries();
}

int StringGrid::defaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

QRect StringGrid::cellRect(int col, int row) const
{
    catchUp();
    if (!inRange(col, row)) return {};
    return visualRect(model_->index(row - 1, col));
}

// --- current cell ----------------------------------------------------------

int StringGrid::col() const { return curCol_; }
int StringGrid::row() const { return curRow_; }

QRect StringGrid::selectedRange() const
{
    return QRect(QPoint(std::min(curCol_, endCol_), std::min(curRow_, endRow_)),
                 QPoint(std::max(curCol_, endCol_), std::max(curRow_, endRow_)));
}

// The view draws what its selection model holds: the range, with the
// current cell as the model's current index.
void StringGrid::syncSelection()
{
    if (!inRange(curCol_, curRow_)) return;
    const QModelIndex index = model_->index(curRow_ - 1, curCol_);
    const QRect r = selectedRange();
    const QItemSelection range(model_->index(r.top() - 1, r.left()), model_->index(r.bottom() - 1, r.right()));
    QItemSelectionModel *selection = selectionModel();
    if (selection->currentIndex() != index) selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (selection->selection() != range) selection->select(range, QItemSelectionModel::ClearAndSelect);
    if (r != announcedRange_) {
        announcedRange_ = r;
        emit selectionRangeChanged();
    }
}

void StringGrid::setCurrentCell(int col, int row)
{
    if (!inRange(col, row)) return;
    if (col != curCol_ || row != curRow_) closeEditor();
    curCol_ = endCol_ = col;
    curRow_ = endRow_ = row;
    syncSelection();
    scrollTo(model_->index(row - 1, col));
}

void StringGrid::setRangeEnd(int col, int row)
{
    endCol_ = std::clamp(col, 0, model_->gridCols() - 1);
    endRow_ = std::clamp(row, 1, model_->gridRows() - 1);
    if (endCol_ != curCol_ || endRow_ != curRow_) closeEditor();
    syncSelection();
    scrollTo(model_->index(endRow_ - 1, endCol_));
}

// The cell under a point of the viewport, the point held inside it: past
// the last column or row the range ends at the last one, and above the
// first visible row (over the header) at that row.
void StringGrid::dragRangeTo(QPoint pos)
{
    const QRect area = viewport()->rect();
    pos.setX(std::clamp(pos.x(), area.left(), area.right()));
    pos.setY(std::clamp(pos.y(), area.top(), area.bottom()));
    int col = columnAt(pos.x());
    int row = rowAt(pos.y());
    if (col < 0) col = model_->gridCols() - 1;
    row = row < 0 ? model_->gridRows() - 1 : row + 1;
    setRangeEnd(col, row);
}

void StringGrid::moveTo(int col, int row)
{
    if (!inRange(col, row)) return;
    bool canSelect = true;
    QPointer<StringGrid> self(this);
    raiseSelectCell(col, row, canSelect);
    if (self && canSelect) setCurrentCell(col, row);
}

void StringGrid::raiseSelectCell(int col, int row, bool &canSelect)
{
    if (auto handler = onSelectCell) guarded([&] { handler(col, row, canSelect); });
}

// --- editing ---------------------------------------------------------------

bool StringGrid::editing() const { return editing_; }

void StringGrid::setEditing(bool on)
{
    editing_ = on;
    if (!on) closeEditor();
}

QLineEdit *StringGrid::inplaceEditor() const { return editorOpen_ ? editor_ : nullptr; }

bool StringGrid::isEditorOpen() const { return editorOpen_; }

bool StringGrid::takesEnter() const { return editing_ && !editorOpen_; }

void StringGrid::showEditor(bool selectAll)
{
    if (!editing_ || !inRange(curCol_, curRow_)) return;
    if (!editor_) {
        editor_ = new GridEditor(this, viewport());
        connect(editor_, &QLineEdit::textChanged, this, [this](const QString &text) {
            // The cell follows the editor after every change.
            if (editorOpen_ && !writingEditor_) model_->setText(curCol_, curRow_, text);
        });
    }
    if (!editorOpen_) {
        setRangeEnd(curCol_, curRow_);
        {
            QScopedValueRollback guard(writingEditor_, true);
            editor_->setText(model_->text(curCol_, curRow_));
        }
        editorOpen_ = true;
        scrollTo(model_->index(curRow_ - 1, curCol_));
        placeEditor();
        editor_->show();
        if (focusInside()) editor_->setFocus(Qt::OtherFocusReason);
    }
    if (selectAll)
        editor_->selectAll();
    else
        editor_->end(false);
}

void StringGrid::closeEditor()
{
    if (!editorOpen_) return;
    editorOpen_ = false;
    // Keep the focus in the grid rather than let Qt pass it to the next control.
    if (window()->focusWidget() == editor_) setFocus(Qt::OtherFocusReason);
    editor_->hide();
}

void StringGrid::placeEditor()
{
    if (editorOpen_) editor_->setGeometry(visualRect(model_->index(curRow_ - 1, curCol_)));
}

void StringGrid::updateEditorGeometries()
{
    QTableView::updateEditorGeometries();
    placeEditor();
}

void StringGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeEditor();
    spanRowsInView(); // more or fewer rows in view
}

// --- focus -----------------------------------------------------------------

// The grid and its editor are one control for Enter and Exit. The window's
// focus widget is what counts, so switching to another window (a message box)
// neither exits nor re-enters the grid.
bool StringGrid::focusInside() const
{
    const QWidget *focus = window()->focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void StringGrid::focusMoved()
{
    if (dying_) return;
    const bool now = focusInside();
    if (now == inside_) return;
    inside_ = now;
    if (auto handler = now ? onEnter : onExit) guarded(handler);
}

void StringGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    focusMoved();
}

void StringGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    focusMoved();
}

// --- mouse -----------------------------------------------------------------

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    dragging_ = false;
    QPointer<StringGrid> self(this);
    if (!focusInside()) setFocus(Qt::MouseFocusReason);
    if (!self || event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    const int col = index.column();
    const int row = index.row() + 1;
    if (event->modifiers() & Qt::ShiftModifier) {
        // The current cell stays: only the range reaches out to this cell.
        setRangeEnd(col, row);
        dragging_ = true;
        return;
    }
    const bool wasCurrent = col == curCol_ && row == curRow_;
    bool canSelect = true;
    raiseSelectCell(col, row, canSelect);
    if (!self || !canSelect) return;
    setCurrentCell(col, row);
    dragging_ = true;
    // The whole old text selected, as in a spreadsheet: what the user types
    // next replaces it; a second click places the caret.
    if (wasCurrent) showEditor(true);
}

void StringGrid::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (dragging_ && (event->buttons() & Qt::LeftButton)) dragRangeTo(event->position().toPoint());
}

void StringGrid::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

// The first click of a double click has made the cell current; should the
// platform deliver the double click alone, it selects the cell first.
void StringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;
    const int col = index.column();
    const int row = index.row() + 1;
    if (col != curCol_ || row != curRow_) {
        QPointer<StringGrid> self(this);
        if (!focusInside()) setFocus(Qt::MouseFocusReason);
        bool canSelect = true;
        if (self) raiseSelectCell(col, row, canSelect);
        if (!self || !canSelect) return;
        setCurrentCell(col, row);
    }
    showEditor(false);
    if (auto handler = onDblClick) guarded([&] { handler(col, row); });
}

// --- keys ------------------------------------------------------------------

void StringGrid::inputMethodEvent(QInputMethodEvent *event) { event->ignore(); }

bool StringGrid::event(QEvent *e) { return takeKeyEvent(e, false) || QTableView::event(e); }

bool StringGrid::takeKeyEvent(QEvent *e, bool inEditor)
{
    if (e->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(e);
        key->setAccepted(claimsShortcut(*key, inEditor));
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            passingKey_ = nullptr;
            handleKey(key, inEditor); // cell to cell, not control to control
            return true;
        }
    }
    return false;
}

// Which keys the grid keeps from the window's shortcuts: what it acts on
// itself, but never Enter unless it takes it, never Esc, never Alt+key (the
// buttons' access keys) and never Ctrl+letter.
bool StringGrid::claimsShortcut(const QKeyEvent &event, bool inEditor) const
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return !inEditor && takesEnter() && !(mods & Qt::AltModifier);
    case Qt::Key_Escape: return false;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return !(mods & Qt::AltModifier);
    default: break;
    }
    if (mods & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
    // Function keys other than F2 (which opens the editor) do nothing in a
    // grid: the window's shortcuts on them work in it too.
    if (event.key() >= Qt::Key_F1 && event.key() <= Qt::Key_F35 && event.key() != Qt::Key_F2) return false;
    return true;
}

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    if (event == passingKey_) {
        passingKey_ = nullptr;
        event->ignore(); // Enter or Esc from the editor, on its way to the window
        return;
    }
    passingKey_ = nullptr;
    handleKey(event, false);
}

// One key press: key down first (the handler may drop the key's action),
// then each character it types through key press (the handler may swallow
// it), as a Windows grid receives WM_KEYDOWN and then WM_CHAR.
void StringGrid::handleKey(QKeyEvent *event, bool inEditor)
{
    QPointer<StringGrid> self(this);
    const int pressed = virtualKey(*event);
    int key = pressed;
    if (auto handler = onKeyDown) guarded([&] { handler(key, event->modifiers()); });
    if (!self) return;
    bool passOn = false;
    if (key == pressed)
        passOn = keyAction(pressed, event->modifiers(), editorOpen_ && inEditor);
    else if (pressed == vk::Return || pressed == vk::Escape)
        passOn = inEditor || pressed == vk::Escape || !takesEnter();
    if (!self) return;
    for (char32_t ch : typedCharacters(*event)) {
        char32_t typed = ch;
        if (auto handler = onKeyPress) guarded([&] { handler(typed); });
        if (!self) return;
        if (typed != 0) typeCharacter(typed);
    }
    if (passOn) {
        event->ignore();
        if (inEditor) passingKey_ = event;
    } else {
        event->accept();
    }
}

// The key's own action; returns whether the key travels on to the window.
bool StringGrid::keyAction(int key, Qt::KeyboardModifiers mods, bool inEditor)
{
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool alt = mods & Qt::AltModifier;
    const int lastCol = model_->gridCols() - 1;
    const int lastRow = model_->gridRows() - 1;
    const Qt::KeyboardModifiers caretMods = mods & Qt::ShiftModifier;
    // With Shift a moving key moves the range's far corner, not the current cell.
    const int fromCol = shift ? endCol_ : curCol_;
    const int fromRow = shift ? endRow_ : curRow_;
    const auto go = [&](int col, int row) {
        if (shift)
            setRangeEnd(col, row);
        else
            keyMove(col, row);
    };

    switch (key) {
    case vk::Return: return inEditor || !takesEnter();
    case vk::Escape: return true;
    case vk::Left:
        if (inEditor && !ctrl)
            editor_->caretKey(Qt::Key_Left, caretMods);
        else
            go(ctrl ? 0 : fromCol - 1, fromRow);
        return false;
    case vk::Right:
        if (inEditor && !ctrl)
            editor_->caretKey(Qt::Key_Right, caretMods);
        else
            go(ctrl ? lastCol : fromCol + 1, fromRow);
        return false;
    case vk::Home:
        if (inEditor && !ctrl)
            editor_->caretKey(Qt::Key_Home, caretMods);
        else
            go(0, ctrl ? 1 : fromRow);
        return false;
    case vk::End:
        if (inEditor && !ctrl)
            editor_->caretKey(Qt::Key_End, caretMods);
        else
            go(lastCol, ctrl ? lastRow : fromRow);
        return false;
    case vk::Up: go(fromCol, fromRow - 1); return false;
    case vk::Down: go(fromCol, fromRow + 1); return false;
    case vk::Prior: go(fromCol, ctrl ? 1 : fromRow - pageRows()); return false;
    case vk::Next: go(fromCol, ctrl ? lastRow : fromRow + pageRows()); return false;
    case vk::Tab:
        if (!alt) {
            int col = curCol_;
            int row = curRow_;
            if (shift) {
                if (--col < 0) {
                    col = lastCol;
                    if (--row < 1) row = lastRow;
                }
            } else if (++col > lastCol) {
                col = 0;
                if (++row > lastRow) row = 1;
            }
            keyMove(col, row);
        }
        return false;
    case vk::F2:
        if (!inEditor) showEditor(false);
        return false;
    case vk::Delete:
        if (inEditor) editor_->del();
        return false;
    default: return false;
    }
}

void StringGrid::keyMove(int col, int row)
{
    col = std::clamp(col, 0, model_->gridCols() - 1);
    row = std::clamp(row, 1, model_->gridRows() - 1);
    if (col != curCol_ || row != curRow_)
        moveTo(col, row);
    else
        setRangeEnd(col, row); // no move, but the range shrinks to the current cell
}

int StringGrid::pageRows() const
{
    const int height = std::max(defaultRowHeight(), 1);
    return std::max(viewport()->height() / height, 1);
}

// A character that passed the key-press handler: typed into the open editor,
// or opening the editor over the old text, which it replaces.
void StringGrid::typeCharacter(char32_t ch)
{
    if (!editorOpen_) {
        if (!editing_) return;
        if (ch == '\r') {
            showEditor(false);
            return;
        }
        if (ch != '\b' && (ch < 32 || ch == 127)) return;
        showEditor(true);
        if (!editorOpen_) return;
    }
    if (ch == '\b')
        editor_->backspace();
    else if (ch >= 32 && ch != 127)
        editor_->insert(QString::fromUcs4(&ch, 1));
}

} // namespace ui
