// What a user waits for in the window itself: one step of m or of n at full
// size (exchange, resize, relabel and refresh of all 10,302 value cells, then
// the repaint), a full log block written into the results grid, and the time
// and memory from starting the program to its first shown window.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QProcess>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Figures.h"
#include "solver/StepLog.h"
#include "state/ProblemState.h"
#include "support/Program.h"
#include "ui/Application.h"
#include "ui/FormMain.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/StringGrid.h"

namespace bench {

// A full-size problem of distinct values, so every refreshed cell takes the
// general number format rather than the "0" of a fresh table.
void fillFullSize(ui::TFormMain &w)
{
    w.SpinEdit_n->setValue(state::MaxVariables);
    w.SpinEdit_m->setValue(state::MaxEquations);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(-1000, 1000);
    for (int r = 1; r <= state::MaxEquations + 1; ++r)
        for (int c = 1; c <= state::MaxVariables + 1; ++c) {
            state::Problem.SrcTable(r, c) = value(rng) / 3;
            state::Problem.WorkTable(r, c) = state::Problem.SrcTable(r, c);
        }
}

namespace {

using state::Problem;

long rssKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The handler and the repaint it causes, in milliseconds.
template <typename Step>
double timed(Step step)
{
    const double t0 = now();
    step();
    QCoreApplication::processEvents();
    return (now() - t0) * 1e3;
}

void dimensionSteps()
{
    Problem.reset();
    ui::TFormMain w;
    w.show();
    QCoreApplication::processEvents();
    fillFullSize(w);
    QCoreApplication::processEvents();

    std::vector<double> mSteps, nSteps;
    for (int rep = 0; rep < 15; ++rep) {
        mSteps.push_back(timed([&] { w.SpinEdit_m->stepBy(-1); }));
        mSteps.push_back(timed([&] { w.SpinEdit_m->stepBy(1); }));
        // n can only go down while m < n - 1: lower m by one first, untimed.
        w.SpinEdit_m->stepBy(-1);
        nSteps.push_back(timed([&] { w.SpinEdit_n->stepBy(-1); }));
        nSteps.push_back(timed([&] { w.SpinEdit_n->stepBy(1); }));
        w.SpinEdit_m->stepBy(1);
    }
    const bool full = Problem.EquationCount == state::MaxEquations && Problem.VariableCount == state::MaxVariables;
    report({"one step of m at m = 100, n = 101, with repaint", median(mSteps), "ms", Goal::AtMost, 10});
    report({"one step of n at m = 100, n = 101, with repaint", median(nSteps), "ms", Goal::AtMost, 10});
    report({"table back at full size after the steps", full ? 1.0 : 0.0, "yes=1", Goal::AtLeast, 1});
    note("a step: exchange, resize, relabel, refresh of 10,302 distinct values; median of 30 steps each way");

    std::vector<double> blocks;
    for (int rep = 0; rep < 15; ++rep) {
        Problem.ResultRow = 0;
        blocks.push_back(timed([&] { solver::ShowStep(w, 0); }));
    }
    report({"ShowStep into the results grid, m = 100, n = 101, with repaint", median(blocks), "ms", Goal::AtMost, 50});
}

// The child side of the start-up figure: the program's own start-up steps,
// then the time of the first paint of the main window and the memory then.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == ui::FormMain && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    std::printf("shown %ld\n", rssKiB());
                    std::fflush(stdout);
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

void startUp()
{
    const char *const firstWindow = "start to the first painted main window (start-up probe)";
    const char *const memoryAtStart = "resident memory at start (start-up probe)";
    std::vector<double> times;
    std::vector<double> rss;
    for (int rep = 0; rep < 7; ++rep) {
        QProcess child;
        const double t0 = now();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-window")});
        const bool finished = child.waitForFinished(10000);
        const double elapsed = now() - t0;
        const QByteArray out = child.readAllStandardOutput();
        long kib = 0;
        const char *why = !finished                                    ? "the start-up probe did not finish in 10 s"
                          : child.exitStatus() != QProcess::NormalExit ? "the start-up probe crashed"
                          : child.exitCode() != 0                      ? "the start-up probe exited with an error"
                          : std::sscanf(out.constData(), "shown %ld", &kib) != 1
                              ? "the start-up probe printed no figure"
                              : nullptr;
        if (why) {
            if (!finished) child.kill();
            failed(firstWindow, why);
            failed(memoryAtStart, why);
            return;
        }
        times.push_back(elapsed * 1e3);
        rss.push_back(double(kib) / 1024);
    }
    report({firstWindow, median(times), "ms", Goal::AtMost, 300});
    report({memoryAtStart, median(rss), "MB", Goal::AtMost, 80});
    note("a new process each time (simplex-bench --first-window, which links more than simplex-tableau): loading,");
    note("the application set up as simplex-tableau's main() sets it up, both windows, the main window's first");
    note("paint; median of 7");
}

BENCH_SECTION(200, "The window's grids (m = 100, n = 101)", dimensionSteps);
BENCH_SECTION(210, "Start-up", startUp);

} // namespace

// Runs in the child process of the start-up figure: start-up as main() does
// it, until the main window has been painted once.
int firstWindowProbe(int argc, char **argv)
{
    state::establishFloatEnvironment();
    support::Program program(argc, argv, false);
    // The first paint comes from the event loop, after this.
    FirstPaint probe;
    qApp->installEventFilter(&probe);
    return QApplication::exec();
}

} // namespace bench
