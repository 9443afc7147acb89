#include "ui/fractions/FractionView.h"

#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "exact/Notes.h"
#include "solver/LogModel.h"
#include "solver/PassRecord.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/StringGrid.h"
#include "ui/fractions/FractionLog.h"
#include "ui/fractions/Marks.h"
#include "ui/fractions/ReplayJob.h"

namespace ui {

namespace {

QString text(const std::string &utf8) { return QString::fromStdString(utf8); }

} // namespace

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
    for (const auto &job : finishing_)
        job->end();
}

void FractionView::toggled(bool on)
{
    if (on) {
        if (!runInProgress_ || runWaiting_) startReplay();
    } else {
        cancelReplay();
        restore();
        layOutAppendedRows();
    }
}

void FractionView::runStarting()
{
    runInProgress_ = true;
    runWaiting_ = false;
    cancelReplay();
    restore();
}

void FractionView::runEnded()
{
    runInProgress_ = false;
    runWaiting_ = false;
    if (action_->isChecked()) startReplay();
}

void FractionView::runWaits()
{
    // A plain run's pause is left alone: its log is the grid's own cells,
    // which the search goes on writing when it resumes.
    if (!runInProgress_ || runWaiting_ || !(solver::Teaching.StepByStep || solver::Teaching.StudentChooses)) return;
    runWaiting_ = true;
    if (action_->isChecked()) startReplay();
}

void FractionView::logChanging()
{
    if (!runInProgress_) return;
    runWaiting_ = false;
    cancelReplay();
    restore();
}

void FractionView::logClearing()
{
    cancelReplay();
    restore();
}

QString FractionView::markAt(int col, int row) const { return log_ ? log_->markAt(col, row) : QString(); }

void FractionView::startReplay()
{
    cancelReplay();
    restore();
    const solver::PassRecord &record = solver::Passes;
    std::unique_ptr<FractionLog> log = FractionLog::of(*grid_);
    if (!log) return; // rows of some other kind
    // The log's value columns: the variables', and a run from any basis
    // has its artificial ones too.
    const int columns = record.variables() + record.artificials();
    if (!log->isOfSize(record.equations(), columns)) return; // not the log of the recorded run
    if (record.run() == 0 || grid_->colCount() != columns + 2) return;

    std::shared_ptr<ReplayJob> job;
    if (record.kind() == solver::RunKind::Plain) {
        std::vector<std::int32_t> steps = log->loggedSteps();
        if (steps.empty()) return; // nothing logged (yet)
        job = std::make_shared<ReplayJob>(exact::RunRecord::of(record), std::move(steps), pace_);
    } else {
        std::vector<exact::LoggedBlock> blocks = log->loggedBlocks(exact::Bounds().maxTableBytes);
        if (blocks.empty()) return;
        job = std::make_shared<ReplayJob>(exact::AnyBasisRecord::of(record), std::move(blocks), pace_);
    }
    connect(job->thread, &QThread::finished, this, [this, job] { guarded([this, job] { jobFinished(job); }); });
    log_ = std::move(log);
    layOutAppendedRows(); // the section stays while the replay runs
    job_ = job;
    job->start();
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

void FractionView::jobFinished(const std::shared_ptr<ReplayJob> &job)
{
    job->release();
    finishing_.erase(std::remove(finishing_.begin(), finishing_.end(), job), finishing_.end());
    if (job != job_) return; // cancelled: the grid has moved on
    job_.reset();
    progress_->stop();
    removeAppendedRows();
    if (job->result.stop == exact::Stop::Cancelled || !log_->current()) return;
    apply(*job);
    emit shown();
}

void FractionView::showProgress()
{
    if (!job_ || job_->started.elapsed() < progressDelay_) return;
    appendRows({text(exact::progressNote(job_->done, job_->total))});
}

void FractionView::apply(ReplayJob &job)
{
    // The student chose the pivots: where they differ from the rule's in
    // exact arithmetic, that was the student's choice, not rounding.
    if (solver::Teaching.StudentChooses) job.result.divergences.clear();
    std::vector<QString> rows;
    for (const std::string &note : exact::notes(job.result, job.steps, job.bounds))
        rows.push_back(text(note));
    plainDelegate_ = grid_->itemDelegate();
    grid_->setItemDelegate(marksDelegate_);
    showing_ = true;
    log_->show(job.result, job.m, job.columns);
    appendRows(rows);
    grid_->viewport()->update();
}

void FractionView::appendRows(const std::vector<QString> &texts)
{
    notes_ = texts;
    layOutAppendedRows();
}

void FractionView::layOutAppendedRows()
{
    const std::vector<QString> &texts = notes_;
    if (texts.empty()) {
        noteFrom_ = 0;
        if (log_) log_->removeAppendedRows();
        return;
    }
    if (!log_) log_ = FractionLog::of(*grid_); // rows under a log no fractions are shown over
    if (!log_) return;
    noteFrom_ = log_->appendRows(texts);
    layOutNoteRows(noteFrom_, texts);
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
    notes_.clear();
    layOutAppendedRows();
}

void FractionView::restore()
{
    notes_.clear();
    noteFrom_ = 0;
    if (log_) log_->removeAppendedRows();
    if (showing_) {
        log_->restore();
        grid_->setItemDelegate(plainDelegate_);
        plainDelegate_ = nullptr;
        showing_ = false;
        grid_->viewport()->update();
    }
    log_.reset();
}

} // namespace ui
