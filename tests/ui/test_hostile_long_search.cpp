// Long searches in the real window: m = 50 and n = 101 (a vertex bound of
// about 2E29, so the search would run for ever) on a degenerate table that
// cycles: Beale's example in equations 1 to 3, 47 dense equations with their
// own basic variables whose positive free terms never win the ratio test, and
// columns that never enter. While it runs: events from outside are handled,
// Pause stops the pivots and lets the processor sleep, Stop and the closing
// of the window end it in the pass that handled them, and its 32-bit step
// counter ends in an error, not in a wrong count.
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "solver/Search.h"
#include "state/Errors.h"
#include "support/Driver.h"
#include "support/Timing.h"

using state::Extended;
using state::Problem;

namespace {

constexpr int M = 50;
constexpr int N = 101;

using support::Stamped;
using support::threadCpuSeconds;
using support::wallSeconds;
using Window = support::Window;

quint64 workTableHash() { return problems::tableHash(Problem.WorkTable); }

class Receiver : public QObject {
public:
    explicit Receiver(Window &w) : window(w) {}
    Window &window;
    struct Dispatch {
        double latency;
        long long passes;
        bool searching;
    };
    std::vector<Dispatch> seen;

    bool event(QEvent *e) override
    {
        if (e->type() != Stamped::type()) return QObject::event(e);
        const double latency = wallSeconds() - static_cast<Stamped *>(e)->postedAt;
        seen.push_back({latency, window.passes, window.searchRunning() && !window.BitBtn_Count->isEnabled()});
        return true;
    }
};

} // namespace

class TestHostileLongSearch : public QObject {
    Q_OBJECT

    support::Windows windows;
    QStringList shown;
    QStringList errors;

    Window &f() { return *windows.form; }

    // Beale's cycle with 47 dense equations under it (see the file's head).
    // The table goes into SrcTable and the grid is refreshed from it by a
    // change of m down and up again; Calculate brings it to canonical form.
    void loadCycle()
    {
        f().SpinEdit_n->setValue(N);
        f().SpinEdit_m->setValue(M);
        QCOMPARE(Problem.EquationCount, M);
        QCOMPARE(Problem.VariableCount, N);

        problems::paddedCycle(Problem.SrcTable, M, N, 7, problems::Padding::OwnBasis);
        f().SpinEdit_m->setValue(M - 1);
        f().SpinEdit_m->setValue(M);
        QCOMPARE(f().StGrid_SrcData->cellText(0, 4), QStringLiteral("X8"));
        QCOMPARE(f().StGrid_SrcData->cellText(5, 1), QStringLiteral("-8"));
    }

    void after(int ms, std::function<void()> action) { QTimer::singleShot(ms, this, std::move(action)); }

    // After the run: the state table's row, the user's basis written back,
    // step 0 alone in the log.
    void verifyAfterRun()
    {
        CHECK_STATE(f(), support::Phase::AfterRun);
        QCOMPARE(Problem.Basis[1], 1);
        QCOMPARE(Problem.Basis[4], 8);
        QCOMPARE(Problem.Basis[M], 54);
        QCOMPARE(f().StGrid_Results->rowCount(), M + 3); // step 0 alone
    }

private slots:
    void initTestCase()
    {
        ui::initApplication();
        ui::setMessageRecorder([this](const QString &text, ui::MsgKind) { shown << text; });
        ui::setBeepRecorder([] {});
        ui::setErrorRecorder(
            [this](const QString &caption, const QString &text) { errors << caption + QLatin1Char('|') + text; });
    }

    void init()
    {
        shown.clear();
        errors.clear();
        windows.open();
        ACTIVATE(&f());
        STEP(loadCycle());
    }

    void cleanup()
    {
        QVERIFY(errors.isEmpty());
        windows.close();
    }

