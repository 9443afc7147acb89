#pragma once
// The replay of the last solve run in exact fractions, on a worker thread of
// its own. The window starts it, reads its progress while it runs, may
// cancel it, and takes its result once the thread has finished; a cancelled
// job is kept until its thread has ended.
#include <QElapsedTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "exact/AnyBasisReplay.h"
#include "exact/Replay.h"

class QThread;

namespace ui {

struct ReplayJob {
    // The thread is made, not started: the window connects to its end first.
    // `pace` runs on it after each unit of the replay's work.
    ReplayJob(exact::RunRecord run, std::vector<std::int32_t> loggedSteps, std::function<void()> pace);
    // A run from any basis, with its logged blocks' 80-bit values.
    ReplayJob(exact::AnyBasisRecord run, std::vector<exact::LoggedBlock> loggedBlocks, std::function<void()> pace);

    // Starts the thread, at low priority, so that the window keeps its pace.
    void start();
    // After the thread has finished: waits for it and lets Qt delete it.
    void release();
    // While the window goes: waits for a cancelled job's thread and deletes it.
    void end();

    exact::RunRecord record;           // a plain run
    exact::AnyBasisRecord otherRecord; // a run from any basis
    bool otherRun = false;
    std::vector<exact::LoggedBlock> blocks;
    std::vector<std::int32_t> steps; // of the logged blocks
    std::int32_t m = 0;
    std::int32_t columns = 0; // the log's value columns before b
    exact::Bounds bounds;
    std::atomic<bool> cancel{false};
    std::atomic<std::int32_t> done{0};
    std::atomic<std::int32_t> total{0};
    exact::ReplayResult result;
    QThread *thread = nullptr;
    QElapsedTimer started;

private:
    exact::Progress progressOn(const std::function<void()> &pace);
};

} // namespace ui
