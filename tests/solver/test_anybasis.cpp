// Runs from any basis: which case Calculate takes, the two-phase method, the
// M-method and the dual simplex method against textbook problems whose every
// table is published (each logged block compared with the book's fractions),
// and a table of infeasible, unbounded, redundant and degenerate problems
// with the box each ends in.
#include <QtTest>

#include <cmath>
#include <sstream>

#include "Fixtures.h"
#include "exact/OutcomeCheck.h"
#include "solver/AnyBasisRun.h"
#include "solver/ArtificialStart.h"
#include "solver/LogModel.h"
#include "solver/MNumber.h"
#include "solver/SolveRun.h"

using solver::ArtificialMethod;
using solver::Stage;
using state::Problem;

namespace {

// The recorder with the artificial basis chosen.
class AnyBasisHost : public testing::RecorderHost {
public:
    explicit AnyBasisHost(std::int32_t n) : RecorderHost(n) { options.artificialBasis = true; }
};

// A block as a textbook prints it: rows of fractions ("3/5", "-1"), the
// objective row last; for the M-method the M parts as one more row.
struct BookBlock {
    Stage stage;
    int step;
    std::vector<int> basis;
    std::vector<std::string> rows; // space-separated fractions, columns as logged (narrow: the variables and b)
};
using BookBlocks = std::vector<BookBlock>;

long double fraction(const std::string &text)
{
    const auto bar = text.find('/');
    if (bar == std::string::npos) return std::stold(text);
    return std::stold(text.substr(0, bar)) / std::stold(text.substr(bar + 1));
}

// "" when the log holds exactly these blocks, else the first difference. An
// 80-bit value matches a fraction when within a relative 1e-15 of it; "."
// stands for a cell shown empty (the column of an artificial variable that
// has left the basis).
std::string logDifference(const BookBlocks &book)
{
    const auto &log = solver::RunLog;
    if (log.blockCount() != book.size())
        return "blocks " + std::to_string(log.blockCount()) + ", expected " + std::to_string(book.size());
    const int m = log.equations();
    const int width = log.variables() + 1;
    int header = 1;
    for (std::size_t b = 0; b < book.size(); ++b, header += m + 3) {
        const solver::LogBlock &got = log.block(b);
        const BookBlock &want = book[b];
        const std::string at = "block " + std::to_string(b) + ": ";
        if (got.stage != want.stage || got.step != want.step)
            return at + "stage/step " + solver::blockTitle(got) + ", expected step " + std::to_string(want.step);
        if (got.basis != want.basis) return at + "another basis";
        const std::size_t rows = std::size_t(m + 1) + (got.mValues.empty() ? 0 : 1);
        if (want.rows.size() != rows) return at + "rows " + std::to_string(rows);
        for (std::size_t r = 0; r < rows; ++r) {
            std::istringstream in(want.rows[r]);
            std::vector<std::string> tokens;
            for (std::string t; in >> t;)
                tokens.push_back(t);
            if (int(tokens.size()) != width) return at + "row " + std::to_string(r + 1) + ": columns";
            for (int c = 1; c <= width; ++c) {
                const std::string where = at + "row " + std::to_string(r + 1) + ", column " + std::to_string(c);
                const int gridRow = header + int(std::min<std::size_t>(r, std::size_t(m))) + 1;
                const bool empty = solver::logCellText(log, c, gridRow).empty();
                if (tokens[std::size_t(c - 1)] == ".") {
                    if (!empty) return where + ": shown, expected empty";
                    continue;
                }
                if (empty) return where + ": empty";
                const long double expected = fraction(tokens[std::size_t(c - 1)]);
                const long double v = r < std::size_t(m + 1) ? got.value(int(r) + 1, c, log.variables())
                                                             : got.mValues[std::size_t(c - 1)];
                if (std::fabs(v - expected) > 1e-15L * std::max(1.0L, std::fabs(expected)))
                    return where + ": " + std::to_string(double(v)) + ", expected " + std::to_string(double(expected));
            }
        }
    }
    return {};
}

std::string lastMessage(const testing::RecorderHost &host)
{
    std::string last;
    for (const std::string &e : host.events)
        if (e.find(": ") != std::string::npos) last = e;
    return testing::visible(last);
}

const char CR[] = "\\r";

std::string success(const std::string &goal, int step, const std::string &limit, const std::string &value)
{
    return "Information: Успіх: на кроці " + std::to_string(step) + " (з " + limit + " кроків) знайдено " + goal
           + " цільової функції L(x)," + CR + "рівний " + value;
}

std::string noFeasible(int step, const std::string &artificials)
{
    return "Information: Рішення не знайдено: на кроці " + std::to_string(step) + " виявлено," + CR
           + "що система обмежень несумісна (допустимих розв'язків немає):" + CR
           + "штучні змінні не дорівнюють 0: " + artificials;
}

std::string noFeasibleRow(int step, int row, const std::string &basic)
{
    return "Information: Рішення не знайдено: на кроці " + std::to_string(step) + " виявлено," + CR
           + "що система обмежень несумісна (допустимих розв'язків немає):" + CR + "у рівнянні " + std::to_string(row)
           + " (базисна змінна " + basic + ") вільний член від'ємний, а від'ємних коефіцієнтів немає";
}

std::string unbounded(int step, const std::string &side)
{
    return "Information: Рішення не знайдено: на кроці " + std::to_string(step) + " виявлено," + CR
           + "що область визначення необмежена " + side;
}

} // namespace