    // Events posted from outside while the search runs are handled while it
    // runs, with pivots between them; the search would otherwise go on for
    // about 2E29 pivots.
    void eventsAreHandledDuringTheSearch()
    {
        constexpr int events = 25;
        Receiver receiver(f());
        std::thread poster;
        // The poster starts once the search pumps for the first time.
        after(0, [&] {
            poster = std::thread([&receiver] {
                for (int i = 0; i < events; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(4));
                    QCoreApplication::postEvent(&receiver, new Stamped(wallSeconds()));
                }
            });
        });
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (receiver.seen.size() == events && f().BitBtn_Stop->isEnabled())
                QTest::mouseClick(f().BitBtn_Stop, Qt::LeftButton);
        });
        watcher.start(2);
        QTest::mouseClick(f().BitBtn_Count, Qt::LeftButton);
        watcher.stop();
        if (poster.joinable()) poster.join();

        QCOMPARE(state::numberToText(Problem.StepLimit), std::string("1,99804427433372E29"));
        QCOMPARE(int(receiver.seen.size()), events);
        std::vector<double> latencies;
        for (std::size_t i = 0; i < receiver.seen.size(); ++i) {
            QVERIFY2(receiver.seen[i].searching, "an event waited for the end of the search");
            // Events that came together are handled in one pass.
            if (i > 0) QVERIFY(receiver.seen[i].passes >= receiver.seen[i - 1].passes);
            latencies.push_back(receiver.seen[i].latency * 1e3);
        }
        QVERIFY2(receiver.seen.back().passes > receiver.seen.front().passes,
                 "the search made no pass between the events");
        std::sort(latencies.begin(), latencies.end());
        qInfo("%lld passes; dispatch latency median %.2f ms, max %.2f ms (the benchmark holds the target)", f().passes,
              latencies[latencies.size() / 2], latencies.back());
        QVERIFY(shown.isEmpty()); // stopped: no outcome
        STEP(verifyAfterRun());
    }

    // A paused search pivots no more and sleeps on the event queue: in 300 ms
    // of pause it wakes only for the few events that come (the click's last
    // events, the timer that ends the pause: two to four), and its thread
    // uses almost none of the time. A loop that spins would use all of it; one
    // that polls, every 4 ms say, would wake some 75 times.
    void pauseStopsThePivotsAndSleeps()
    {
        long long passes0 = 0, waits0 = 0, passes1 = 0, waits1 = 0, passesResumed = 0, passes2 = 0;
        quint64 hash0 = 0, hash1 = 0, hash2 = 0;
        double cpu0 = 0, cpu1 = 0, wall0 = 0, wall1 = 0;
        after(30, [&] {
            QTest::mouseClick(f().BitBtn_Pause, Qt::LeftButton);
            passes0 = f().passes;
            waits0 = f().waits;
            hash0 = workTableHash();
            cpu0 = threadCpuSeconds();
            wall0 = wallSeconds();
            after(300, [&] {
                passes1 = f().passes;
                waits1 = f().waits;
                hash1 = workTableHash();
                cpu1 = threadCpuSeconds();
                wall1 = wallSeconds();
                QTest::mouseClick(f().BitBtn_Pause, Qt::LeftButton);
                passesResumed = f().passes;
                after(30, [&] {
                    passes2 = f().passes;
                    hash2 = workTableHash();
                    QTest::mouseClick(f().BitBtn_Stop, Qt::LeftButton);
                });
            });
        });
        QTest::mouseClick(f().BitBtn_Count, Qt::LeftButton);

        QVERIFY(passes0 > 0);
        QCOMPARE(hash1, hash0); // no pivot while paused
        const long long sleeps = waits1 - waits0;
        qInfo("paused 300 ms: %lld wake-ups, %lld passes, thread CPU %.1f%% of the time", sleeps, passes1 - passes0,
              100 * (cpu1 - cpu0) / (wall1 - wall0));
        QVERIFY2(sleeps <= 10, "a paused search should sleep until an event comes");
        QVERIFY(passes1 - passes0 <= sleeps + 1);
        QVERIFY2(cpu1 - cpu0 < 0.05 * (wall1 - wall0), "a paused search should leave the processor idle");
        // Resumed, it pivots again.
        QVERIFY(passes2 > passesResumed);
        QVERIFY(hash2 != hash1);
        QVERIFY(shown.isEmpty());
        STEP(verifyAfterRun());
    }

    // Stop and the closing of the window (by Exit, by the close box, by
    // Alt+В) end the search in the pass whose message processing handled
    // them: no further pass when it was running, one return to the message
    // step when it was paused, no further pivot either way, no box, no block.
    void endsInThePassThatHandledIt_data()
    {
        // clang-format off
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("paused");
        for (bool paused : {false, true})
            for (const char *how : {"Stop", "Exit", "close box", "Alt+В"})
                QTest::addRow("%s%s", how, paused ? ", paused" : "") << QString::fromUtf8(how) << paused;
        // clang-format on
    }
    void endsInThePassThatHandledIt()
    {
        QFETCH(QString, how);
        QFETCH(bool, paused);
        long long passesAfter = -1;
        quint64 hashAfter = 0;
        bool visibleDuring = false;
        bool goesOn = false;
        QTimer watchdog;
        after(20, [&] {
            if (paused) QTest::mouseClick(f().BitBtn_Pause, Qt::LeftButton);
            after(20, [&] {
                if (how == QLatin1String("Stop"))
                    QTest::mouseClick(f().BitBtn_Stop, Qt::LeftButton);
                else if (how == QLatin1String("Exit"))
                    QTest::mouseClick(f().BitBtn_Exit, Qt::LeftButton);
                else if (how == QLatin1String("close box"))
                    f().close();
                else
                    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget() ? QApplication::focusWidget() : &f(),
                                        Qt::Key(QChar(u'в').toUpper().unicode()), QString(), Qt::AltModifier);
                passesAfter = f().passes;
                hashAfter = workTableHash();
                visibleDuring = f().isVisible();
                // Should the search go on, it is ended here so that the test
                // fails instead of waiting.
                watchdog.start(2000);
            });
        });
        connect(&watchdog, &QTimer::timeout, this, [&] {
            goesOn = f().searchRunning();
            Problem.Paused = false;
            Problem.StopRequested = true;
        });
        watchdog.setSingleShot(true);
        QTest::mouseClick(f().BitBtn_Count, Qt::LeftButton);
        watchdog.stop();
        QVERIFY2(!goesOn, "the search went on after it was ended");

        QVERIFY(passesAfter > 0);
        QCOMPARE(f().passes - passesAfter, paused ? 1LL : 0LL);
        QCOMPARE(workTableHash(), hashAfter);
        QVERIFY(shown.isEmpty());
        STEP(verifyAfterRun());
        const bool closing = how != QLatin1String("Stop");
        QCOMPARE(f().terminated(), closing);
        QVERIFY(visibleDuring); // the window stays until the search has returned
        QCOMPARE(f().isVisible(), !closing);
        QCOMPARE(Problem.Paused, paused);
        QCOMPARE(Problem.StopRequested, !closing);
    }

    // Started near its limit through the test hook, the full-size cycle's
    // step counter overflows after thirteen more pivots: "Integer overflow",
    // which a solve run turns into its system-error box.
    void stepCounterOverflowsInAnEndlessSearch()
    {
        after(20, [&] { QTest::mouseClick(f().BitBtn_Stop, Qt::LeftButton); });
        QTest::mouseClick(f().BitBtn_Count, Qt::LeftButton);
        QVERIFY(shown.isEmpty());

        const long long before = f().passes;
        const quint64 hash = workTableHash();
        Problem.StopRequested = false;
        f().lockControls();
        QString raised;
        try {
            solver::search(f(), solver::Direction::Minimum, std::numeric_limits<std::int32_t>::max() - 13);
        } catch (const state::Error &e) {
            raised = QString::fromUtf8(e.what());
        }
        f().unlockControls();
        QCOMPARE(raised, QStringLiteral("Integer overflow"));
        QCOMPARE(f().passes - before, 14LL); // thirteen pivots, then the pass whose count overflows
        QVERIFY(workTableHash() != hash);
        QVERIFY(shown.isEmpty());
    }
};

QTEST_MAIN(TestHostileLongSearch)
#include "test_hostile_long_search.moc"
