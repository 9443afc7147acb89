/*
 * Holds a replay's inputs, progress and result in one object that its worker thread writes to
 * directly, so the job must outlive the thread. Of the members that both threads use during the
 * replay, cancel, done and total are atomic; result is plain and may be read only after the thread
 * has finished.
 */
#include "ui/fractions/ReplayJob.h"

#include <QThread>

#include <utility>

namespace ui {

ReplayJob::ReplayJob(exact::RunRecord run, std::vector<std::int32_t> loggedSteps, std::function<void()> pace)
    : record(std::move(run)), steps(std::move(loggedSteps))
{
    m = record.m;
    columns = record.n;
    // A first total until the replay reports its own: 3 equations and 5 passes give 8.
    total = record.m + std::int32_t(record.passes.size());
    started.start();
    thread = QThread::create(
        [this, pace = std::move(pace)] { result = exact::replay(record, steps, bounds, progressOn(pace)); });
}

ReplayJob::ReplayJob(exact::AnyBasisRecord run, std::vector<exact::LoggedBlock> loggedBlocks,
                     std::function<void()> pace)
    : otherRecord(std::move(run)), otherRun(true), blocks(std::move(loggedBlocks))
{
    for (const exact::LoggedBlock &b : blocks)
        steps.push_back(b.step);
    m = otherRecord.m;
    columns = otherRecord.n + otherRecord.artificials;
    total = std::int32_t(otherRecord.events.size()) + 1;
    started.start();
    thread = QThread::create([this, pace = std::move(pace)] {
        result = exact::replayAnyBasis(otherRecord, blocks, bounds, progressOn(pace));
    });
}

exact::Progress ReplayJob::progressOn(const std::function<void()> &pace)
{
    exact::Progress progress;
    progress.cancelled = [this] { return cancel.load(); };
    // `pace` is captured by copy, since the callbacks outlive this call.
    progress.advanced = [this, pace](std::int32_t doneNow, std::int32_t totalNow) {
        total = totalNow;
        done = doneNow;
        if (pace) pace();
    };
    return progress;
}

void ReplayJob::start() { thread->start(QThread::LowPriority); }

void ReplayJob::release()
{
    // finished() is emitted just before the thread ends, so the wait closes that gap.
    thread->wait();
    thread->deleteLater();
    thread = nullptr;
}

void ReplayJob::end()
{
    thread->wait();
    delete thread;
}

} // namespace ui
