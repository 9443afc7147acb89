#include "ui/fractions/FractionView.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <unordered_map>

#include "exact/Notes.h"
#include "exact/Replay.h"
#include "solver/LogModel.h"
#include "solver/PassRecord.h"
#include "state/NumberText.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/StringGrid.h"
#include "ui/teaching/StepLogRows.h"

namespace ui {

namespace {

// Fractions widen their columns, up to this.
constexpr int MaxColumnWidth = 320;
// Room around a cell's text, as the grid leaves it.
constexpr int CellPadding = 8;

QString text(const std::string &utf8) { return QString::fromStdString(utf8); }

// The 80-bit value in full: the shortest decimal that gives it back, with
// the program's decimal comma.
QString fullDecimal(long double v)
{
    QString s = text(exact::shortestDecimal(v));
    s.replace(QLatin1Char('.'), QLatin1Char(state::DecimalSeparator));
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    s.remove(QLatin1Char('+'));
    return s;
}

QString markTip(long double extended, const QString &fraction)
{
    return QStringLiteral("80-бітне значення: %1\nТочне значення: %2").arg(fullDecimal(extended), fraction);
}

// Paints marked cells on a tinted ground with a red corner, and gives them
// their tooltip; every other cell as the grid paints it.
class MarksDelegate final : public QStyledItemDelegate {
public:
    MarksDelegate(const FractionView *view, QObject *parent) : QStyledItemDelegate(parent), view_(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool marked = !view_->markAt(index.column(), index.row() + 1).isEmpty();
        if (marked) painter->fillRect(option.rect, QColor(255, 232, 200));
        QStyleOptionViewItem wrapped = option;
        if (view_->isNoteRow(index.row() + 1))
            wrapped.features |= QStyleOptionViewItem::WrapText; // a note spans the grid's width, in lines
        QStyledItemDelegate::paint(painter, wrapped, index);
        if (marked) {
            const QRect r = option.rect;
            const QPoint corner[3] = {r.topRight() - QPoint(6, 0), r.topRight(), r.topRight() + QPoint(0, 6)};
            painter->save();
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(200, 0, 0));
            painter->drawPolygon(corner, 3);
            painter->restore();
        }
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() == QEvent::ToolTip && index.isValid()) {
            QString tip = view_->markAt(index.column(), index.row() + 1);
            if (tip.isEmpty())
                return QStyledItemDelegate::helpEvent(event, view, option, index); // the cell's own, if any
            const QString own = index.data(Qt::ToolTipRole).toString();            // a teaching log's pivot
            if (!own.isEmpty()) tip = own + QLatin1Char('\n') + tip;
            QToolTip::showText(event->globalPos(), tip, view);
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    const FractionView *view_;
};

} // namespace

// The replay's tables over a teaching log, found by step, and its rows after
// the log.
struct FractionView::Overlay final : LogOverlay {
    std::int32_t n = 0;
    std::vector<exact::StepTable> tables;
    std::unordered_map<std::int32_t, std::size_t> byStep;
    std::vector<QString> extra;

