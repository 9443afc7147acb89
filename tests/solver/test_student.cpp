// The student chooses the pivot: each choice checked (refused with its
// reason, taken with a note, taken), the pass made on it, the hint's three
// stages, the step back to the table before, and the outcome box with the
// count of refused and noted choices. Referees: random problems solved by
// random valid choices end on the table that their final basis gives in
// exact fractions, at the free run's optimum.
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "Fixtures.h"
#include "exact/BasisInverse.h"
#include "exact/Rational.h"
#include "exact/Replay.h"
#include "solver/ArtificialStart.h"
#include "solver/LogModel.h"
#include "solver/PassRecord.h"
#include "solver/SolveRun.h"

using namespace testing;
using solver::RunLog;
using solver::Teaching;

Q_DECLARE_METATYPE(solver::ArtificialMethod)

namespace {

using Script = std::vector<std::function<void()>>;

// The recorder in a run in which the student chooses: at its n-th wait the
// search runs script[n] (a click, a hint, a step back, Крок); past the
// script it is closed like the window.
class StudentHost : public RecorderHost {
public:
    explicit StudentHost(std::int32_t n) : RecorderHost(n) { options.studentChooses = true; }
    Script script;
    std::function<void()> everyWait; // when set, run at every wait instead
    int waited = 0;

    void waitForMessages() override
    {
        const int at = waited++;
        if (everyWait) {
            everyWait();
        } else if (at < int(script.size())) {
            script[std::size_t(at)]();
        } else {
            isTerminated = true; // the script is over: the window closes
        }
        if (waited > 2000) {
            faults.push_back("still waiting");
            isTerminated = true;
        }
    }
};

// A click on table row r (1..m+1, 0 the block's header), column c (the
// results grid's, 1..) of the latest block, then Enter.
void click(std::int32_t r, std::int32_t c)
{
    Teaching.ChoiceRow = RunLog.headerRow(RunLog.blockCount() - 1) + r;
    Teaching.ChoiceCol = c;
    Teaching.ChoiceRequested = true;
}

void step() { Teaching.StepRequested = true; }
void hint() { Teaching.HintRequested = true; }
void back() { Teaching.BackRequested = true; }

// Everything a step back must give back: the tables the search works on
// (bit for bit), the basis, the log as shown and the run's record.
struct Snapshot {
    std::unique_ptr<state::SimplexTable> work = std::make_unique<state::SimplexTable>(state::Problem.WorkTable);
    std::unique_ptr<solver::ArtificialTableCells> artificial =
        std::make_unique<solver::ArtificialTableCells>(solver::Artificial.table);
    std::vector<std::int32_t> basis = testing::basis();
    std::vector<std::int32_t> artificialBasis;
    Grid log;
    std::int32_t passes = solver::Passes.passCount();
    std::int64_t made = solver::Passes.passesMade();
    std::vector<solver::PivotMark> marks;

    Snapshot()
    {
        for (std::int32_t i = 1; i <= solver::Artificial.m; ++i)
            artificialBasis.push_back(solver::Artificial.basis[i]);
        for (std::int32_t r = 1; r <= RunLog.rowCount(); ++r) {
            TextRow row;
            for (std::int32_t c = 0; c <= RunLog.variables() + 1; ++c)
                row.push_back(solver::logCellText(RunLog, c, r));
            log.push_back(row);
        }
        for (std::size_t i = 0; i < RunLog.blockCount(); ++i)
            marks.push_back(RunLog.block(i).pivot);
    }

