// The main window through a long search: how soon an event from outside is
// handled while the search runs, what a paused search costs the processor,
// how many passes follow a Stop, and whether memory stays flat over a
// million passes.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Figures.h"
#include "solver/LogModel.h"
#include "state/ProblemState.h"
#include "support/Problems.h"
#include "support/Program.h"
#include "support/Timing.h"
#include "support/Window.h"
#include "ui/FormMain.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/StringGrid.h"

namespace bench {

namespace {

using state::Extended;
using state::Problem;

using Window = support::Window;
using support::Stamped;

// Beale's cycle under m - 3 dense equations (see support/Problems.h): a
// minimum search cycles for as long as the vertex bound C(n, m) allows.
void loadCycle(Window &w, int m, int n)
{
    // The problem is global and outlives a window, so what an earlier section left in it is
    // cleared before the spin edits set the new size.
    Problem.reset();
    w.SpinEdit_n->setValue(n);
    w.SpinEdit_m->setValue(m);
    // The rows go straight into the shared table instead of through the grid's cells, so this
    // comes after the resizing and showCommitted comes last.
    problems::paddedCycle(Problem.SrcTable, m, n, 11, problems::Padding::OwnBasis);
    support::showCommitted(w);
}

// Both readings for the paused figure are taken in timer handlers on the window's thread, so the
// poster thread's time stays out of the difference.
double threadCpu() { return support::threadCpuSeconds(); }

// The number starts after the six characters of "VmRSS:"; strtol skips the blanks before it and
// stops at the unit. Without such a line the result is -1, which memoryOverMillionPasses treats as
// not measured.
long rssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Qt delivers a posted event in the thread the receiver lives in, here the window's, so the vector
// needs no lock although the events come from another thread. A latency is in seconds, from the
// stamp made at posting to the handling.
class Receiver : public QObject {
public:
    std::vector<double> latencies;
    bool event(QEvent *e) override
    {
        if (e->type() != Stamped::type()) return QObject::event(e);
        latencies.push_back(now() - static_cast<Stamped *>(e)->postedAt);
        return true;
    }
};

// Nearest rank on a sorted copy, p from 0 to 1. With 300 values, p = 0.99 gives 0.99 * 299 + 0.5 =
// 296.51, so index 296; p = 1 gives 299.5, so index 299, the maximum. An empty list gives 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// The click on BitBtn_Count returns only when the search has ended, so everything that happens
// during the search is set up beforehand as timers and runs from the events the search handles.
void windowDuringSearch()
{
    support::SilentBoxes quiet;
    Window w;
    w.show();
    QCoreApplication::processEvents();
    loadCycle(w, 50, 101);

    // Events posted from another thread at irregular intervals, as input
    // from the window system would come, while the search runs; then Pause
    // for 300 ms, then Pause again to resume, then Stop.
    constexpr int events = 300;
    Receiver receiver;
    std::thread poster;
    std::atomic<bool> posting{true};
    double cpuPaused = 0, wallPaused = 0;
    long long passesAtStart = 0, passesAtPause = 0, passesAfterStop = -1;
    double searchStart = 0, pauseStart = 0;

    // A zero timer fires once the search handles events, so the clock, the pass count and the
    // poster all start inside the search and not during the set-up.
    QTimer::singleShot(0, &w, [&] {
        searchStart = now();
        passesAtStart = w.passes;
        poster = std::thread([&] {
            std::mt19937 rng(5);
            // The pauses are 1000 to 4999 microseconds, about 3 ms on average, so 300 events take
            // about a second. The flag lets the thread leave early if the search ends first.
            for (int i = 0; i < events && posting; ++i) {
                std::this_thread::sleep_for(std::chrono::microseconds(1000 + rng() % 4000));
                // The event is on the heap because postEvent takes ownership and deletes it after
                // delivery.
                QCoreApplication::postEvent(&receiver, new Stamped(now()));
            }
        });
    });
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, &w, [&] {
        // The pause waits until all 300 latencies are in, so none of them is taken from a paused
        // search.
        if (receiver.latencies.size() < std::size_t(events) || pauseStart > 0) return;
        watcher.stop();
        passesAtPause = w.passes;
        w.BitBtn_Pause->click();
        pauseStart = now();
        const double cpu0 = threadCpu();
        // cpu0 is captured by value because this handler has returned by the time the timer fires.
        // The other locals belong to windowDuringSearch, which is still inside the click on
        // BitBtn_Count, so references to them hold.
        QTimer::singleShot(300, &w, [&, cpu0] {
            cpuPaused = threadCpu() - cpu0;
            wallPaused = now() - pauseStart;
            w.BitBtn_Pause->click(); // resumed, and stopped while it runs
            QTimer::singleShot(20, &w, [&] {
                w.BitBtn_Stop->click();
                // Read straight after the click: any pass counted later has run in spite of the
                // Stop. The starting value -1 makes the figure at least 1, a failure, if this
                // point is not reached.
                passesAfterStop = w.passes;
            });
        });
    });
    watcher.start(5);
    w.BitBtn_Count->click();
    posting = false;
    // The thread exists only if the zero timer fired, and destroying a joinable std::thread would
    // terminate the program.
    if (poster.joinable()) poster.join();
    const double searchTime = pauseStart - searchStart;