    void take(std::vector<exact::StepTable> &&replayed, std::int32_t variables)
    {
        n = variables;
        tables = std::move(replayed);
        for (std::size_t i = 0; i < tables.size(); ++i)
            byStep.emplace(tables[i].step, i);
    }
    const exact::StepTable *table(std::int32_t step) const
    {
        const auto it = byStep.find(step);
        return it == byStep.end() ? nullptr : &tables[it->second];
    }
    std::size_t at(int tableRow, int col) const
    {
        return std::size_t(tableRow - 1) * std::size_t(n + 1) + std::size_t(col - 1);
    }
    QString cellText(std::int32_t step, int tableRow, int col) const override
    {
        const exact::StepTable *t = table(step);
        return t ? text(t->texts[at(tableRow, col)]) : QString();
    }
    int extraRows() const override { return int(extra.size()); }
    QString extraRow(int i) const override { return extra[std::size_t(i)]; }
};

struct FractionView::Job {
    StepLogRows *log = nullptr; // the teaching log replayed, or nullptr for the plain log
    exact::RunRecord record;
    std::vector<Block> blocks;
    std::vector<std::int32_t> steps;
    exact::Bounds bounds;
    std::atomic<bool> cancel{false};
    std::atomic<std::int32_t> done{0};
    std::atomic<std::int32_t> total{0};
    exact::ReplayResult result;
    QThread *thread = nullptr;
    QElapsedTimer started;
};

FractionView::FractionView(QWidget *window, QMenu *menu, StringGrid *results)
    : QObject(window), grid_(results), action_(new QAction(QStringLiteral("&Звичайні дроби"), window)),
      progress_(new QTimer(this)), marksDelegate_(new MarksDelegate(this, this))
{
    action_->setObjectName(QStringLiteral("Action_Fractions"));
    action_->setCheckable(true);
    action_->setShortcut(QKeySequence(Qt::Key_F8));
    action_->setShortcutContext(Qt::WindowShortcut);
    action_->setShortcutVisibleInContextMenu(true); // the menu names the key
    window->addAction(action_);                     // F8 anywhere in the window, not only in the open menu
    menu->addAction(action_);
    connect(action_, &QAction::toggled, this, [this](bool on) { guarded([this, on] { toggled(on); }); });

    progress_->setInterval(100);
    connect(progress_, &QTimer::timeout, this, [this] { guarded([this] { showProgress(); }); });
}

FractionView::~FractionView()
{
    // The grid may be gone already: only the threads are ended here.
    if (job_) {
        job_->cancel = true;
        finishing_.push_back(std::move(job_));
    }
    for (const auto &job : finishing_) {
        job->thread->wait();
        delete job->thread;
    }
}

void FractionView::toggled(bool on)
{
    if (on) {
        if (!runInProgress_) startReplay();
    } else {
        cancelReplay();
        restore();
    }
}

void FractionView::runStarting()
{
    runInProgress_ = true;
    cancelReplay();
    restore();
}

void FractionView::runEnded()
{
    runInProgress_ = false;
    if (action_->isChecked()) startReplay();
}

void FractionView::logClearing()
{
    cancelReplay();
    restore();
}

QString FractionView::markAt(int col, int row) const
{
    if (overlaid_ && overlay_) {
        const solver::StepLogModel &log = overlaid_->log();
        const solver::LogRow r = log.row(row);
        if (r.kind != solver::LogRow::Kind::Table || col < 1 || col > log.variables() + 1) return {};
        const exact::StepTable *t = overlay_->table(r.block->step);
        const std::size_t k = overlay_->at(r.tableRow, col);
        return t && t->marked[k] ? markTip(t->extended[k], text(t->texts[k])) : QString();
    }
    const auto it = marks_.find({col, row});
    return it == marks_.end() ? QString() : it->second;
}

StepLogRows *FractionView::teachingLog() const { return dynamic_cast<StepLogRows *>(grid_->rowSource()); }

std::vector<FractionView::Block> FractionView::loggedBlocks() const
{
    if (const StepLogRows *rows = teachingLog()) {
        // Its blocks as kept, those left out by its budget not among them.
        const solver::StepLogModel &log = rows->log();
        std::vector<Block> blocks;
        blocks.reserve(log.blockCount());
        for (std::size_t i = 0; i < log.blockCount(); ++i)
            blocks.push_back({log.block(i).step, -1});
        return blocks;
    }
    static const QRegularExpression header(QStringLiteral("^Крок (\\d+):$"));
    std::vector<Block> blocks;
    for (int row = 1; row < grid_->rowCount(); ++row) {
        const auto match = header.match(grid_->cellText(0, row));
        if (match.hasMatch()) blocks.push_back({match.captured(1).toInt(), row});
    }
    return blocks;
}

void FractionView::startReplay()
{
    cancelReplay();
    restore();
    const solver::PassRecord &record = solver::Passes;
    StepLogRows *log = teachingLog();
    if (grid_->rowSource() && !log) return; // rows of some other kind
    if (log && (log->log().equations() != record.equations() || log->log().variables() != record.variables()))
        return; // not the log of the recorded run
    const std::vector<Block> blocks = loggedBlocks();
    if (record.run() == 0 || blocks.empty() || grid_->colCount() != record.variables() + 2)
        return; // nothing logged (yet)

    auto job = std::make_shared<Job>();
    job->log = log;
    job->record = exact::RunRecord::of(record);
    job->blocks = blocks;
    for (const Block &b : blocks)
        job->steps.push_back(b.step);
    job->total = job->record.m + std::int32_t(job->record.passes.size());
    job->started.start();
    Job *raw = job.get();
    job->thread = QThread::create([raw, pace = pace_] {
        exact::Progress progress;
        progress.cancelled = [raw] { return raw->cancel.load(); };
        progress.advanced = [raw, &pace](std::int32_t done, std::int32_t total) {
            raw->total = total;
            raw->done = done;
            if (pace) pace();
        };
        raw->result = exact::replay(raw->record, raw->steps, raw->bounds, progress);
    });
    connect(job->thread, &QThread::finished, this, [this, job] { guarded([this, job] { jobFinished(job); }); });
    job_ = job;
    job->thread->start(QThread::LowPriority);
    progress_->start();
}

void FractionView::cancelReplay()
{
    progress_->stop();
    if (!job_) return;
    job_->cancel = true;
    finishing_.push_back(std::move(job_));
    job_.reset();
    removeAppendedRows(); // the progress row
}

void FractionView::jobFinished(const std::shared_ptr<Job> &job)
{
    job->thread->wait();
    job->thread->deleteLater();
    job->thread = nullptr;
    finishing_.erase(std::remove(finishing_.begin(), finishing_.end(), job), finishing_.end());
    if (job != job_) return; // cancelled: the grid has moved on
    job_.reset();
    progress_->stop();
    removeAppendedRows();
    if (job->result.stop == exact::Stop::Cancelled || job->log != teachingLog()) return;
    apply(*job);
    emit shown();
}

void FractionView::showProgress()
{
    if (!job_ || job_->started.elapsed() < progressDelay_) return;
    appendRows({text(exact::progressNote(job_->done, job_->total))});
}

void FractionView::apply(Job &job)
{
    const exact::ReplayResult &result = job.result;
    const int m = job.record.m;
    const int n = job.record.n;
    std::vector<QString> rows;
    for (const std::string &note : exact::notes(result, job.steps, job.bounds))
        rows.push_back(text(note));
    plainDelegate_ = grid_->itemDelegate();
    grid_->setItemDelegate(marksDelegate_);
    showing_ = true;
    if (job.log) {
        applyToLog(*job.log, job, rows);
        return;
    }
    for (const Block &block : job.blocks) {
        const auto table = std::find_if(result.tables.begin(), result.tables.end(),
                                        [&](const exact::StepTable &t) { return t.step == block.step; });
        if (table == result.tables.end()) continue; // the replay stopped short of it: the block stays decimal
        for (int i = 0; i <= m; ++i) {
            const int row = block.header + 1 + i;
            for (int c = 1; c <= n + 1; ++c) {
                const std::size_t k = std::size_t(i) * std::size_t(n + 1) + std::size_t(c - 1);
                const QString fraction = text(table->texts[k]);
                setCell(c, row, fraction);
                if (table->marked[k]) marks_[{c, row}] = markTip(table->extended[k], fraction);
            }
        }
    }
    widenColumns(1, n + 1);
    appendRows(rows);
    grid_->viewport()->update();
}

void FractionView::applyToLog(StepLogRows &rows, Job &job, const std::vector<QString> &notes)
{
    overlay_ = std::make_unique<Overlay>();
    overlay_->take(std::move(job.result.tables), job.record.n);
    overlaid_ = &rows;
    showOverlay();
    // Each column as wide as its longest fraction needs; the digits of
    // one font are of one width, so the longest text is the widest.
    for (int c = 1; c <= job.record.n + 1; ++c) {
        const std::string *longest = nullptr;
        for (const exact::StepTable &t : overlay_->tables)
            for (int r = 1; r <= job.record.m + 1; ++r) {
                const std::string &s = t.texts[overlay_->at(r, c)];
                if (!longest || s.size() > longest->size()) longest = &s;
            }
        if (longest) widen(c, QFontMetrics(grid_->font()).horizontalAdvance(text(*longest)) + CellPadding);
    }
    appendRows(notes);
    grid_->viewport()->update();
}

void FractionView::setCell(int col, int row, const QString &value)
{
    saved_.push_back({col, row, grid_->cellText(col, row)});
    grid_->setCellText(col, row, value);
}

void FractionView::appendRows(const std::vector<QString> &texts)
{
    if (StepLogRows *log = teachingLog()) {
        // The rows are the overlay's, after the log's own; changed in place,
        // so that a progress row is rewritten, not removed and added again.
        if (texts.empty()) {
            removeAppendedRows();
            return;
        }
        if (!overlay_) {
            overlay_ = std::make_unique<Overlay>();
            overlaid_ = log;
        }
        overlay_->extra.assign(1, QString()); // a blank row first, as between blocks
        overlay_->extra.insert(overlay_->extra.end(), texts.begin(), texts.end());
        showOverlay();
        noteFrom_ = log->log().rowCount() + 2;
        layOutNoteRows(noteFrom_, texts);
        return;
    }
    removeAppendedRows();
    if (texts.empty()) return;
    baseRows_ = grid_->rowCount();
    grid_->setRowCount(baseRows_ + 1 + int(texts.size())); // a blank row first, as between blocks
    grid_->clearRow(baseRows_);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int row = baseRows_ + 1 + int(i);
        grid_->clearRow(row);
        grid_->setCellText(0, row, texts[i]);
    }
    noteFrom_ = baseRows_ + 1;
    layOutNoteRows(noteFrom_, texts);
}

