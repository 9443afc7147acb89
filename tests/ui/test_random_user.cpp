// A seeded random user drives the main window headless with real key and
// mouse events: digits, letters, "," "." "-", Cyrillic letters and control
// keys into both grids, clicks on cells, buttons and radio buttons, the arrows
// of the spin edits, Calculate, Pause, Stop, New, the About box and closing
// the window, also in the middle of searches (now and then it types a
// degenerate problem that cycles, so that searches last). After every event
// the window is held against what must always be true: the dimensions and the
// grids' sizes, finite tables over their whole capacity, the cells as a
// refresh wrote them, the "L(x)" label, the grids' selected ranges, no control
// handed the focus by a control the program disabled, and the state table of
// the commands for the state that the events sent so far have led to.
//
// RANDOM_USER_SEED and RANDOM_USER_EVENTS choose the run (scripts/random-user.sh
// runs a long one); a failure names the seed and the index of the event.
//
// Events that come during a search are handed to the window where the search
// processes its messages, at pass numbers drawn from the seed, so a seed
// replays the same events in the same passes.
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <utility>

#include "editor/CellEntry.h"
#include "support/Driver.h"

using state::Problem;

namespace {

constexpr quint64 DefaultSeed = 20240611;
constexpr long long DefaultEvents = 20000;

quint64 envNumber(const char *name, quint64 fallback)
{
    bool ok = false;
    const quint64 v = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? v : fallback;
}

using support::Phase;
using support::phaseName;
using texts::Report;

struct Message {
    QString text;
    ui::MsgKind kind;
};

Report reportOf(const QString &text) { return texts::reportOf(text.toStdString()); }

// The number after "на кроці " in an outcome message.
long stepOf(const QString &text)
{
    const QString mark = QStringLiteral("на кроці ");
    const qsizetype at = text.indexOf(mark);
    if (at < 0) return -1;
    qsizetype end = at + mark.size();
    while (end < text.size() && text[end].isDigit())
        ++end;
    return text.mid(at + mark.size(), end - at - mark.size()).toLong();
}

// Number texts by the value's bits (sign included): refresh checks convert
// few distinct values many times.
class TextCache {
public:
    const std::string &text(state::Extended v)
    {
        unsigned char bits[10];
        std::memcpy(bits, &v, sizeof bits);
        const std::string key(reinterpret_cast<const char *>(bits), sizeof bits);
        auto it = cache_.find(key);
        if (it == cache_.end()) it = cache_.emplace(key, state::numberToText(v)).first;
        return it->second;
    }

private:
    std::map<std::string, std::string> cache_;
};

// One event the user sends: what it is (for the report) and how to send it.
struct Scripted {
    QString what;
    std::function<void()> send;
};

class RandomUser : public QObject {
public:
    RandomUser(quint64 seed, long long events) : seed_(seed), total_(events), rng_(seed) {}

    // Runs the whole sequence; returns the first failure, empty if none.
    QString run()
    {
        // Qt hands the focus of a control being disabled to the next one in
        // the tab chain; the window must not let it (the next Space or Enter
        // would press a command the user never chose).
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            if (windows_.form && old && now && focusHandedOn_.isEmpty() && old->window() == windows_.form.get()
                && !old->isEnabled())
                focusHandedOn_ =
                    QStringLiteral("%1 took the focus from the disabled %2").arg(now->objectName(), old->objectName());
        });
        newSession();
        while (failure_.isEmpty() && sent_ < total_) {
            if (sessionClosed_) newSession();
            step(false);
            // The window's own events (repaints, the grids' queued updates)
            // come through every few events, as between a user's keystrokes.
            if (failure_.isEmpty() && !sessionClosed_ && below(4) == 0) QCoreApplication::processEvents();
        }
        endSession();
        return failure_;
    }

    long long sent() const { return sent_; }
    long long runs() const { return runsLocked_; }
    long long sessions() const { return sessions_; }
    long long nestedEvents() const { return nestedTotal_; }
    long long longestSearch() const { return longestSearch_; }
    // How often each thing happened, for the run's summary.
    QString tally() const
    {
        QStringList parts;
        for (const auto &[what, count] : tally_)
            parts << QStringLiteral("%1 %2").arg(count).arg(what);
        return parts.join(QStringLiteral(", "));
    }

    QList<Message> messages;
    QStringList errors;
    long long beeps = 0;

