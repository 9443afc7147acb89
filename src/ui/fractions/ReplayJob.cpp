#include "ui/fractions/ReplayJob.h"

#include <QThread>

#include <utility>

namespace ui {

ReplayJob::ReplayJob(exact::RunRecord run, std::vector<std::int32_t> loggedSteps, std::function<void()> pace)
    : record(std::move(run)), steps(std::move(loggedSteps))
{
    total = record.m + std::int32_t(record.passes.size());
    started.start();
    thread = QThread::create([this, pace = std::move(pace)] {
        exact::Progress progress;
        progress.cancelled = [this] { return cancel.load(); };
        progress.advanced = [this, &pace](std::int32_t doneNow, std::int32_t totalNow) {
            total = totalNow;
            done = doneNow;
            if (pace) pace();
        };
        result = exact::replay(record, steps, bounds, progress);
    });
}

void ReplayJob::start() { thread->start(QThread::LowPriority); }

void ReplayJob::release()
{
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