void FractionView::showOverlay()
{
    overlaid_->setOverlay(overlay_.get());
    grid_->rowSourceChanged();
    grid_->rowCount(); // now, not at the next repaint
}

void FractionView::dropOverlay()
{
    overlay_.reset();
    showOverlay(); // the log alone
    overlaid_ = nullptr;
}

void FractionView::layOutNoteRows(int first, const std::vector<QString> &texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int row = first + int(i);
        grid_->setSpan(row - 1, 0, 1, grid_->colCount()); // model rows start under the titles
        int width = 0;
        for (int c = 0; c < grid_->colCount(); ++c)
            width += grid_->colWidth(c);
        const QRect lines = QFontMetrics(grid_->font())
                                .boundingRect(QRect(0, 0, std::max(width - 8, 40), 100000), Qt::TextWordWrap, texts[i]);
        if (lines.height() + 4 > grid_->defaultRowHeight())
            grid_->verticalHeader()->resizeSection(row - 1, lines.height() + 4);
    }
}

void FractionView::removeAppendedRows()
{
    noteFrom_ = 0;
    if (overlay_ && !overlay_->extra.empty()) {
        overlay_->extra.clear();
        if (overlay_->tables.empty()) // a progress row alone: the log is itself again
            dropOverlay();
        else
            showOverlay();
    }
    if (baseRows_ < 0) return;
    grid_->clearSpans();
    grid_->setRowCount(baseRows_);
    baseRows_ = -1;
}