    // "" when the state is as snapshotted, else what differs. Phase 1
    // works in the artificial table alone: phase 2 leaves the work table
    // and the basis to be made again when it starts again.
    std::string difference() const
    {
        const Snapshot now;
        const bool phaseOne = RunLog.blockCount() > 0 && RunLog.latest().stage == solver::Stage::PhaseOne;
        if (!phaseOne && std::memcmp(work.get(), now.work.get(), sizeof(state::SimplexTable)) != 0) return "work table";
        if (std::memcmp(artificial.get(), now.artificial.get(), sizeof(solver::ArtificialTableCells)) != 0)
            return "artificial table";
        if (!phaseOne && basis != now.basis) return "basis";
        if (artificialBasis != now.artificialBasis) return "artificial basis";
        if (log != now.log) return "log texts";
        if (marks != now.marks) return "pivot marks";
        if (passes != now.passes || made != now.made) return "pass record";
        return {};
    }
};

struct Outcome {
    Events events;
    std::vector<std::string> faults;
};

Outcome solve(StudentHost &host)
{
    solver::runSolve(host, host.options);
    return {host.events, host.faults};
}

// The events that are boxes, in order.
std::vector<std::string> boxes(const Events &events)
{
    std::vector<std::string> out;
    for (const auto &e : events)
        if (e.rfind("Error: ", 0) == 0 || e.rfind("Warning: ", 0) == 0 || e.rfind("Information: ", 0) == 0)
            out.push_back(e);
    return out;
}

const std::string CR = "\r";

std::string counts(int refused, int noted)
{
    return CR + CR + "Ваших виборів ведучого елемента відхилено: " + std::to_string(refused)
           + "; прийнято із зауваженням: " + std::to_string(noted) + ".";
}

const std::string NotInBody = "Ведучий елемент обирають у тілі останньої таблиці:" + CR
                              + "у рядку базисної змінної та в стовпці змінної (не в рядку цільової функції і не в "
                                "стовпці b).";

std::string notImproving(bool minimum, const std::string &col, const std::string &entry)
{
    return "Стовпець " + col + " не покращує цільову функцію:" + CR
           + (minimum ? "для мінімуму оцінка ведучого стовпця має бути додатною,"
                      : "для максимуму оцінка ведучого стовпця має бути від'ємною,")
           + " а тут вона " + entry + ".";
}

std::string notPositive(const std::string &row, const std::string &col, const std::string &element)
{
    return "Елемент " + element + " (рядок " + row + ", стовпець " + col + ") не додатний:" + CR
           + "ведучий елемент має бути більшим за 0.";
}

std::string notSmallest(const std::string &row, const std::string &col, const std::string &ratio,
                        const std::string &best, const std::string &bestRatio)
{
    return "Рядок " + row + " не дає найменшого відношення b_i / a_ij у стовпці " + col + ":" + CR + "у рядку " + row
           + " воно " + ratio + ", а в рядку " + best + " — " + bestRatio + ".";
}

std::string offRule(const std::string &col, const std::string &rule)
{
    return "Ведучий стовпець " + col + " обрано не за правилом найбільшого за модулем (за правилом — " + rule + ")";
}

const std::string Artificial1 = "Штучна змінна R1 не вводиться в базис: її стовпець не буває ведучим.";
const std::string Dual =
    "У двоїстому симплекс-методі ведучий елемент обирає програма:" + CR + "натисніть «Крок» (F10).";

// The exact table of a basis, from the source table alone: B^-1 A, B^-1 b,
// and the objective row c - y^T A with its value b0 - y^T b, y^T = c_B^T B^-1.
std::vector<exact::Rational> tableOfBasis(const problems::Problem &p, const std::vector<std::int32_t> &basis)
{
    const std::int32_t m = p.m(), n = p.n;
    std::vector<exact::Rational> a, b, c;
    for (std::int32_t i = 0; i < m; ++i) {
        for (std::int32_t j = 0; j < n; ++j)
            a.push_back(exact::fromDecimal(p.rows[std::size_t(i)][std::size_t(j)]));
        b.push_back(exact::fromDecimal(p.rows[std::size_t(i)][std::size_t(n)]));
    }
    for (std::int32_t j = 0; j < n; ++j)
        c.push_back(exact::fromDecimal(p.rows[std::size_t(m)][std::size_t(j)]));
    const exact::Rational b0 = exact::fromDecimal(p.rows[std::size_t(m)][std::size_t(n)]);
    exact::BasisInverse inverse(m, n, a, b, c);
    if (!inverse.factor(basis)) return {};
    std::vector<exact::Rational> t(std::size_t(m + 1) * std::size_t(n + 1));
    const auto at = [&](std::int32_t r, std::int32_t col) -> exact::Rational & {
        return t[std::size_t(r - 1) * std::size_t(n + 1) + std::size_t(col - 1)];
    };
    for (std::int32_t l = 1; l <= n; ++l) {
        const auto column = inverse.column(l);
        for (std::int32_t i = 1; i <= m; ++i)
            at(i, l) = column[std::size_t(i - 1)];
        at(m + 1, l) = c[std::size_t(l - 1)] - inverse.priced(l);
    }
    const auto values = inverse.basicValues();
    const auto y = inverse.dualValues();
    exact::Rational value = b0;
    for (std::int32_t i = 1; i <= m; ++i) {
        at(i, n + 1) = values[std::size_t(i - 1)];
        value -= y[std::size_t(i - 1)] * b[std::size_t(i - 1)];
    }
    at(m + 1, n + 1) = value;
    return t;
}

// The run's recorded pivots replayed in exact fractions: the final table.
std::vector<exact::Rational> replayedTable(std::vector<std::int32_t> &basis)
{
    const exact::RunRecord record = exact::RunRecord::of(solver::Passes);
    exact::Replay replay(record);
    if (!replay.canonicalForm()) return {};
    for (const auto &p : record.passes)
        if (!replay.pass(p)) return {};
    std::vector<exact::Rational> t;
    for (std::int32_t r = 1; r <= record.m + 1; ++r)
        for (std::int32_t c = 1; c <= record.n + 1; ++c)
            t.push_back(replay.exact(r, c));
    basis.clear();
    for (std::int32_t i = 1; i <= record.m; ++i)
        basis.push_back(replay.basis(i));
    return t;
}

// Every pivot the rules allow in the work table: an improving column, an
// element > 0 whose ratio ties the smallest. Worked out here on its own.
std::vector<solver::PivotMark> validChoices(bool minimum)
{
    const auto &P = state::Problem;
    const std::int32_t m = P.EquationCount, n = P.VariableCount;
    std::vector<solver::PivotMark> out;
    for (std::int32_t c = 1; c <= n; ++c) {
        const long double d = P.WorkTable(m + 1, c);
        if (!(minimum ? d > 0 : d < 0)) continue;
        long double best = 0;
        bool any = false;
        for (std::int32_t i = 1; i <= m; ++i)
            if (P.WorkTable(i, c) > 0) {
                const long double q = P.WorkTable(i, n + 1) / P.WorkTable(i, c);
                if (!any || q < best) best = q;
                any = true;
            }
        for (std::int32_t i = 1; i <= m && any; ++i)
            if (P.WorkTable(i, c) > 0 && P.WorkTable(i, n + 1) / P.WorkTable(i, c) == best) out.push_back({i, c});
    }
    return out;
}

} // namespace