private:
    // ---- random choices --------------------------------------------------

    quint64 seed_;
    long long total_;
    std::mt19937_64 rng_;

    int below(int n) { return int(rng_() % quint64(n)); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    template <typename T>
    const T &pick(std::initializer_list<T> items)
    {
        return items.begin()[below(int(items.size()))];
    }

    // ---- the window --------------------------------------------------------

    support::Windows windows_;
    support::Window &f() { return *windows_.form; }

    // The controls the user reaches, found by their names as any tool would.
    struct Controls {
        ui::BitmapButton *BitBtn_Count, *BitBtn_New, *BitBtn_Pause, *BitBtn_Stop, *BitBtn_About, *BitBtn_Exit;
        QRadioButton *RadioButton_Min, *RadioButton_Max;
        ui::SpinEdit *SpinEdit_m, *SpinEdit_n;
        ui::StringGrid *StGrid_SrcData, *StGrid_Results;
        QWidget *Panel_TargetType;
        QWidget *Panel1, *Panel3;
        QSplitter *Splitter1;
    } c_{};

    template <typename T>
    T *named(const char *name)
    {
        T *w = f().findChild<T *>(QLatin1String(name));
        if (!w) qFatal("no control named %s", name);
        return w;
    }

    void findControls()
    {
        c_.BitBtn_Count = named<ui::BitmapButton>("BitBtn_Count");
        c_.BitBtn_New = named<ui::BitmapButton>("BitBtn_New");
        c_.BitBtn_Pause = named<ui::BitmapButton>("BitBtn_Pause");
        c_.BitBtn_Stop = named<ui::BitmapButton>("BitBtn_Stop");
        c_.BitBtn_About = named<ui::BitmapButton>("BitBtn_About");
        c_.BitBtn_Exit = named<ui::BitmapButton>("BitBtn_Exit");
        c_.RadioButton_Min = named<QRadioButton>("RadioButton_Min");
        c_.RadioButton_Max = named<QRadioButton>("RadioButton_Max");
        c_.SpinEdit_m = named<ui::SpinEdit>("SpinEdit_m");
        c_.SpinEdit_n = named<ui::SpinEdit>("SpinEdit_n");
        c_.StGrid_SrcData = named<ui::StringGrid>("StGrid_SrcData");
        c_.StGrid_Results = named<ui::StringGrid>("StGrid_Results");
        c_.Panel_TargetType = named<QWidget>("Panel_TargetType");
        c_.Panel1 = named<QWidget>("Panel1");
        c_.Panel3 = named<QWidget>("Panel3");
        c_.Splitter1 = named<QSplitter>("Splitter1");
    }

    void newSession()
    {
        endSession();
        ++sessions_;
        windows_.open();
        findControls();
        wire();

        phase_ = Phase::Start;
        paused_ = stopRequested_ = false;
        minChosen_ = true;
        expectEditing_ = true;
        m_ = 2;
        n_ = 4;
        expectedResultRows_ = 2;
        sessionClosed_ = false;
        runPending_ = false;

        if (!drive::activate(&f())) fail(QStringLiteral("the window did not become active"));
        // Everything as FormCreate leaves it.
        refreshedM_ = refreshedN_ = true;
        check();
    }

    void endSession() { windows_.close(); }

    // Observers of the commands, whatever route (mouse, Space, Enter, access
    // key) pressed them, and of the source grid's selections.
    void wire()
    {
        connect(c_.BitBtn_Count, &QPushButton::pressed, this, [this] { calculatePressed(); });
        connect(c_.BitBtn_Count, &QPushButton::clicked, this, [this] { runFinished(); });
        connect(c_.BitBtn_New, &QPushButton::clicked, this, [this] {
            if (phase_ != Phase::AfterRun) fail(QStringLiteral("New pressed %1").arg(phaseName(phase_)));
            phase_ = Phase::AfterNew;
            expectedResultRows_ = 2;
        });
        connect(c_.BitBtn_Pause, &QPushButton::clicked, this, [this] {
            if (phase_ != Phase::Searching) fail(QStringLiteral("Pause pressed %1").arg(phaseName(phase_)));
            paused_ = !paused_;
            count("pauses and resumes");
            if (paused_) pausedTable_ = problems::tableHash(Problem.WorkTable);
        });
        connect(c_.BitBtn_Stop, &QPushButton::clicked, this, [this] {
            if (phase_ != Phase::Searching) fail(QStringLiteral("Stop pressed %1").arg(phaseName(phase_)));
            stopRequested_ = true;
            if (!stopInRun_ && !closedInRun_) noteEnd();
            stopInRun_ = true;
        });
        connect(c_.BitBtn_About, &QPushButton::pressed, this, [this] { scheduleAboutCloser(); });
        connect(c_.RadioButton_Min, &QRadioButton::clicked, this, [this] { choiceClicked(true); });
        connect(c_.RadioButton_Max, &QRadioButton::clicked, this, [this] { choiceClicked(false); });

        // Every change event of a spin edit refreshes the value cells.
        for (ui::SpinEdit *spin : {c_.SpinEdit_m, c_.SpinEdit_n}) {
            auto handler = spin->onChange;
            spin->onChange = [this, handler] {
                ++changeEvents_;
                handler();
            };
        }
        // The editing switch follows the cell selected last (off on the
        // "L(x)" label and while the input is locked); leaving the grid
        // switches it on unless the input is locked.
        ui::StringGrid *src = c_.StGrid_SrcData;
        auto select = src->onSelectCell;
        src->onSelectCell = [this, src, select](int col, int row, bool &canSelect) {
            expectEditing_ = editor::editingAfterSelect(col, row, src->rowCount(), locked());
            select(col, row, canSelect);
        };
        auto exit = src->onExit;
        src->onExit = [this, exit] {
            expectEditing_ = !locked();
            exit();
        };
        // Coming back switches it off where a selection of the current cell
        // would (the "L(x)" label, the locked input).
        auto enter = src->onEnter;
        src->onEnter = [this, src, enter] {
            if (!editor::editingAfterSelect(src->col(), src->row(), src->rowCount(), locked())) expectEditing_ = false;
            enter();
        };

        f().onPass = [this] { duringPass(); };
        f().onWait = [this] { whilePaused(); };
    }

    // ---- the state that the events have led to ----------------------------

    Phase phase_ = Phase::Start;
    bool paused_ = false;
    bool stopRequested_ = false;
    bool minChosen_ = true;
    bool expectEditing_ = true;
    int m_ = 2;
    int n_ = 4;
    int expectedResultRows_ = 2;
    long long expectedBeeps_ = 0;
    bool sessionClosed_ = false;
    bool refreshedM_ = false;
    bool refreshedN_ = false;
    bool expectChange_ = false;
    bool layoutChanged_ = false;
    long long changeEvents_ = 0;

    // The solve run in progress.
    bool runPending_ = false;
    Phase phaseBeforeRun_ = Phase::Start;
    qsizetype runMessages_ = 0;
    qsizetype runErrors_ = 0;
    bool stopInRun_ = false;
    bool closedInRun_ = false;
    long long passesAtEnd_ = 0;
    bool endWhilePaused_ = false;
    quint64 tableAtEnd_ = 0;
    bool inWait_ = false;
    long long nestedInRun_ = 0;
    long long nextInjection_ = 0;
    quint64 pausedTable_ = 0;
    long long runsLocked_ = 0;
    long long sessions_ = 0;
    long long nestedTotal_ = 0;
    long long longestSearch_ = 0;
    std::map<QString, long long> tally_;
    void count(const char *what) { ++tally_[QString::fromUtf8(what)]; }

    bool locked() const { return phase_ == Phase::Searching || phase_ == Phase::AfterRun; }

    // Where the search stands when Stop or the close is handled.
    void noteEnd()
    {
        passesAtEnd_ = f().passes;
        endWhilePaused_ = inWait_;
        tableAtEnd_ = problems::tableHash(Problem.WorkTable);
    }

    void calculatePressed()
    {
        if (phase_ == Phase::Searching) fail(QStringLiteral("Calculate pressed during a search"));
        if (runPending_) fail(QStringLiteral("Calculate pressed inside a run"));
        runPending_ = true;
        phaseBeforeRun_ = phase_;
        runMessages_ = messages.size();
        runErrors_ = errors.size();
        stopInRun_ = closedInRun_ = false;
        nestedInRun_ = 0;
        nextInjection_ = f().passes + 1 + below(12);
    }

    // The run has returned (the window's own handler ran first).
    void runFinished()
    {
        if (!runPending_) {
            fail(QStringLiteral("Calculate clicked without being pressed"));
            return;
        }
        runPending_ = false;
        longestSearch_ = std::max(longestSearch_, nestedInRun_);
        const QList<Message> shown = messages.mid(runMessages_);
        const QStringList raised = errors.mid(runErrors_);
        accountedMessages_ = messages.size();
        accountedErrors_ = errors.size();

        bool inputError = false;
        for (const Message &msg : shown) {
            const Report r = reportOf(msg.text);
            inputError = inputError || r == Report::DuplicateBasis || r == Report::ZeroPivot;
        }
        if (!raised.isEmpty() || inputError) {
            // Stopped before its lock: nothing the user sees has changed.
            if (phase_ == Phase::Searching)
                fail(QStringLiteral("a run refused at its input checks had already searched"));
            count(raised.isEmpty() ? "runs refused by their input" : "canonical forms overflowed");
            if (!raised.isEmpty()) {
                // Only an overflow of the canonical form escapes a run.
                if (raised.size() != 1 || !shown.isEmpty()
                    || raised[0] != ui::applicationTitle() + QStringLiteral("|Floating point overflow"))
                    fail(QStringLiteral("unexpected errors of a run: ") + raised.join(QLatin1String("; ")));
            } else {
                if (shown.size() != 1 || shown[0].kind != ui::MsgKind::Error)
                    fail(QStringLiteral("an input error comes alone, as an error box"));
                ++expectedBeeps_;
            }
            phase_ = phaseBeforeRun_;
            return;
        }

        // The run locked the input and searched.
        ++runsLocked_;
        qsizetype i = 0;
        for (; i < shown.size() && reportOf(shown[i].text) == Report::Warning; ++i) {
            if (shown[i].kind != ui::MsgKind::Warning) fail(QStringLiteral("a warning not in a warning box"));
            ++expectedBeeps_;
            count("warnings");
        }
        const QList<Message> outcome = shown.mid(i);
        if (stopInRun_ || closedInRun_) {
            count(closedInRun_ ? "searches ended by closing" : "searches stopped");
            if (!outcome.isEmpty()) fail(QStringLiteral("a stopped search reported: ") + outcome[0].text);
            // A stop handled in a pass ends the search in that pass; one
            // handled while paused lets it go back to its message step once.
            // Neither pivots again.
            const long long more = f().passes - passesAtEnd_;
            if (more > (endWhilePaused_ ? 1 : 0))
                fail(QStringLiteral("%1 more passes after the search was stopped").arg(more));
            if (problems::tableHash(Problem.WorkTable) != tableAtEnd_)
                fail(QStringLiteral("the search pivoted after it was stopped"));
            expectedResultRows_ = m_ + 3;
        } else if (outcome.size() != 1) {
            fail(QStringLiteral("%1 outcome messages for one search").arg(outcome.size()));
        } else {
            checkOutcome(outcome[0]);
        }
        phase_ = Phase::AfterRun;
        expectEditing_ = false;
    }

    void checkOutcome(const Message &msg)
    {
        const Report r = reportOf(msg.text);
        const auto word = [&](const char *min, const char *max) {
            return msg.text.contains(QString::fromUtf8(minChosen_ ? min : max));
        };
        const long step = stepOf(msg.text);
        count(r == Report::Success ? "optima" : r == Report::Unbounded ? "unbounded" : "vertex bounds passed");
        switch (r) {
        case Report::Success:
            if (msg.kind != ui::MsgKind::Information || !word("мінімум", "максимум"))
                fail(QStringLiteral("success box: ") + msg.text);
            expectedResultRows_ = step > 0 ? 2 * m_ + 6 : m_ + 3;
            break;
        case Report::Unbounded:
            if (msg.kind != ui::MsgKind::Information || !word("знизу", "згори"))
                fail(QStringLiteral("unbounded box: ") + msg.text);
            expectedResultRows_ = step > 0 ? 2 * m_ + 6 : m_ + 3;
            break;
        case Report::Limit:
            if (msg.kind != ui::MsgKind::Error || !word("умови мінімуму", "умови максимуму"))
                fail(QStringLiteral("limit box: ") + msg.text);
            expectedResultRows_ = m_ + 3;
            break;
        default: fail(QStringLiteral("unexpected outcome of a search: ") + msg.text);
        }
    }

    void choiceClicked(bool minimum)
    {
        if (locked()) fail(QStringLiteral("the Min/Max choice changed %1").arg(phaseName(phase_)));
        minChosen_ = minimum;
    }

    // ---- events during a search --------------------------------------------

    // Once Stop or the close has been handled the search goes back to its
    // message step at most once (when it was paused), and never sleeps again.
    bool searchGoesOnAfterItsEnd(bool sleeping)
    {
        if (!stopInRun_ && !closedInRun_) return false;
        if (sleeping || f().passes > passesAtEnd_ + (endWhilePaused_ ? 1 : 0)) {
            fail(sleeping ? QStringLiteral("the search slept again after it was stopped")
                          : QStringLiteral("the search made another pass after it was stopped"));
            return true;
        }
        return false;
    }

    void duringPass()
    {
        if (depth_ != 1 || !runPending_ || !failure_.isEmpty() || sessionClosed_) return;
        if (searchGoesOnAfterItsEnd(false)) return;
        enterSearch();
        if (f().passes < nextInjection_) return;
        nextInjection_ = f().passes + 1 + below(chance(0.7) ? 4 : 40);
        step(true);
    }

    // A paused search sleeps on the event queue: each wake-up is the next
    // event of the user, and a zero timer stands for its arrival.
    void whilePaused()
    {
        if (depth_ != 1 || !runPending_ || !failure_.isEmpty() || sessionClosed_ || searchGoesOnAfterItsEnd(true)) {
            // Let a failing run end: unpaused and stopped, it returns.
            if (!failure_.isEmpty()) Problem.Paused = false;
            QTimer::singleShot(0, this, [] {});
            return;
        }
        enterSearch();
        if (Problem.Paused && problems::tableHash(Problem.WorkTable) != pausedTable_)
            fail(QStringLiteral("the table changed while the search was paused"));
        inWait_ = true;
        step(true);
        inWait_ = false;
        QTimer::singleShot(0, this, [] {});
    }

    void enterSearch()
    {
        if (phase_ == Phase::Searching) return;
        phase_ = Phase::Searching;
        paused_ = stopRequested_ = false;
        expectEditing_ = false;
        expectedResultRows_ = m_ + 3;
    }

    // ---- one event -----------------------------------------------------------

    int depth_ = 0;
    long long sent_ = 0;
    long long index_ = 0;
    std::deque<Scripted> script_;
    // The last events, each logged before it is sent (the one that starts a
    // search is still being sent while the events of the search come).
    std::deque<std::pair<long long, QString>> recent_;
    QString announced_;
    QString failure_;

    void announce(const QString &what)
    {
        announced_ = what;
        for (auto it = recent_.rbegin(); it != recent_.rend(); ++it)
            if (it->first == index_) {
                it->second = QStringLiteral("#%1 %2%3")
                                 .arg(index_)
                                 .arg(depth_ > 1 ? QStringLiteral("(searching) ") : QString(), what);
                return;
            }
    }
    TextCache texts_;

    void step(bool nested)
    {
        if (!failure_.isEmpty() || sessionClosed_) return;
        if (QApplication::activeModalWidget()) return; // the About box holds the input
        if (runPending_ && !nested) {
            fail(QStringLiteral("an event came while a run was still in progress"));
            return;
        }
        ++depth_;
        const long long index = sent_++;
        index_ = index;
        if (nested) {
            ++nestedInRun_;
            ++nestedTotal_;
        }
        if (!f().isActiveWindow()) {
            // The user comes back to it (nothing else does without a window
            // manager, after the About box for one).
            f().activateWindow();
            QApplication::setActiveWindow(&f());
        }
        refreshedM_ = refreshedN_ = expectChange_ = layoutChanged_ = false;
        const long long changesBefore = changeEvents_;
        recent_.emplace_back(index, QStringLiteral("#%1 ?").arg(index));
        if (recent_.size() > 24) recent_.pop_front();

        if (nested) {
            announce(duringSearch());
        } else if (!script_.empty()) {
            Scripted s = std::move(script_.front());
            script_.pop_front();
            announce(s.what);
            s.send();
        } else {
            announce(randomEvent());
        }
        index_ = index; // events during a search had their own

        if (f().terminated()) {
            if (runPending_) {
                if (!stopInRun_ && !closedInRun_) noteEnd();
                closedInRun_ = true;
            } else {
                sessionClosed_ = true;
            }
        }
        if (expectChange_ != (changeEvents_ != changesBefore))
            fail(expectChange_ ? QStringLiteral("a change of m or n raised no change event")
                               : QStringLiteral("a change event came without a change of m or n"));
        check();
        --depth_;

        // A search outlives the events it was given: the user stops it.
        if (nested && failure_.isEmpty() && phase_ == Phase::Searching && !stopRequested_ && !f().terminated()
            && (sent_ >= total_ || nestedInRun_ >= 400)) {
            ++depth_;
            index_ = sent_++;
            recent_.emplace_back(index_, QStringLiteral("#%1 (searching) Stop, to end the search").arg(index_));
            if (recent_.size() > 24) recent_.pop_front();
            QTest::mouseClick(c_.BitBtn_Stop, Qt::LeftButton);
            check();
            --depth_;
        }
    }

    QString randomEvent()
    {
        const int roll = below(1000);
        if (roll < 130) return clickSourceGrid();
        if (roll < 190)
            return clickSourceCell(below(c_.StGrid_SrcData->colCount()), 1 + below(c_.StGrid_SrcData->rowCount() - 1));
        if (roll < 210) return doubleClickSourceGrid();
        if (roll < 240) return clickResultsGrid();
        if (roll < 580) return typeCharacter();
        if (roll < 700) return controlKey();
        if (roll < 790) return spinKey();
        if (roll < 820) return spinArrowClick();
        if (roll < 860) return clickButton(c_.BitBtn_Count);
        if (roll < 880) return clickButton(c_.BitBtn_New);
        if (roll < 890) return clickButton(c_.BitBtn_Pause);
        if (roll < 900) return clickButton(c_.BitBtn_Stop);
        if (roll < 906) return clickButton(c_.BitBtn_About);
        if (roll < 925) return clickButton(pick({c_.RadioButton_Min, c_.RadioButton_Max}));
        if (roll < 940) return altKey();
        if (roll < 945) return focusSpin(pick({c_.SpinEdit_m, c_.SpinEdit_n}));
        if (roll < 955) return resizeWindow();
        if (roll < 965) return dragSplitter();
        if (roll < 980) return stretchRange();
        if (roll < 998) {
            announce(QStringLiteral("pending window events"));
            QCoreApplication::processEvents();
            return announced_;
        }
        if (roll < 999) return chance(0.5) ? clickButton(c_.BitBtn_Exit) : altF4();
        return cyclingProblem();
    }

    // What a user can reach while a search runs (most of it refused).
    QString duringSearch()
    {
        const int roll = below(1000);
        if (roll < 80) return clickButton(c_.BitBtn_Pause);
        if (roll < 110) return clickButton(c_.BitBtn_Stop);
        if (roll < 125) return clickButton(c_.BitBtn_About);
        if (roll < 128) return clickButton(c_.BitBtn_Exit);
        if (roll < 160) return clickButton(pick({c_.BitBtn_Count, c_.BitBtn_New}));
        if (roll < 190) return clickButton(pick({c_.RadioButton_Min, c_.RadioButton_Max}));
        if (roll < 320) return clickSourceGrid();
        if (roll < 360)
            return clickSourceCell(below(c_.StGrid_SrcData->colCount()), 1 + below(c_.StGrid_SrcData->rowCount() - 1));
        if (roll < 400) return clickResultsGrid();
        if (roll < 420) return doubleClickSourceGrid();
        if (roll < 620) return typeCharacter();
        if (roll < 760) return controlKey();
        if (roll < 860) return spinKey();
        if (roll < 890) return spinArrowClick();
        if (roll < 920) return altKey();
        if (roll < 935) return resizeWindow();
        if (roll < 950) return dragSplitter();
        if (roll < 952) return altF4();
        if (roll < 970) return stretchRange();
        return QStringLiteral("nothing");
    }

    // ---- kinds of events ---------------------------------------------------

    QString clickSourceGrid()
    {
        QWidget *vp = c_.StGrid_SrcData->viewport();
        const QPoint at(below(std::max(vp->width(), 1)), below(std::max(vp->height(), 1)));
        announce(QStringLiteral("click in the source grid at (%1, %2)").arg(at.x()).arg(at.y()));
        QTest::mouseClick(vp, Qt::LeftButton, {}, at);
        return announced_;
    }

    QString clickSourceCell(int col, int row)
    {
        ui::StringGrid *g = c_.StGrid_SrcData;
        if (col >= g->colCount() || row >= g->rowCount()) return QStringLiteral("nothing (cell gone)");
        // The user scrolls the cell into view and clicks it.
        g->scrollTo(g->model()->index(row - 1, col));
        const QRect r = g->cellRect(col, row);
        announce(QStringLiteral("click on source cell (%1, %2)").arg(col).arg(row));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        return announced_;
    }

    // A range in either grid: a drag between two points, or a Shift+click.
    QString stretchRange()
    {
        ui::StringGrid *g = chance(0.7) ? c_.StGrid_SrcData : c_.StGrid_Results;
        QWidget *vp = g->viewport();
        const auto point = [&] { return QPoint(below(std::max(vp->width(), 1)), below(std::max(vp->height(), 1))); };
        const QPoint from = point();
        const QPoint to = point();
        if (chance(0.5)) {
            announce(QStringLiteral("Shift+click in %1 at (%2, %3)").arg(g->objectName()).arg(to.x()).arg(to.y()));
            QTest::mouseClick(vp, Qt::LeftButton, Qt::ShiftModifier, to);
        } else {
            announce(QStringLiteral("drag in %1 from (%2, %3) to (%4, %5)")
                         .arg(g->objectName())
                         .arg(from.x())
                         .arg(from.y())
                         .arg(to.x())
                         .arg(to.y()));
            QTest::mousePress(vp, Qt::LeftButton, {}, from);
            QTest::mouseMove(vp, to);
            QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
        }
        return announced_;
    }

    QString doubleClickSourceGrid()
    {
        QWidget *vp = c_.StGrid_SrcData->viewport();
        const QPoint at(below(std::max(vp->width(), 1)), below(std::max(vp->height(), 1)));
        announce(QStringLiteral("double click in the source grid at (%1, %2)").arg(at.x()).arg(at.y()));
        QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
        return announced_;
    }

    QString clickResultsGrid()
    {
        QWidget *vp = c_.StGrid_Results->viewport();
        const QPoint at(below(std::max(vp->width(), 1)), below(std::max(vp->height(), 1)));
        const bool twice = chance(0.2);
        announce(QStringLiteral("%1 in the results grid at (%2, %3)")
                     .arg(twice ? "double click" : "click")
                     .arg(at.x())
                     .arg(at.y()));
        if (twice)
            QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(vp, Qt::LeftButton, {}, at);
        return announced_;
    }

    QWidget *keyTarget()
    {
        QWidget *w = QApplication::focusWidget();
        return w && w->window() == &f() ? w : &f();
    }

    ui::SpinEdit *spinWithFocus()
    {
        QWidget *w = QApplication::focusWidget();
        for (ui::SpinEdit *s : {c_.SpinEdit_m, c_.SpinEdit_n})
            if (w && (w == s || s->isAncestorOf(w))) return s;
        return nullptr;
    }

    // The change that one step of a spin edit makes, as the control and the
    // change handler give it: clamped to the control's bounds (no change
    // event when that leaves the text as it is), then corrected against the
    // other count. A read-only spin edit only beeps.
    void predictSpinStep(ui::SpinEdit *s, int direction)
    {
        if (locked()) {
            ++expectedBeeps_;
            return;
        }
        if (s == c_.SpinEdit_m) {
            const int v = std::clamp(m_ + direction, 1, 100);
            if (v == m_) return;
            expectChange_ = refreshedM_ = true;
            m_ = v >= n_ ? n_ - 1 : v;
        } else {
            const int v = std::clamp(n_ + direction, 2, 101);
            if (v == n_) return;
            expectChange_ = refreshedN_ = true;
            n_ = v <= m_ ? m_ + 1 : v;
        }
    }

    void sendKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers mods = {}, const QString &text = QString())
    {
        // The spin edits step on Up and Down whatever the modifiers (Shift+Down included).
        if (ui::SpinEdit *s = spinWithFocus(); s && (key == Qt::Key_Up || key == Qt::Key_Down))
            predictSpinStep(s, key == Qt::Key_Up ? 1 : -1);
        if (text.isEmpty())
            QTest::keyClick(target, key, mods);
        else
            QTest::sendKeyEvent(QTest::Click, target, key, text, mods);
    }

    QString typeCharacter()
    {
        static const QString digits = QStringLiteral("0123456789");
        static const QString others = QStringLiteral("Xx,.-+ EeaZ");
        static const QString cyrillic = QStringLiteral("аХхжіїєґЁЯ");
        QChar ch;
        const int roll = below(100);
        if (roll < 50)
            ch = digits[below(int(digits.size()))];
        else if (roll < 65)
            ch = pick({QChar(u','), QChar(u'.'), QChar(u'-')});
        else if (roll < 80)
            ch = others[below(int(others.size()))];
        else
            ch = cyrillic[below(int(cyrillic.size()))];
        // The key code is the letter's capital, as a keyboard layout gives it.
        const Qt::Key key = Qt::Key(ch.toUpper().unicode());
        QWidget *target = keyTarget();
        announce(QStringLiteral("type \"%1\" into %2").arg(ch, target->objectName()));
        sendKey(target, key, ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(ch));
        return announced_;
    }

    QString controlKey()
    {
        struct K {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char *name;
        };
        static const K keys[] = {
            {Qt::Key_Backspace, {}, "Backspace"},
            {Qt::Key_Backspace, {}, "Backspace"},
            {Qt::Key_Delete, {}, "Delete"},
            {Qt::Key_Return, {}, "Enter"},
            {Qt::Key_Escape, {}, "Esc"},
            {Qt::Key_Tab, {}, "Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Left, {}, "Left"},
            {Qt::Key_Right, {}, "Right"},
            {Qt::Key_Up, {}, "Up"},
            {Qt::Key_Down, {}, "Down"},
            {Qt::Key_Home, {}, "Home"},
            {Qt::Key_End, {}, "End"},
            {Qt::Key_PageUp, {}, "Page Up"},
            {Qt::Key_PageDown, {}, "Page Down"},
            {Qt::Key_F2, {}, "F2"},
            {Qt::Key_Insert, {}, "Insert"},
            {Qt::Key_Space, {}, "Space"},
            {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
            {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
            {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
            {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
            {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
            {Qt::Key_H, Qt::ControlModifier, "Ctrl+H"},
            {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
            {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
            {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
            {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
            {Qt::Key_Up, Qt::ShiftModifier, "Shift+Up"},
            {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
            {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
        };
        const K &k = keys[below(int(std::size(keys)))];
        QWidget *target = keyTarget();
        announce(QStringLiteral("%1 to %2").arg(QLatin1String(k.name), target->objectName()));
        sendKey(target, k.key, k.mods);
        return announced_;
    }

    QString focusSpin(ui::SpinEdit *s)
    {
        announce(QStringLiteral("click into %1").arg(s->objectName()));
        QTest::mouseClick(s->findChild<QLineEdit *>(), Qt::LeftButton);
        return announced_;
    }

    // The user mostly keeps to tables of a modest size.
    int spinDirection(ui::SpinEdit *s)
    {
        const int value = s == c_.SpinEdit_m ? m_ : n_;
        return chance(value < 25 ? 0.5 : 0.35) ? 1 : -1;
    }

    QString spinKey()
    {
        ui::SpinEdit *s = spinWithFocus();
        if (!s) return focusSpin(pick({c_.SpinEdit_m, c_.SpinEdit_n}));
        const int direction = spinDirection(s);
        announce(QStringLiteral("%1 on %2").arg(direction > 0 ? "Up" : "Down", s->objectName()));
        sendKey(keyTarget(), direction > 0 ? Qt::Key_Up : Qt::Key_Down);
        return announced_;
    }

    QString spinArrowClick()
    {
        ui::SpinEdit *s = pick({c_.SpinEdit_m, c_.SpinEdit_n});
        const int direction = spinDirection(s);
        announce(QStringLiteral("click on the %1 arrow of %2").arg(direction > 0 ? "up" : "down", s->objectName()));
        predictSpinStep(s, direction);
        drive::clickSpinArrow(s, direction > 0);
        return announced_;
    }

    QString clickButton(QAbstractButton *b)
    {
        announce(QStringLiteral("click on %1").arg(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton);
        return announced_;
    }

    QString altKey()
    {
        // Р Calculate, П About (before Pause), Н New, В Exit; others do nothing.
        const char16_t letter = chance(0.02) ? u'в' : pick({u'р', u'п', u'н', u'с', u'x', u'ж'});
        announce(QStringLiteral("Alt+%1").arg(QChar(letter)));
        QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key(QChar(letter).toUpper().unicode()), QString(),
                            Qt::AltModifier);
        return announced_;
    }

    QString altF4()
    {
        announce(QStringLiteral("Alt+F4"));
        QTest::keyClick(keyTarget(), Qt::Key_F4, Qt::AltModifier);
        return announced_;
    }

    // The window system delivers the new size before the next event.
    QString resizeWindow()
    {
        const QSize size(640 + below(300), 460 + below(340));
        announce(QStringLiteral("resize the window to %1 x %2").arg(size.width()).arg(size.height()));
        f().resize(size);
        QCoreApplication::processEvents();
        layoutChanged_ = true;
        return announced_;
    }

    QString dragSplitter()
    {
        QWidget *bar = c_.Splitter1->handle(1);
        const QPoint grip(20 + below(std::max(bar->width() - 40, 1)), bar->height() / 2);
        const int dy = below(801) - 400;
        announce(QStringLiteral("drag the splitter by %1").arg(dy));
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(bar, grip + QPoint(0, dy / 2));
        QTest::mouseMove(bar, grip + QPoint(0, dy));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, dy));
        QCoreApplication::processEvents();
        layoutChanged_ = true;
        return announced_;
    }

    // The About box is closed a moment after it opens, by OK, Esc, Enter or
    // its close box.
    void scheduleAboutCloser()
    {
        count("About boxes");
        const int how = below(4);
        const int delay = below(4);
        QTimer::singleShot(delay, this, [this, how] { closeAbout(how, 200); });
    }

    void closeAbout(int how, int triesLeft)
    {
        ui::TAboutBox *box = windows_.about.get();
        if (!box || !box->isVisible() || QApplication::activeModalWidget() != box) {
            if (triesLeft > 0 && box)
                QTimer::singleShot(1, this, [this, how, triesLeft] { closeAbout(how, triesLeft - 1); });
            return;
        }
        switch (how) {
        case 0: QTest::mouseClick(box->BitBtnOK, Qt::LeftButton); break;
        case 1: QTest::keyClick(box, Qt::Key_Escape); break;
        case 2: QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return); break;
        default: box->close(); break;
        }
    }

    // ---- a degenerate problem that cycles ----------------------------------

    // Beale's cycling example (m = 3, n = 7) on a fresh start, n raised so
    // that the vertex bound C(n, m) is large, and sometimes a fourth equation
    // with its own basic variable X8: a minimum search then cycles until the
    // user stops it (or, for a small bound, until the bound is passed).
    QString cyclingProblem()
    {
        const int n = chance(0.3) ? 8 + below(10) : 40 + below(62);
        const bool fourth = chance(0.5);
        auto add = [this](QString what, std::function<void()> send) {
            script_.push_back({std::move(what), std::move(send)});
        };

        add(QStringLiteral("(cycling problem) focus SpinEdit_n"), [this] { focusSpin(c_.SpinEdit_n); });
        for (int v = 4; v < n; ++v)
            add(QStringLiteral("(cycling problem) Up on SpinEdit_n"), [this] { sendKey(keyTarget(), Qt::Key_Up); });
        add(QStringLiteral("(cycling problem) focus SpinEdit_m"), [this] { focusSpin(c_.SpinEdit_m); });
        for (int v = 2; v < (fourth ? 4 : 3); ++v)
            add(QStringLiteral("(cycling problem) Up on SpinEdit_m"), [this] { sendKey(keyTarget(), Qt::Key_Up); });

        struct Cell {
            int col, row;
            std::string text;
        };
        // Beale's nonzero cells, b in column n + 1; fractions typed now with
        // ".", now with ",".
        std::vector<Cell> cells;
        bool point = true;
        auto addRow = [&](int row, const problems::Row &values) {
            for (int c = 1; c <= 8; ++c) {
                const state::Extended v = values[std::size_t(c - 1)];
                if (v == 0) continue;
                std::string t = state::numberToText(v);
                if (t.find(',') != std::string::npos && std::exchange(point, !point)) t[t.find(',')] = '.';
                cells.push_back({c == 8 ? n + 1 : c, row, t});
            }
        };
        const problems::Rows &beale = problems::Beale.rows;
        for (int r = 1; r <= 3; ++r)
            addRow(r, beale[std::size_t(r - 1)]);
        if (fourth) {
            cells.push_back({0, 4, "X8"});
            cells.push_back({8, 4, "1"});
            cells.push_back({n + 1, 4, "5"});
        }
        addRow(fourth ? 5 : 4, beale[3]);

        for (const Cell &c : cells) {
            add(QStringLiteral("(cycling problem) click on source cell (%1, %2)").arg(c.col).arg(c.row),
                [this, c] { clickSourceCell(c.col, c.row); });
            // Empty the cell first (its editor may open over the old text).
            for (int k = 0; k < 2; ++k)
                add(QStringLiteral("(cycling problem) Backspace"), [this] { sendKey(keyTarget(), Qt::Key_Backspace); });
            for (const char ch : c.text) {
                const QChar q = QLatin1Char(ch);
                add(QStringLiteral("(cycling problem) type \"%1\"").arg(q),
                    [this, q] { sendKey(keyTarget(), Qt::Key(q.toUpper().unicode()), {}, QString(q)); });
            }
        }
        add(QStringLiteral("(cycling problem) click on source cell (1, 1)"), [this] { clickSourceCell(1, 1); });
        add(QStringLiteral("(cycling problem) click on RadioButton_Min"), [this] { clickButton(c_.RadioButton_Min); });
        add(QStringLiteral("(cycling problem) click on BitBtn_Count"), [this] { clickButton(c_.BitBtn_Count); });

        // On a fresh start: every other cell holds 0.
        return clickButton(c_.BitBtn_Exit) + QStringLiteral(" (to type a cycling problem, n = %1)").arg(n);
    }

    // ---- what must hold after every event ------------------------------------

    static bool allFinite(const state::SimplexTable &t)
    {
        for (int r = 1; r <= state::SimplexTable::rows; ++r) {
            const state::Extended *row = t.rowRun(r, 1, state::SimplexTable::cols);
            for (int c = 0; c < state::SimplexTable::cols; ++c)
                if (!std::isfinite(row[c])) return false;
        }
        return true;
    }

    void fail(const QString &why)
    {
        if (!failure_.isEmpty()) return;
        QStringList last;
        for (const auto &entry : recent_)
            last << entry.second;
        failure_ = QStringLiteral("seed %1, event %2 of %3 (%4): %5\nlast events:\n  %6")
                       .arg(seed_)
                       .arg(index_)
                       .arg(total_)
                       .arg(QLatin1String(phaseName(phase_)), why, last.join(QStringLiteral("\n  ")));
        // Let a search in progress end at its next poll.
        Problem.StopRequested = true;
    }

    void require(bool condition, const char *what)
    {
        if (!condition) fail(QString::fromUtf8(what));
    }

    void check()
    {
        if (!failure_.isEmpty()) return;
        support::Window &w = f();
        const auto &P = Problem;
        const int m = P.EquationCount;
        const int n = P.VariableCount;
        ui::StringGrid *src = c_.StGrid_SrcData;
        ui::StringGrid *res = c_.StGrid_Results;

        require(1 <= m && m <= 100 && m < n && n <= 101, "1 <= m <= 100 and m < n <= 101");
        if (m != m_ || n != n_)
            fail(QStringLiteral("m = %1, n = %2 where the events give m = %3, n = %4").arg(m).arg(n).arg(m_).arg(n_));
        require(c_.SpinEdit_m->text() == QString::number(m), "SpinEdit_m shows m");
        require(c_.SpinEdit_n->text() == QString::number(n), "SpinEdit_n shows n");
        require(src->rowCount() == m + 2, "the source grid has m + 2 rows");
        require(src->colCount() == n + 2, "the source grid has n + 2 columns");
        require(res->colCount() == n + 2, "the results grid has n + 2 columns");
        require(allFinite(P.SrcTable), "no element of SrcTable is a NaN or an infinity");
        require(allFinite(P.WorkTable), "no element of WorkTable is a NaN or an infinity");

        require(src->cell(0, m + 1) == "L(x)", "the objective row is labelled L(x)");
        if (!focusHandedOn_.isEmpty()) fail(focusHandedOn_);
        for (ui::StringGrid *g : {src, res}) {
            // The range holds the current cell, stays inside the grid and
            // below its header row; an open editor edits one cell.
            const QRect r = g->selectedRange();
            if (!r.contains(g->col(), g->row()) || r.top() < 1 || r.left() < 0 || r.bottom() >= g->rowCount()
                || r.right() >= g->colCount() || (g->isEditorOpen() && r.size() != QSize(1, 1)))
                fail(QStringLiteral("%1 selects (%2, %3)-(%4, %5) with the current cell (%6, %7)")
                         .arg(g->objectName())
                         .arg(r.left())
                         .arg(r.top())
                         .arg(r.right())
                         .arg(r.bottom())
                         .arg(g->col())
                         .arg(g->row()));
        }

        if (refreshedM_ || refreshedN_) {
            count("refreshes checked");
            checkRefresh();
        }
        checkStateTable();
        if (layoutChanged_) {
            // The source area keeps at least 100 pixels, and so do the
            // splitter bar and the results below it.
            const int panel1 = c_.Panel1->height();
            const int panel3 = c_.Panel3->height();
            if (panel3 < 100 || panel1 - panel3 < 100)
                fail(QStringLiteral("Panel3 is %1 high in Panel1 of %2").arg(panel3).arg(panel1));
        }

        // Each input error and warning of a run comes after a beep.
        long long expected = expectedBeeps_;
        if (runPending_)
            for (qsizetype i = runMessages_; i < messages.size(); ++i) {
                const Report r = reportOf(messages[i].text);
                expected += r == Report::Warning || r == Report::DuplicateBasis || r == Report::ZeroPivot;
            }
        if (beeps != expected) fail(QStringLiteral("%1 beeps where the events give %2").arg(beeps).arg(expected));
        if (!runPending_) {
            // Outside a run nothing shows a box and no error escapes.
            if (errors.size() != accountedErrors_) fail(QStringLiteral("an error outside a run: ") + errors.last());
            if (messages.size() != accountedMessages_)
                fail(QStringLiteral("a box outside a run: ") + messages.last().text);
        }

        if (sessionClosed_ || (f().terminated() && !runPending_))
            require(!w.isVisible(), "the window is gone once it has been closed and no search runs");
    }

    qsizetype accountedErrors_ = 0;
    qsizetype accountedMessages_ = 0;
    QString focusHandedOn_;

    // Right after a change of m or n every value cell shows its table element
    // in the number format, and the labels or headers are rewritten.
    void checkRefresh()
    {
        const auto &P = Problem;
        const int m = P.EquationCount;
        const int n = P.VariableCount;
        ui::StringGrid *src = c_.StGrid_SrcData;
        for (int c = 1; c <= n + 1; ++c)
            for (int r = 1; r <= m + 1; ++r)
                if (src->cell(c, r) != texts_.text(P.SrcTable(r, c))) {
                    fail(QStringLiteral("after a refresh cell (%1, %2) shows \"%3\" for %4")
                             .arg(c)
                             .arg(r)
                             .arg(QString::fromStdString(src->cell(c, r)),
                                  QString::fromStdString(texts_.text(P.SrcTable(r, c)))));
                    return;
                }
        if (refreshedM_) {
            for (int r = 1; r <= m; ++r) {
                const int k = P.Basis[r];
                if (k < 1 || k > n || src->cell(0, r) != state::variableName(k)) {
                    fail(QStringLiteral("after a change of m row %1 is labelled \"%2\" with Basis = %3")
                             .arg(r)
                             .arg(QString::fromStdString(src->cell(0, r)))
                             .arg(k));
                    return;
                }
            }
            require(src->cell(0, m + 1) == "L(x)", "the objective row is labelled L(x)");
        }
        if (refreshedN_) {
            for (ui::StringGrid *g : {src, c_.StGrid_Results}) {
                for (int c = 1; c <= n; ++c)
                    if (g->cell(c, 0) != state::variableName(c)) {
                        fail(QStringLiteral("header %1 of %2 reads \"%3\"")
                                 .arg(c)
                                 .arg(g->objectName(), QString::fromStdString(g->cell(c, 0))));
                        return;
                    }
                require(g->cell(n + 1, 0) == "b", "the free-term column is headed b");
            }
        }
        require(P.LastRow == -1 && P.LastCol == -1, "no cell is pending after a change of m or n");
    }

    // The commands and controls for the state the events have led to.
    void checkStateTable()
    {
        const auto &P = Problem;
        const bool searching = phase_ == Phase::Searching;
        const bool lockedNow = locked();
        const QString table = support::stateDifference(f(), phase_, lockedNow ? false : expectEditing_);
        if (!table.isEmpty()) fail(table);
        const auto expect = [&](bool actual, bool wanted, const char *what) {
            if (actual != wanted)
                fail(QStringLiteral("%1 is %2, it should be %3 %4")
                         .arg(QLatin1String(what), actual ? "on" : "off", wanted ? "on" : "off", phaseName(phase_)));
        };
        expect(P.Paused, paused_, "Paused");
        expect(P.StopRequested, stopRequested_, "StopRequested");
        expect(c_.RadioButton_Min->isChecked(), minChosen_, "the Min choice");
        expect(c_.RadioButton_Max->isChecked(), !minChosen_, "the Max choice");

        ui::StringGrid *res = c_.StGrid_Results;
        if (res->rowCount() != expectedResultRows_)
            fail(QStringLiteral("the results grid has %1 rows, %2 expected")
                     .arg(res->rowCount())
                     .arg(expectedResultRows_));
        if (searching) require(P.ResultRow == P.EquationCount + 2, "during a search the log holds step 0 alone");
        if (searching && paused_ && problems::tableHash(P.WorkTable) != pausedTable_)
            fail(QStringLiteral("the table changed while the search was paused"));
    }
};

} // namespace

class TestRandomUser : public QObject {
    Q_OBJECT

    RandomUser *user = nullptr;

private slots:
    void initTestCase()
    {
        ui::initApplication();
        // Whatever a paste would bring, it must not reach a cell.
        QGuiApplication::clipboard()->setText(QStringLiteral("1E5000abc"));
        ui::setMessageRecorder([this](const QString &text, ui::MsgKind kind) {
            if (user) user->messages << Message{text, kind};
        });
        ui::setBeepRecorder([this] {
            if (user) ++user->beeps;
        });
        ui::setErrorRecorder([this](const QString &caption, const QString &text) {
            if (user) user->errors << caption + QLatin1Char('|') + text;
        });
    }

    void randomUser()
    {
        const quint64 seed = envNumber("RANDOM_USER_SEED", DefaultSeed);
        const long long events = static_cast<long long>(envNumber("RANDOM_USER_EVENTS", DefaultEvents));
        qInfo("random user: seed %llu, %lld events", static_cast<unsigned long long>(seed), events);
        RandomUser random(seed, events);
        user = &random;
        QElapsedTimer clock;
        clock.start();
        const QString failure = random.run();
        user = nullptr;
        qInfo("random user: %lld events (%lld during searches, longest search %lld events), %lld searches, "
              "%lld sessions, %lld boxes, %lld beeps, %.1f s",
              random.sent(), random.nestedEvents(), random.longestSearch(), random.runs(), random.sessions(),
              static_cast<long long>(random.messages.size()), random.beeps, clock.elapsed() / 1000.0);
        qInfo("random user: %s", qPrintable(random.tally()));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(random.sent() >= events);
    }
};

QTEST_MAIN(TestRandomUser)
#include "test_random_user.moc"