void FractionView::widenColumns(int firstCol, int lastCol)
{
    const QFontMetrics metrics(grid_->font());
    for (int c = firstCol; c <= lastCol; ++c) {
        int wanted = 0;
        for (const SavedCell &cell : saved_)
            if (cell.col == c)
                wanted = std::max(wanted, metrics.horizontalAdvance(grid_->cellText(c, cell.row)) + CellPadding);
        widen(c, wanted);
    }
}

void FractionView::widen(int col, int wanted)
{
    if (wanted > grid_->colWidth(col)) {
        const int before = grid_->colWidth(col);
        grid_->setColWidth(col, std::min(wanted, MaxColumnWidth));
        savedWidths_.push_back({col, before, grid_->colWidth(col)});
    }
}

void FractionView::restore()
{
    removeAppendedRows();
    if (!showing_) return;
    if (overlay_) dropOverlay();
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        grid_->setCellText(it->col, it->row, it->text);
    // Newest first, so that a column widened twice gets its first width back;
    // a column the user has resized since keeps the user's width.
    for (auto it = savedWidths_.rbegin(); it != savedWidths_.rend(); ++it)
        if (grid_->colWidth(it->col) == it->set) grid_->setColWidth(it->col, it->before);
    saved_.clear();
    savedWidths_.clear();
    marks_.clear();
    grid_->setItemDelegate(plainDelegate_);
    plainDelegate_ = nullptr;
    showing_ = false;
    grid_->viewport()->update();
}

} // namespace ui