class TestStudent : public QObject {
    Q_OBJECT

private slots:
    void init() { RunLog.clear(); }

    // One click at the first pause of a worked example, then the window
    // closes: the box it brought (none when taken), the block it logged.
    void verdicts_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<bool>("artificial");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("refusal"); // the warning's text; empty: taken
        QTest::addColumn<QString>("note");    // the new block's note
        QTest::addColumn<QString>("leaving"); // the new block's label of `row`

        const auto &Min = problems::MinimumExample;
        const auto &Mix = problems::ProductMix;
        const auto &Art = problems::ArtificialExample;
        const auto &Dua = problems::DualExample;
        // X1 and X2 improve the minimum equally, the rule takes X1; X2's
        // element in equation 1 is negative. With the objective's signs
        // mixed, X1 alone improves the maximum.
        const problems::Problem Tied{4, {3, 4}, {{1, -1, 1, 0, 2}, {1, 1, 0, 1, 4}, {1, 1, 0, 0, 0}}};
        const problems::Problem Mixed{4, {3, 4}, {{1, -1, 1, 0, 2}, {1, 1, 0, 1, 4}, {-1, 1, 0, 0, 0}}};
        const auto q = [](const std::string &s) { return QString::fromStdString(s); };
        // clang-format off
        QTest::newRow("min: the rule's pivot")          << Min << true  << false << 2 << 2 << QString() << QString() << "X2";
        QTest::newRow("min: a column off the rule")     << Min << true  << false << 1 << 1 << QString() << q(offRule("X1", "X2")) << "X1";
        QTest::newRow("min: not the smallest ratio")    << Min << true  << false << 1 << 2 << q(notSmallest("X3", "X2", "5", "X4", "3")) << QString() << QString();
        QTest::newRow("min: an element of 0")           << Min << true  << false << 2 << 1 << q(notPositive("X4", "X1", "0")) << QString() << QString();
        QTest::newRow("min: a column at 0")             << Min << true  << false << 1 << 3 << q(notImproving(true, "X3", "0")) << QString() << QString();
        QTest::newRow("min: the objective row")         << Min << true  << false << 3 << 2 << q(NotInBody) << QString() << QString();
        QTest::newRow("min: the free terms")            << Min << true  << false << 1 << 5 << q(NotInBody) << QString() << QString();
        QTest::newRow("min: the block's header")        << Min << true  << false << 0 << 2 << q(NotInBody) << QString() << QString();
        QTest::newRow("max: the rule's pivot")          << Mix << false << false << 2 << 2 << QString() << QString() << "X2";
        QTest::newRow("max: a column off the rule")     << Mix << false << false << 1 << 1 << QString() << q(offRule("X1", "X2")) << "X1";
        QTest::newRow("max: not the smallest ratio")    << Mix << false << false << 3 << 1 << q(notSmallest("X5", "X1", "6", "X3", "4")) << QString() << QString();
        QTest::newRow("max: a column of the wrong sign")<< Mixed << false << false << 1 << 2 << q(notImproving(false, "X2", "1")) << QString() << QString();
        QTest::newRow("min: a negative element")        << Mixed << true  << false << 1 << 2 << q(notPositive("X3", "X2", "-1")) << QString() << QString();
        QTest::newRow("min: a column that ties the rule's") << Tied << true << false << 2 << 2 << QString() << QString() << "X2";
        QTest::newRow("phase 1: the rule's pivot")      << Art << true  << true  << 1 << 1 << QString() << QString() << "X1";
        QTest::newRow("phase 1: a tie of ratios")       << Art << true  << true  << 3 << 2 << QString() << q(offRule("X2", "X1")) << "X2";
        QTest::newRow("phase 1: an artificial column")  << Art << true  << true  << 1 << 5 << q(Artificial1) << QString() << QString();
        QTest::newRow("phase 1: W's column at -1")      << Art << true  << true  << 2 << 3 << q(notImproving(true, "X3", "-1")) << QString() << QString();
        QTest::newRow("dual: the method chooses")       << Dua << true  << true  << 1 << 1 << q(Dual) << QString() << QString();
        // clang-format on
    }
    void verdicts()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(bool, minimum);
        QFETCH(bool, artificial);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, refusal);
        QFETCH(QString, note);
        QFETCH(QString, leaving);

        problems::load(problem);
        StudentHost host(problem.n);
        host.options.direction = testing::goal(minimum);
        host.options.artificialBasis = artificial;
        std::unique_ptr<Snapshot> before;
        std::size_t blocks = 0;
        host.script = {[&] {
                           before = std::make_unique<Snapshot>();
                           blocks = RunLog.blockCount();
                           click(row, col);
                       },
                       [&] {
                           if (!refusal.isEmpty()) QCOMPARE(before->difference(), std::string());
                       }};
        const Outcome out = solve(host);
        QCOMPARE(out.faults, std::vector<std::string>());
        const auto shown = boxes(out.events);
        if (!refusal.isEmpty()) {
            QCOMPARE(shown, std::vector<std::string>{expect::warning(refusal.toStdString())});
            QCOMPARE(RunLog.blockCount(), blocks);
            QCOMPARE(Teaching.Refused, 1);
            return;
        }
        for (const auto &box : shown) // the outcome, when the pass reached it
            QVERIFY2(box.rfind("Information: ", 0) == 0, visible(box).c_str());
        QCOMPARE(RunLog.blockCount(), blocks + 1);
        const solver::LogBlock &made = RunLog.latest();
        QCOMPARE(made.step, 1);
        QCOMPARE(QString::fromStdString(made.note), note);
        QCOMPARE(QString::fromStdString(solver::basisLabel(made.basis[std::size_t(row - 1)], RunLog.realVariables(),
                                                           RunLog.artificials())),
                 leaving);
        // The block before is marked with the pivot taken; the new one
        // with the rule's next.
        QCOMPARE(RunLog.block(RunLog.blockCount() - 2).pivot, (solver::PivotMark{row, col}));
        QCOMPARE(Teaching.Noted, note.isEmpty() ? 0 : 1);
        // The run's first pass recorded the student's pivot, for the exact replay.
        std::int32_t first = 0;
        while (first < solver::Passes.passCount() && solver::Passes.pass(first).event != solver::PassEvent::Search)
            ++first;
        QVERIFY(first < solver::Passes.passCount());
        QCOMPARE(solver::Passes.pass(first).row, row);
        QCOMPARE(solver::Passes.pass(first).col, col);
    }

    // The whole worked example by the student's hand: a refusal, a choice
    // off the rule, the rule's; the optimum comes at once with the counts.
    void outcomeCountsChoices()
    {
        problems::load(problems::MinimumExample);
        StudentHost host(4);
        host.script = {[] { click(1, 2); }, [] { click(1, 1); }, [] { click(2, 2); }};
        const Outcome out = solve(host);
        QCOMPARE(out.faults, std::vector<std::string>());
        QCOMPARE(boxes(out.events), (std::vector<std::string>{
                                        expect::warning(notSmallest("X3", "X2", "5", "X4", "3")),
                                        expect::information(texts::success(true, "2", "6", "-8") + counts(1, 1)),
                                    }));
        QCOMPARE(host.waited, 3); // no pause at the optimal table
        QCOMPARE(RunLog.blockCount(), std::size_t(3));
        QCOMPARE(RunLog.latest().note, std::string());
        QCOMPARE(RunLog.block(1).note, offRule("X1", "X2"));
    }

    // While the student chooses, the table waited at shows no pivot; each
    // block gets its mark once its pivot is chosen (here by Крок, the
    // program's own pass), in a run of each method.
    void noMarkBeforeTheChoice_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<solver::ArtificialMethod>("method");
        // clang-format off
        QTest::newRow("specified search") << problems::MinimumExample << solver::ArtificialMethod::TwoPhase;
        QTest::newRow("two-phase") << problems::ArtificialExample << solver::ArtificialMethod::TwoPhase;
        QTest::newRow("M-method") << problems::ArtificialExample << solver::ArtificialMethod::MMethod;
        QTest::newRow("dual") << problems::DualExample << solver::ArtificialMethod::TwoPhase;
        // clang-format on
    }
    void noMarkBeforeTheChoice()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(solver::ArtificialMethod, method);
        problems::load(problem);
        StudentHost host(problem.n);
        host.options.artificialBasis = true;
        host.options.method = method;
        std::vector<solver::PivotMark> atWaits;
        host.everyWait = [&] {
            atWaits.push_back(RunLog.latest().pivot);
            step();
        };
        const Outcome out = solve(host);
        QCOMPARE(out.faults, std::vector<std::string>());
        QVERIFY(atWaits.size() >= 2);
        for (const solver::PivotMark &p : atWaits)
            QCOMPARE(p, solver::PivotMark{});
        // Every block that a pivot left has its pivot marked.
        int marked = 0;
        for (std::size_t b = 0; b + 1 < RunLog.blockCount(); ++b)
            if (RunLog.block(b).pivot.row != 0 && RunLog.block(b).pivot.col != 0) ++marked;
        QVERIFY(marked >= int(atWaits.size()) - 1);
    }

    // A choice taken back with a step back is not counted at the end: the
    // counts are of the choices in the final log.
    void stepBackUncountsTheChoice()
    {
        problems::load(problems::MinimumExample);
        StudentHost host(4);
        host.script = {[] { click(1, 2); }, [] { click(1, 1); }, [] { back(); }, [] { click(2, 2); }, [] { step(); }};
        const Outcome out = solve(host);
        QCOMPARE(out.faults, std::vector<std::string>());
        const std::vector<std::string> shown = boxes(out.events);
        QVERIFY(!shown.empty());
        // The refusal at the first table stays: only the noted choice went back.
        QVERIFY2(shown.back().find(counts(1, 0)) != std::string::npos, shown.back().c_str());
    }

    // Крок still makes the rule's pass, and a run without the option says
    // nothing of choices.
    void stepAndPlainRunsKeepTheirBoxes_data()
    {
        QTest::addColumn<bool>("student");
        QTest::addColumn<QString>("tail");
        QTest::newRow("student") << true << QString::fromStdString(counts(0, 0));
        QTest::newRow("step by step only") << false << QString();
    }
    void stepAndPlainRunsKeepTheirBoxes()
    {
        QFETCH(bool, student);
        QFETCH(QString, tail);
        problems::load(problems::MinimumExample);
        StudentHost host(4);
        host.options.studentChooses = student;
        host.script = {step, step, step};
        const Outcome out = solve(host);
        QCOMPARE(boxes(out.events), (std::vector<std::string>{expect::information(texts::success(true, "2", "6", "-8")
                                                                                  + tail.toStdString())}));
        QCOMPARE(RunLog.latest().step, 2);
    }

    // The hint: column, row, element, one stage a press; a pass starts it
    // over; the last stage repeats. The dual method's hint names its row
    // first, then its column, as its rule chooses them.
    void hintStages_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<bool>("artificial");
        QTest::addColumn<QStringList>("hints");
        const QString cr = QString::fromStdString(CR);
        QTest::newRow("primal: the worked example")
            << problems::MinimumExample << false
            << QStringList{"Підказка 1 з 3: ведучий стовпець — X2" + cr
                               + "(оцінка 2, найбільша за модулем серед тих, що покращують цільову функцію).",
                           "Підказка 2 з 3: ведучий рядок — X4" + cr + "(найменше відношення b_i / a_ij = 3).",
                           "Підказка 3 з 3: ведучий елемент — 1 (рядок X4, стовпець X2)" + cr + "відношення 3 / 1 = 3.",
                           "Підказка 3 з 3: ведучий елемент — 1 (рядок X4, стовпець X2)" + cr + "відношення 3 / 1 = 3.",
                           "Підказка 1 з 3: ведучий стовпець — X1" + cr
                               + "(оцінка 1, найбільша за модулем серед тих, що покращують цільову функцію)."};
        // Row X4 (b = -6 against -3); in it X1 gives |-3 / -4| = 0,75 and
        // X2 |-2 / -3| = 2/3: X2. After the pass, row X3 (b = -1 against
        // X5's 1).
        QTest::newRow("dual: the pseudo-plan")
            << problems::DualExample << true
            << QStringList{"Підказка 1 з 3: ведучий рядок — X4" + cr
                               + "(найменший від'ємний вільний член b = -6; у двоїстому симплекс-методі рядок обирають "
                                 "першим).",
                           "Підказка 2 з 3: ведучий стовпець — X2" + cr
                               + "(найменше |Δj / a_rj| = 0,666666666666667 серед від'ємних a_rj рядка X4).",
                           "Підказка 3 з 3: ведучий елемент — -3 (рядок X4, стовпець X2)" + cr
                               + "у двоїстому симплекс-методі його бере програма: натисніть «Крок» (F10).",
                           "Підказка 3 з 3: ведучий елемент — -3 (рядок X4, стовпець X2)" + cr
                               + "у двоїстому симплекс-методі його бере програма: натисніть «Крок» (F10).",
                           "Підказка 1 з 3: ведучий рядок — X3" + cr
                               + "(найменший від'ємний вільний член b = -1; у двоїстому симплекс-методі рядок обирають "
                                 "першим)."};
    }
    void hintStages()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(bool, artificial);
        QFETCH(QStringList, hints);
        problems::load(problem);
        StudentHost host(problem.n);
        host.options.artificialBasis = artificial;
        host.script = {hint, hint, hint, hint, step, hint};
        const Outcome out = solve(host);
        std::vector<std::string> expected;
        for (const QString &h : hints)
            expected.push_back(expect::information(h.toStdString()));
        QCOMPARE(boxes(out.events), expected);
    }

    // A step back after every kind of step gives back exactly the state
    // before it: the tables bit for bit, the basis, the log, the marks, the
    // record. Then the run goes on as if the step had never been made.
    void stepBackRestores_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<bool>("artificial");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("stepsBefore"); // Крок presses before the step undone
        QTest::addColumn<int>("row");         // the step: a click, or Крок when 0
        QTest::addColumn<int>("col");
        const auto &Min = problems::MinimumExample;
        const auto &Mix = problems::ProductMix;
        const auto &Art = problems::ArtificialExample;
        const int two = int(solver::ArtificialMethod::TwoPhase), m = int(solver::ArtificialMethod::MMethod);
        // clang-format off
        QTest::newRow("min: Крок from step 0")         << Min << true  << false << two << 0 << 0 << 0;
        QTest::newRow("min: a choice off the rule")    << Min << true  << false << two << 0 << 1 << 1;
        QTest::newRow("max: a choice at step 1")       << Mix << false << false << two << 1 << 3 << 1;
        QTest::newRow("phase 1: Крок")                 << Art << true  << true  << two << 0 << 0 << 0;
        QTest::newRow("phase 1: a tie of ratios")      << Art << true  << true  << two << 0 << 3 << 2;
        QTest::newRow("phase 2: its first pass")       << Art << true  << true  << two << 2 << 0 << 0;
        QTest::newRow("phase 1's last pivot, from phase 2") << Art << true << true << two << 1 << 0 << 0;
        QTest::newRow("M-method: a tie of ratios")     << Art << true  << true  << m   << 0 << 3 << 2;
        QTest::newRow("M-method: Крок at step 1")      << Art << true  << true  << m   << 1 << 0 << 0;
        QTest::newRow("dual: Крок")                    << problems::DualExample << true << true << two << 0 << 0 << 0;
        // clang-format on
    }
    void stepBackRestores()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(bool, minimum);
        QFETCH(bool, artificial);
        QFETCH(int, method);
        QFETCH(int, stepsBefore);
        QFETCH(int, row);
        QFETCH(int, col);

        // The same run without the step back: its outcome is the one expected.
        const auto run = [&](bool undo, Events &events) {
            problems::load(problem);
            StudentHost host(problem.n);
            host.options.direction = testing::goal(minimum);
            host.options.artificialBasis = artificial;
            host.options.method = solver::ArtificialMethod(method);
            std::unique_ptr<Snapshot> before;
            for (int i = 0; i < stepsBefore; ++i)
                host.script.push_back(step);
            if (undo) {
                host.script.push_back([&] {
                    before = std::make_unique<Snapshot>();
                    if (row == 0)
                        step();
                    else
                        click(row, col);
                });
                host.script.push_back([&] {
                    QVERIFY(before->difference() != std::string());
                    back();
                });
                host.script.push_back([&] {
                    QCOMPARE(before->difference(), std::string());
                    step();
                });
            } else {
                host.script.push_back(step);
            }
            for (int i = 0; i < 10; ++i)
                host.script.push_back(step);
            solver::runSolve(host, host.options);
            QCOMPARE(host.faults, std::vector<std::string>());
            events = host.events;
        };
        Events undone, straight;
        run(true, undone);
        if (QTest::currentTestFailed()) return;
        run(false, straight);
        // A choice taken and stepped back from still counts as made.
        const auto outcome = [](const Events &events) {
            auto shown = boxes(events);
            for (auto &box : shown)
                box = box.substr(0, box.find(CR + CR + "Ваших виборів"));
            return shown;
        };
        QCOMPARE(outcome(undone), outcome(straight));
        QVERIFY(!outcome(straight).empty());
    }

    // Where a step back has nothing to return to, a warning says why and
    // nothing changes.
    void stepBackRefused_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<bool>("artificial");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("why");
        const QString start = QString::fromStdString("Це початкова таблиця: кроку назад немає.");
        const QString phaseTwo =
            QString::fromStdString("Це перша таблиця другого етапу:" + CR + "крок назад не повертає до першого етапу.");
        // R1 in equation 1 starts at zero with W optimal: phase 1 makes no
        // pivot, R1 is driven out, and phase 2 (X2 enters) has nothing of
        // phase 1 to return to.
        const problems::Problem AtZero{3, {1, 1}, {{-1, -1, 0, 0}, {0, 1, 1, 2}, {0, 1, 0, 0}}};
        // clang-format off
        QTest::newRow("step 0")                    << problems::MinimumExample    << false << 0 << start;
        QTest::newRow("phase 1's step 0")          << problems::ArtificialExample << true  << 0 << start;
        QTest::newRow("phase 2 after no pivot of phase 1") << AtZero           << true  << 0 << phaseTwo;
        // clang-format on
    }
    void stepBackRefused()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(bool, artificial);
        QFETCH(int, steps);
        QFETCH(QString, why);
        problems::load(problem);
        StudentHost host(problem.n);
        host.options.artificialBasis = artificial;
        std::unique_ptr<Snapshot> before;
        for (int i = 0; i < steps; ++i)
            host.script.push_back(step);
        host.script.push_back([&] {
            before = std::make_unique<Snapshot>();
            back();
        });
        host.script.push_back([&] { QCOMPARE(before->difference(), std::string()); });
        const Outcome out = solve(host);
        QCOMPARE(boxes(out.events), std::vector<std::string>{expect::warning(why.toStdString())});
    }

    // The log keeps its first block and its latest ones within its memory
    // budget: a step back goes as far back as the latest ones reach, and
    // then says that the table before is gone.
    void stepBackPastTheBudget()
    {
        const std::size_t saved = RunLog.budget();
        // A budget of three blocks of Beale's m = 3, n = 7: the first and
        // the two latest.
        std::size_t budget = 1024;
        for (RunLog.setBudget(budget), RunLog.start(3, 7); RunLog.blockCapacity() < 3;
             RunLog.setBudget(budget), RunLog.start(3, 7))
            budget += 64;
        QCOMPARE(RunLog.blockCapacity(), std::size_t(3));
        problems::load(problems::Beale);
        StudentHost host(7);
        std::int32_t latest = -1;
        host.script = {step, step, step, back, back, [&] { latest = RunLog.latest().step; }};
        solver::runSolve(host, host.options);
        RunLog.setBudget(saved);
        QCOMPARE(host.faults, std::vector<std::string>());
        QCOMPARE(RunLog.leftOut(), std::int64_t(1));
        QCOMPARE(latest, 2);
        QCOMPARE(boxes(host.events), std::vector<std::string>{expect::warning(
                                         "Таблиці перед цим кроком немає в журналі (його пам'ять вичерпано):" + CR
                                         + "крок назад неможливий.")});
    }

    // Referee: random problems, each solved by random valid choices. The
    // recorded pivots replayed in fractions end on exactly the table that
    // the final basis gives from the source table, and at the free run's
    // optimum.
    void randomValidChoices_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<int>("seed");
        QTest::addColumn<bool>("backs"); // a step back after every choice, then another choice
        for (int seed = 1; seed <= 12; ++seed) {
            const int m = 3 + seed % 6, n = 2 * m + seed % 4;
            QTest::addRow("m=%d n=%d seed %d", m, n, seed) << m << n << (seed % 2 == 0) << seed << (m >= 6);
        }
    }
    void randomValidChoices()
    {
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(bool, minimum);
        QFETCH(int, seed);
        QFETCH(bool, backs);
        const problems::Problem p = problems::randomBounded(m, n, std::uint64_t(seed));

        // The free run.
        problems::load(p);
        StudentHost free(n);
        free.options.studentChooses = false;
        free.options.direction = testing::goal(minimum);
        solver::runSolve(free, free.options);
        std::vector<std::int32_t> freeBasis;
        const auto freeTable = replayedTable(freeBasis);
        QVERIFY(!freeTable.empty());

        problems::load(p);
        StudentHost host(n);
        host.options.direction = testing::goal(minimum);
        std::mt19937 random(std::uint32_t(seed) * 7919u);
        int taken = 0, undone = 0;
        std::unique_ptr<Snapshot> before;
        bool backNext = false;
        host.everyWait = [&] {
            if (backNext) { // the choice just taken, stepped back from
                backNext = false;
                back();
                ++undone;
                --taken;
                return;
            }
            if (before) { // back at the table of the choice
                QCOMPARE(before->difference(), std::string());
                before.reset();
            } else if (backs) {
                before = std::make_unique<Snapshot>();
                backNext = true;
            }
            const auto choices = validChoices(minimum);
            if (choices.empty()) {
                host.isTerminated = true;
                return;
            }
            const auto c = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
            click(c.row, c.col);
            ++taken;
        };
        solver::runSolve(host, host.options);
        QCOMPARE(host.faults, std::vector<std::string>());
        const auto shown = boxes(host.events);
        QCOMPARE(shown.size(), std::size_t(1));
        QVERIFY2(shown[0].rfind("Information: Успіх", 0) == 0, visible(shown[0]).c_str());
        QVERIFY(Teaching.Refused == 0);
        QCOMPARE(RunLog.latest().step, taken);
        if (backs) QVERIFY(undone > 0);

        std::vector<std::int32_t> finalBasis;
        const auto replayed = replayedTable(finalBasis);
        QCOMPARE(finalBasis, RunLog.latest().basis);
        const auto direct = tableOfBasis(p, finalBasis);
        QVERIFY(!direct.empty());
        QVERIFY(replayed == direct);
        // The optimum is unique in value, whichever vertex gives it.
        QVERIFY(replayed.back() == freeTable.back());
        // And the 80-bit table the run ended on is that table, rounded.
        const solver::LogBlock &last = RunLog.latest();
        for (std::size_t i = 0; i < direct.size(); ++i) {
            const double q = direct[i].get_d();
            QVERIFY2(std::fabs(double(last.values[i]) - q) <= 1e-9 * std::max(1.0, std::fabs(q)),
                     std::to_string(i).c_str());
        }
    }
};

QTEST_GUILESS_MAIN(TestStudent)
#include "test_student.moc"