Q_DECLARE_METATYPE(BookBlocks)
Q_DECLARE_METATYPE(ArtificialMethod)

class TestAnyBasis : public QObject {
    Q_OBJECT
private slots:
    // Every run of these tests has its outcome certified, as in the program.
    void initTestCase() { exact::installOutcomeCheck(); }

    // Which case a named basis gives.
    void choosesTheCase_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<int>("expected");
        using solver::StartCase;
        QTest::newRow("feasible named basis") << problems::MinimumExample << true << int(StartCase::NamedBasis);
        QTest::newRow("pseudo-plan, minimum") << problems::DualExample << true << int(StartCase::PseudoPlan);
        // For the maximum the same objective row is not optimal.
        QTest::newRow("negative b, objective not optimal")
            << problems::DualExample << false << int(StartCase::ArtificialBasis);
        QTest::newRow("duplicate basis") << problems::ArtificialExample << true << int(StartCase::ArtificialBasis);
        // The specified zero-pivot example: equation 2 has 0 under X2 after equation 1.
        QTest::newRow("zero pivot") << problems::Problem{3, {1, 2}, {{2, 4, 1, 1}, {1, 2, 1, 1}, {0, 0, 0, 0}}} << true
                                    << int(StartCase::ArtificialBasis);
        // A basic variable beyond n (n lowered after it was named).
        QTest::newRow("basis beyond n") << problems::Problem{3, {1, 4}, {{1, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 0, 0}}}
                                        << true << int(StartCase::ArtificialBasis);
    }
    void choosesTheCase()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(bool, minimum);
        QFETCH(int, expected);
        problems::load(problem);
        const auto got = solver::chooseStart(minimum ? solver::Direction::Minimum : solver::Direction::Maximum);
        QCOMPARE(int(got), expected);
    }

    // Case 1 with the option on is the specified run, box for box and cell for cell.
    void feasibleNamedBasisRunsAsSpecified()
    {
        problems::load(problems::MinimumExample);
        AnyBasisHost off(4);
        off.options.artificialBasis = false;
        solver::runSolve(off, off.options);
        problems::load(problems::MinimumExample);
        AnyBasisHost on(4);
        solver::runSolve(on, on.options);
        COMPARE_EVENTS(on.events, off.events);
        COMPARE_GRID(on.grid, off.grid);
        QCOMPARE(on.columnsAsked, std::vector<int>{0});
    }

    // With the option off a duplicate basis is refused as before, and the
    // negative free terms only warn.
    void optionOffKeepsTheRefusals()
    {
        problems::load(problems::ArtificialExample);
        AnyBasisHost host(4);
        host.options.artificialBasis = false;
        solver::runSolve(host, host.options);
        QCOMPARE(host.events.size(), std::size_t(2));
        QCOMPARE(host.events[0], std::string("beep"));
        QVERIFY(host.events[1].rfind("Error: Помилка: два рівняння (1 та 2)", 0) == 0);

        problems::load(problems::DualExample);
        AnyBasisHost dual(5);
        dual.options.artificialBasis = false;
        solver::runSolve(dual, dual.options);
        QCOMPARE(std::count(dual.events.begin(), dual.events.end(), std::string("beep")), 2);
    }

    // The textbook problems, table by table.
    void textbookTables_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<ArtificialMethod>("method");
        QTest::addColumn<BookBlocks>("book");
        QTest::addColumn<std::string>("box");
        QTest::addColumn<std::vector<int>>("columns");

        const std::vector<std::string> equations = {"3 1 0 0 1 0 3", "4 3 -1 0 0 1 6", "1 2 0 1 0 0 4"};
        auto with = [](std::vector<std::string> rows, std::initializer_list<std::string> more) {
            rows.insert(rows.end(), more);
            return rows;
        };
        QTest::newRow("two-phase: min 4x1 + x2")
            << problems::ArtificialExample << ArtificialMethod::TwoPhase
            << BookBlocks{
                   {Stage::PhaseOne, 0, {5, 6, 4}, with(equations, {"7 4 -1 0 0 0 9"})},
                   {Stage::PhaseOne,
                    2,
                    {1, 2, 4},
                    {"1 0 1/5 0 . . 3/5", "0 1 -3/5 0 . . 6/5", "0 0 1 1 . . 1", "0 0 0 0 . . 0"}},
                   {Stage::PhaseTwo,
                    2,
                    {1, 2, 4},
                    {"1 0 1/5 0 . . 3/5", "0 1 -3/5 0 . . 6/5", "0 0 1 1 . . 1", "0 0 1/5 0 . . 18/5"}},
                   {Stage::PhaseTwo,
                    3,
                    {1, 2, 3},
                    {"1 0 0 -1/5 . . 2/5", "0 1 0 3/5 . . 9/5", "0 0 1 1 . . 1", "0 0 0 -1/5 . . 17/5"}},
               }
            << success("мінімум", 3, "20", "3,4") << std::vector<int>{2};
        QTest::newRow("M-method: min 4x1 + x2")
            << problems::ArtificialExample << ArtificialMethod::MMethod
            << BookBlocks{
                   {Stage::MMethod, 0, {5, 6, 4}, with(equations, {"-4 -1 0 0 0 0 0", "7 4 -1 0 0 0 9"})},
                   {Stage::MMethod,
                    3,
                    {1, 2, 3},
                    {"1 0 0 -1/5 . . 2/5", "0 1 0 3/5 . . 9/5", "0 0 1 1 . . 1", "0 0 0 -1/5 . . 17/5",
                     "0 0 0 0 . . 0"}},
               }
            << success("мінімум", 3, "20", "3,4") << std::vector<int>{2};
        QTest::newRow("dual simplex: min 3x1 + 2x2")
            << problems::DualExample << ArtificialMethod::TwoPhase
            << BookBlocks{
                   {Stage::Dual,
                    0,
                    {3, 4, 5},
                    {"-3 -1 1 0 0 -3", "-4 -3 0 1 0 -6", "1 1 0 0 1 3", "-3 -2 0 0 0 0"}},
                   {Stage::Dual,
                    2,
                    {1, 2, 5},
                    {"1 0 -3/5 1/5 0 3/5", "0 1 4/5 -3/5 0 6/5", "0 0 -1/5 2/5 1 6/5", "0 0 -1/5 -3/5 0 21/5"}},
               }
            << success("мінімум", 2, "10", "4,2") << std::vector<int>{0};
    }
    void textbookTables()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(ArtificialMethod, method);
        QFETCH(BookBlocks, book);
        QFETCH(std::string, box);
        QFETCH(std::vector<int>, columns);
        problems::load(problem);
        AnyBasisHost host(problem.n);
        host.options.method = method;
        solver::runSolve(host, host.options);
        QVERIFY2(host.faults.empty(), host.faults.empty() ? "" : host.faults[0].c_str());
        const std::string d = logDifference(book);
        QVERIFY2(d.empty(), d.c_str());
        QCOMPARE(lastMessage(host), box);
        QCOMPARE(host.columnsAsked, columns);
        // No beep, no warning: the methods handle what the plain run refuses.
        QCOMPARE(std::count(host.events.begin(), host.events.end(), std::string("beep")), 0);
        // The user's basis is written back; the input stays locked.
        QCOMPARE(testing::basis(), std::vector<std::int32_t>(problem.basis.begin(), problem.basis.end()));
        QVERIFY(Problem.InputLocked);
        QCOMPARE(host.events.back(), std::string("unlock"));
    }

    // The log's texts: the headers say their stage, the artificial columns
    // and basic variables are R's, the M-method's objective row a + b·M.
    void logTexts()
    {
        problems::load(problems::ArtificialExample);
        AnyBasisHost host(4);
        host.options.method = ArtificialMethod::MMethod;
        solver::runSolve(host, host.options);
        const auto &log = solver::RunLog;
        QCOMPARE(solver::logCellText(log, 0, 1), std::string("Крок 0 (М-метод):"));
        QCOMPARE(solver::logCellText(log, 1, 1), std::string("Штучні змінні: R1 — рівняння 1, R2 — рівняння 2"));
        QCOMPARE(solver::logCellText(log, 0, 2), std::string("R1"));
        QCOMPARE(solver::logCellText(log, 0, 4), std::string("X4"));
        QCOMPARE(solver::logCellText(log, 0, 5), std::string("L(x)"));
        QCOMPARE(solver::logCellText(log, 1, 5), std::string("7M − 4"));
        QCOMPARE(solver::logCellText(log, 3, 5), std::string("−M"));
        QCOMPARE(solver::logCellText(log, 4, 5), std::string("0"));
        QCOMPARE(solver::logCellText(log, 7, 5), std::string("9M"));
        QCOMPARE(solver::logColumnTitle(log, 5), std::string("R1"));
        QCOMPARE(solver::logColumnTitle(log, 6), std::string("R2"));
        QCOMPARE(solver::logColumnTitle(log, 7), std::string("b"));

        problems::load(problems::ArtificialExample);
        AnyBasisHost two(4);
        solver::runSolve(two, two.options);
        QCOMPARE(solver::logCellText(log, 0, 1), std::string("Крок 0 (етап 1):"));
        QCOMPARE(solver::logCellText(log, 0, 5), std::string("W(x)"));
        // The phase-2 blocks leave the dropped artificial columns empty.
        const int phaseTwo = 2 * (3 + 3) + 1;
        QCOMPARE(solver::logCellText(log, 0, phaseTwo), std::string("Крок 2 (етап 2):"));
        QCOMPARE(solver::logCellText(log, 5, phaseTwo + 1), std::string());
        QCOMPARE(solver::logCellText(log, 7, phaseTwo + 1), std::string("0,6"));
        QCOMPARE(solver::logCellText(log, 0, phaseTwo + 4), std::string("L(x)"));
    }

    void mNumbers_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<std::string>("text");
        QTest::newRow("7M - 4") << -4.0 << 7.0 << std::string("7M − 4");
        QTest::newRow("-M") << 0.0 << -1.0 << std::string("−M");
        QTest::newRow("M + 2,5") << 2.5 << 1.0 << std::string("M + 2,5");
        QTest::newRow("-0,5M - 1") << -1.0 << -0.5 << std::string("−0,5M − 1");
        QTest::newRow("2") << 2.0 << 0.0 << std::string("2");
        QTest::newRow("-3") << -3.0 << 0.0 << std::string("-3");
        QTest::newRow("0") << 0.0 << 0.0 << std::string("0");
    }
    void mNumbers()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(std::string, text);
        QCOMPARE(solver::mNumberText({a, b}), text);
    }

    // The M part decides first, whatever the plain parts.
    void mNumberOrder()
    {
        using solver::MNumber;
        QVERIFY((MNumber{-1e30L, 1} > MNumber{1e30L, 0}));
        QVERIFY((MNumber{1e30L, -1} < MNumber{0, 0}));
        QVERIFY((MNumber{2, 3} > MNumber{1, 3}));
        QVERIFY((MNumber{2, 3} == MNumber{2, 3}));
        QVERIFY((MNumber{0, 1e-30L} > MNumber{1e30L, 0}));
    }

    // Infeasible, unbounded, redundant and degenerate problems, each with
    // the box it ends in and the stages of its blocks.
    void outcomes_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<ArtificialMethod>("method");
        QTest::addColumn<std::string>("box");
        QTest::addColumn<std::vector<std::string>>("titles");
        using P = problems::Problem;
        // x1 + x2 <= 1 and x1 + x2 >= 3.
        const P infeasible{4, {1, 1}, {{1, 1, 1, 0, 1}, {1, 1, 0, -1, 3}, {-1, -1, 0, 0, 0}}};
        QTest::newRow("infeasible, two-phase")
            << infeasible << true << ArtificialMethod::TwoPhase << noFeasible(1, "R1 (рівняння 2)")
            << std::vector<std::string>{"Крок 0 (етап 1):", "Крок 1 (етап 1):"};
        QTest::newRow("infeasible, M-method")
            << infeasible << true << ArtificialMethod::MMethod << noFeasible(1, "R1 (рівняння 2)")
            << std::vector<std::string>{"Крок 0 (М-метод):", "Крок 1 (М-метод):"};
        // The same with the slacks named: a pseudo-plan whose row 1 ends
        // with a negative b and no negative entry.
        QTest::newRow("infeasible, dual")
            << P{4, {3, 4}, infeasible.rows} << true << ArtificialMethod::TwoPhase << noFeasibleRow(1, 1, "X3")
            << std::vector<std::string>{"Крок 0 (двоїстий симплекс-метод):", "Крок 1 (двоїстий симплекс-метод):"};
        // x1 + x3 = -1: no x >= 0; max x2 has an unbounded column before
        // the artificial could leave.
        const P unboundedButInfeasible{3, {3}, {{1, 0, 1, -1}, {0, -1, 0, 0}}};
        QTest::newRow("M-method: unbounded with an artificial positive")
            << unboundedButInfeasible << false << ArtificialMethod::MMethod << noFeasible(0, "R1 (рівняння 1)")
            << std::vector<std::string>{"Крок 0 (М-метод):"};
        QTest::newRow("two-phase: the same, W > 0 at once")
            << unboundedButInfeasible << false << ArtificialMethod::TwoPhase << noFeasible(0, "R1 (рівняння 1)")
            << std::vector<std::string>{"Крок 0 (етап 1):"};
        // 2x1 - 2x2 - x3 = 2, max x1: unbounded in phase 2.
        const P unboundedProblem{3, {2}, {{2, -2, -1, 2}, {-1, 0, 0, 0}}};
        QTest::newRow("unbounded, two-phase")
            << unboundedProblem << false << ArtificialMethod::TwoPhase << unbounded(1, "згори")
            << std::vector<std::string>{"Крок 0 (етап 1):", "Крок 1 (етап 1):", "Крок 1 (етап 2):"};
        QTest::newRow("unbounded, M-method")
            << unboundedProblem << false << ArtificialMethod::MMethod << unbounded(1, "згори")
            << std::vector<std::string>{"Крок 0 (М-метод):", "Крок 1 (М-метод):"};
        // x1 - x2 - x3 = 1: X1 is a unit column, no artificial at all.
        QTest::newRow("no artificial needed")
            << P{3, {2}, {{1, -1, -1, 1}, {-1, 0, 0, 0}}} << false << ArtificialMethod::TwoPhase
            << unbounded(0, "згори") << std::vector<std::string>{"Крок 0 (етап 2):"};
        // Equation 2 is twice equation 1.
        const P redundant{3, {1, 1}, {{1, 1, 0, 2}, {2, 2, 0, 4}, {-1, -2, 0, 0}}};
        QTest::newRow("redundant equation, two-phase")
            << redundant << true << ArtificialMethod::TwoPhase << success("мінімум", 1, "10", "2")
            << std::vector<std::string>{"Крок 0 (етап 1):", "Крок 1 (етап 1):", "Крок 1 (етап 1):", "Крок 1 (етап 2):"};
        QTest::newRow("redundant equation, M-method")
            << redundant << true << ArtificialMethod::MMethod << success("мінімум", 1, "10", "2")
            << std::vector<std::string>{"Крок 0 (М-метод):", "Крок 1 (М-метод):"};
        // x1 + x2 + x3 = 1, x1 - x2 - x3 = 1: R2 stays basic at 0 and is
        // driven out on X2.
        const P degenerate{3, {3, 3}, {{1, 1, 1, 1}, {1, -1, -1, 1}, {-1, 0, 0, 0}}};
        QTest::newRow("artificial driven out at zero")
            << degenerate << true << ArtificialMethod::TwoPhase << success("мінімум", 2, "10", "1")
            << std::vector<std::string>{"Крок 0 (етап 1):", "Крок 1 (етап 1):", "Крок 2 (етап 1):", "Крок 2 (етап 2):"};
        QTest::newRow("degenerate, M-method")
            << degenerate << true << ArtificialMethod::MMethod << success("мінімум", 1, "10", "1")
            << std::vector<std::string>{"Крок 0 (М-метод):", "Крок 1 (М-метод):"};
    }
    void outcomes()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(bool, minimum);
        QFETCH(ArtificialMethod, method);
        QFETCH(std::string, box);
        QFETCH(std::vector<std::string>, titles);
        problems::load(problem);
        AnyBasisHost host(problem.n);
        host.options.direction = testing::goal(minimum);
        host.options.method = method;
        solver::runSolve(host, host.options);
        QVERIFY2(host.faults.empty(), host.faults.empty() ? "" : host.faults[0].c_str());
        QCOMPARE(lastMessage(host), box);
        std::vector<std::string> got;
        for (std::size_t b = 0; b < solver::RunLog.blockCount(); ++b)
            got.push_back(solver::blockTitle(solver::RunLog.block(b)));
        QCOMPARE(got, titles);
        QCOMPARE(std::count(host.events.begin(), host.events.end(), std::string("beep")), 0);
        // No teaching option: no block marks a pivot, not even the unbounded column.
        for (std::size_t b = 0; b < solver::RunLog.blockCount(); ++b)
            QCOMPARE(solver::RunLog.block(b).pivot, solver::PivotMark{});
    }

    // An entry of 1e-12 where its scale is 1 passes for a residue of
    // rounding, and the run's rules take the table for an end; the exact
    // certificate finds the entry, the table of the basis computed exactly
    // is logged with a note, and the search goes on from it to the true end.
    void certificateGoesOn_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<ArtificialMethod>("method");
        QTest::addColumn<std::string>("box");
        using P = problems::Problem;
        // x1 + x2 = 1, x3 + x4 = 1: min L = 0 - 1e-12 x2 is -1e-12 at x2 = 1.
        const P tinyCost{4, {1, 1}, {{1, 1, 0, 0, 1}, {0, 0, 1, 1, 1}, {0, 1e-12L, 0, 0, 0}}};
        // -x1 - x2 + x3 = -1e-12, x1 + x2 + x4 = 2: the pseudo-plan's b_1 is
        // negative, by 1e-12; min L = x1 + 2 x2 is 1e-12.
        const P tinyTerm{4, {3, 4}, {{-1, -1, 1, 0, -1e-12L}, {1, 1, 0, 1, 2}, {-1, -2, 0, 0, 0}}};
        // clang-format off
        QTest::newRow("two-phase") << tinyCost << ArtificialMethod::TwoPhase << success("мінімум", 1, "6", "-1E-12");
        QTest::newRow("M-method") << tinyCost << ArtificialMethod::MMethod << success("мінімум", 1, "6", "-1E-12");
        QTest::newRow("dual") << tinyTerm << ArtificialMethod::TwoPhase << success("мінімум", 1, "6", "1E-12");
        // clang-format on
    }
    void certificateGoesOn()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(ArtificialMethod, method);
        QFETCH(std::string, box);
        problems::load(problem);
        AnyBasisHost host(problem.n);
        host.options.method = method;
        solver::runSolve(host, host.options);
        QVERIFY2(host.faults.empty(), host.faults.empty() ? "" : host.faults[0].c_str());
        QCOMPARE(lastMessage(host), box);
        int recomputed = 0;
        for (std::size_t b = 0; b < solver::RunLog.blockCount(); ++b)
            if (solver::RunLog.block(b).note == "Таблицю перераховано точно: залишки округлення змінили висновок")
                ++recomputed;
        QCOMPARE(recomputed, 1);
    }

    // Driving out and removing say what happened, and a removed equation
    // shows no values.
    void driveOutNotes()
    {
        problems::load({3, {1, 1}, {{1, 1, 0, 2}, {2, 2, 0, 4}, {-1, -2, 0, 0}}});
        AnyBasisHost host(3);
        solver::runSolve(host, host.options);
        const auto &log = solver::RunLog;
        const int third = 2 * (2 + 3) + 1; // header of the third block
        QCOMPARE(solver::logCellText(log, 1, third),
                 std::string("Рівняння 2 вилучено як зайве (лінійно залежне від інших), R2 з ним"));
        QCOMPARE(solver::logCellText(log, 0, third + 2), std::string("—"));
        QCOMPARE(solver::logCellText(log, 1, third + 2), std::string());

        problems::load({3, {3, 3}, {{1, 1, 1, 1}, {1, -1, -1, 1}, {-1, 0, 0, 0}}});
        solver::runSolve(host, host.options);
        QCOMPARE(solver::logCellText(log, 1, third),
                 std::string("R2 виведено з базису при нулі: ведучий елемент у рівнянні 2, стовпець X2"));
    }

    // Stop pressed during either phase ends the run silently, the basis
    // written back and the buttons restored.
    void stopInEitherPhase_data()
    {
        QTest::addColumn<int>("pump");
        QTest::addColumn<int>("blocks");
        QTest::newRow("phase 1, first pass") << 1 << 1;
        QTest::newRow("phase 2, first pass") << 4 << 3;
    }
    void stopInEitherPhase()
    {
        QFETCH(int, pump);
        QFETCH(int, blocks);
        problems::load(problems::ArtificialExample);
        AnyBasisHost host(4);
        host.atPump[pump] = [] { Problem.StopRequested = true; };
        solver::runSolve(host, host.options);
        COMPARE_EVENTS(host.events, (Events{"lock", "unlock"}));
        QCOMPARE(solver::RunLog.blockCount(), std::size_t(blocks));
        QCOMPARE(testing::basis(), (std::vector<std::int32_t>{1, 1, 1}));
    }

    // A fault inside the search gets the one system-error box, as in any run.
    void faultInTheSearch()
    {
        // The named basis overflows (not a case for the plain run); X1
        // enters phase 1 and its ratio 1E4000 / 1E-4000 overflows.
        problems::load({2, {1}, {{1e-4000L, -1, 1e4000L}, {0, 0, 0}}});
        AnyBasisHost host(2);
        solver::runSolve(host, host.options);
        QCOMPARE(lastMessage(host), std::string("Error: Принципова помилка: в процесі розв'язку виникла системна "
                                                "помилка.\\r                            Розв'язку не знайдено."));
        QCOMPARE(host.events.back(), std::string("unlock"));
    }

    // Every step: a block after each pivot, marked with the next pivot, in
    // both phases.
    void everyStepAcrossPhases()
    {
        problems::load(problems::ArtificialExample);
        AnyBasisHost host(4);
        host.options.allSteps = true;
        solver::runSolve(host, host.options);
        std::vector<std::string> got;
        for (std::size_t b = 0; b < solver::RunLog.blockCount(); ++b)
            got.push_back(solver::blockTitle(solver::RunLog.block(b)));
        QCOMPARE(got, (std::vector<std::string>{"Крок 0 (етап 1):", "Крок 1 (етап 1):", "Крок 2 (етап 1):",
                                                "Крок 2 (етап 2):", "Крок 3 (етап 2):"}));
        QCOMPARE(solver::RunLog.block(0).pivot, (solver::PivotMark{1, 1}));
        QCOMPARE(solver::RunLog.block(1).pivot, (solver::PivotMark{2, 2}));
        QCOMPARE(solver::RunLog.block(2).pivot, (solver::PivotMark{}));
        QCOMPARE(solver::RunLog.block(3).pivot, (solver::PivotMark{3, 3}));
    }
};

QTEST_GUILESS_MAIN(TestAnyBasis)
#include "test_anybasis.moc"