    report({"dispatch latency during a search, median", percentile(receiver.latencies, 0.5) * 1e3, "ms"});
    report({"dispatch latency during a search, 99th percentile", percentile(receiver.latencies, 0.99) * 1e3, "ms"});
    report(
        {"dispatch latency during a search, max", percentile(receiver.latencies, 1.0) * 1e3, "ms", Goal::AtMost, 50});
    report(
        {"search passes per second with the window", double(passesAtPause - passesAtStart) / searchTime, "passes/s"});
    // The limit of 0.05 allows about 15 ms of processor time in the 300 ms pause. Zero is a valid
    // reading here, since an idle thread may use no measurable time.
    report({"paused search: its thread's CPU time / wall time", cpuPaused / wallPaused, "", Goal::AtMost, 0.05,
            Valid::ZeroOrMore});
    report({"passes after a Stop handled in a running pass", double(w.passes - passesAfterStop), "passes", Goal::AtMost,
            0, Valid::ZeroOrMore});
    char text[160];
    std::snprintf(text, sizeof text,
                  "m = 50, n = 101, Beale's cycle under 47 dense rows; %d events posted from a thread every 1-5 ms",
                  events);
    note(text);
}

// Memory is compared between two points of the same search, 1E5 and 1E6 passes in, so what is
// allocated while it warms up does not count as growth.
void memoryOverMillionPasses()
{
    support::SilentBoxes quiet;
    Window w;
    w.show();
    QCoreApplication::processEvents();
    loadCycle(w, 10, 30); // C(30, 10) ~ 3E7: the bound is far away
    constexpr long long warmUp = 100000, total = 1000000;
    long rssBefore = rssKiB(), rssWarm = 0, rssEnd = 0;
    long long first = -1;
    double t0 = 0, t1 = 0;
    // Passes are counted from the first one seen here: if that is pass 1, the readings fall at
    // passes 100,001 and 1,000,001. The tests are for equality, so the hook has to see those exact
    // counts.
    w.onPass = [&] {
        if (first < 0) {
            first = w.passes;
            t0 = now();
        }
        const long long done = w.passes - first;
        if (done == warmUp) rssWarm = rssKiB();
        if (done == total) {
            // The clock is read first, so that reading /proc is not timed.
            t1 = now();
            rssEnd = rssKiB();
            w.BitBtn_Stop->click();
        }
    };
    // Meanwhile the user moves about both grids, as arrow keys would: every
    // move into the source grid commits the cell it leaves.
    std::mt19937 rng(3);
    long long moves = 0;
    QTimer mover;
    QObject::connect(&mover, &QTimer::timeout, &w, [&] {
        ui::StringGrid *src = w.StGrid_SrcData;
        ui::StringGrid *res = w.StGrid_Results;
        // Any column may be drawn, but rows start at 1, below the header: 12 rows give 1 to 11.
        src->moveTo(int(rng() % unsigned(src->colCount())), 1 + int(rng() % unsigned(src->rowCount() - 1)));
        res->moveTo(int(rng() % unsigned(res->colCount())), 1 + int(rng() % unsigned(res->rowCount() - 1)));
        ++moves;
    });
    mover.start(1);
    w.BitBtn_Count->click();
    mover.stop();
    // The hook refers to locals declared after w, which are destroyed before it, so it is taken
    // off first.
    w.onPass = nullptr;

    report({"RSS before the search", double(rssBefore), "KiB"});
    report({"RSS after 1E5 passes", double(rssWarm), "KiB"});
    report({"RSS after 1E6 passes", double(rssEnd), "KiB"});
    // rssEnd stays 0 if the search stops early. Growth may be negative, hence Valid::Any; 256 KiB
    // over 900,000 passes is about 0.3 bytes a pass.
    if (rssWarm > 0 && rssEnd > 0)
        report({"RSS growth from 1E5 to 1E6 passes", double(rssEnd - rssWarm), "KiB", Goal::AtMost, 256, Valid::Any});
    else
        failed("RSS growth from 1E5 to 1E6 passes", "the search ended before 1E6 passes");
    report({"passes per second, m = 10, n = 30, the user moving about", double(total) / (t1 - t0), "passes/s"});
    char text[160];
    std::snprintf(text, sizeof text,
                  "the window's own search (Calculate), Beale's cycle under 7 dense rows, stopped after 1E6 passes; "
                  "%lld moves about the grids meanwhile",
                  moves);
    note(text);
}

void teachingEveryStep()
{
    support::SilentBoxes quiet;
    Window w;
    w.resize(800, 700);
    w.show();
    QCoreApplication::processEvents();
    loadCycle(w, 50, 101);
    w.findChild<QAction *>(QStringLiteral("Action_AllSteps"))->trigger();

    // Events from a thread as in the figures above, and the user scrolling
    // the growing log to random places, each scroll painted at once.
    constexpr long long total = 100000;
    Receiver receiver;
    std::atomic<bool> posting{true};
    std::thread poster([&] {
        std::mt19937 rng(5);
        while (posting) {
            std::this_thread::sleep_for(std::chrono::microseconds(1000 + rng() % 4000));
            QCoreApplication::postEvent(&receiver, new Stamped(now()));
        }
    });
    std::vector<double> scrolls;
    std::mt19937 rng(9);
    QTimer scroller;
    QObject::connect(&scroller, &QTimer::timeout, &w, [&] {
        QScrollBar *bar = w.StGrid_Results->verticalScrollBar();
        const double t = now();
        // The maximum is read anew for each scroll because the log keeps growing; adding 1 lets
        // the last position be drawn too.
        bar->setValue(int(rng() % unsigned(bar->maximum() + 1)));
        // repaint paints before it returns, whereas update would only queue the painting and leave
        // it out of the time.
        w.StGrid_Results->viewport()->repaint();
        scrolls.push_back(now() - t);
    });
    scroller.start(50); // a scroll bar dragged: twenty moves a second

    long long first = -1;
    double t0 = 0, t1 = 0;
    long rss = 0;
    w.onPass = [&] {
        if (first < 0) {
            first = w.passes;
            t0 = now();
        }
        if (w.passes - first == total) {
            t1 = now();
            rss = rssKiB();
            w.BitBtn_Stop->click();
        }
    };
    w.BitBtn_Count->click();
    scroller.stop();
    // The poster loops until this is cleared, so it has to come before the join.
    posting = false;
    poster.join();
    // Events posted after the search last handled any are delivered now, so their latencies are in
    // the figures too.
    QCoreApplication::sendPostedEvents(&receiver);
    w.onPass = nullptr;

    const double budgetMiB = double(solver::RunLog.budget()) / (1 << 20);
    report({"«Усі кроки»: passes per second", double(total) / (t1 - t0), "passes/s"});
    // The log may fill its whole budget, and the rest of the process gets 50 MiB: a budget of 100
    // MiB would allow 150.
    report({"«Усі кроки»: RSS after 1E5 passes", double(rss) / 1024, "MiB", Goal::AtMost, budgetMiB + 50});
    report(
        {"«Усі кроки»: dispatch latency during the search, median", percentile(receiver.latencies, 0.5) * 1e3, "ms"});
    report({"«Усі кроки»: dispatch latency, 99th percentile", percentile(receiver.latencies, 0.99) * 1e3, "ms"});
    report({"«Усі кроки»: dispatch latency during the search, max", percentile(receiver.latencies, 1.0) * 1e3, "ms",
            Goal::AtMost, 50});
    report({"«Усі кроки»: a scroll of the log, painted, median", percentile(scrolls, 0.5) * 1e3, "ms"});
    report({"«Усі кроки»: a scroll of the log, painted, max", percentile(scrolls, 1.0) * 1e3, "ms", Goal::AtMost, 50});
    char text[200];
    std::snprintf(text, sizeof text,
                  "log budget %.0f MiB: %zu blocks kept, %lld left out, %d rows; %zu scrolls to random rows", budgetMiB,
                  solver::RunLog.blockCount(), (long long)solver::RunLog.leftOut(), solver::RunLog.rowCount(),
                  scrolls.size());
    note(text);
}

} // namespace

} // namespace bench

// The order of these lines does not matter, since main sorts the sections by number: 350, 360,
// 370.
BENCH_SECTION(370, "«Усі кроки» through a long search (m = 50, n = 101)", bench::teachingEveryStep);
BENCH_SECTION(350, "Main window during a long search (m = 50, n = 101)", bench::windowDuringSearch);
BENCH_SECTION(360, "Memory over a million passes of the window's search", bench::memoryOverMillionPasses);
