// The solver's figures: the checked pivot kernel against a plain one, the
// canonical form, the search's pass rate with Qt's event pump against the bare
// kernel, a solve run to its outcome checked against an independent solver,
// and one block of the step log.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BenchHost.h"
#include "Figures.h"
#include "ReferenceSimplex.h"
#include "solver/CanonicalForm.h"
#include "solver/EnteringColumn.h"
#include "solver/LeavingRow.h"
#include "solver/Pivot.h"
#include "solver/Search.h"
#include "solver/SolveRun.h"
#include "solver/StepLog.h"
#include "state/ProblemState.h"
#include "support/Problems.h"
#include "support/Texts.h"

namespace bench {

namespace {

using E = long double;
using state::Problem;
constexpr int Rows = state::SimplexTable::rows; // 101
constexpr int Cols = state::SimplexTable::cols; // 102

// One generator with a fixed seed feeds all the random tables here except the padded cycle, so the
// numbers a section gets depend on what was drawn before it.
std::mt19937_64 rng(20240601);
double uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(rng); }

// Whole tables, to start every repetition from the same one.
struct Snapshot {
    // Row by row from index 0, while the tables count from 1: element (r, c) lies at (r - 1) *
    // Cols + c - 1, so (2, 1) is at 102.
    std::vector<E> values = std::vector<E>(std::size_t(Rows) * Cols);
    std::vector<std::int32_t> basis = std::vector<std::int32_t>(state::MaxEquations);
};

Snapshot save()
{
    Snapshot s;
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            s.values[std::size_t(r - 1) * Cols + std::size_t(c - 1)] = Problem.WorkTable(r, c);
    for (int i = 1; i <= state::MaxEquations; ++i)
        s.basis[std::size_t(i - 1)] = Problem.Basis[i];
    return s;
}

// Puts back the work table and the basis only. The counts, StepLimit, ResultRow and the source
// table stay as they are, so a caller that needs them reset must do it itself.
void restore(const Snapshot &s)
{
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            Problem.WorkTable(r, c) = s.values[std::size_t(r - 1) * Cols + std::size_t(c - 1)];
    for (int i = 1; i <= state::MaxEquations; ++i)
        Problem.Basis[i] = s.basis[std::size_t(i - 1)];
}

// Must come before a caller fills the tables or sets StepLimit, because it begins with reset().
// The basis starts as variables 1..m; a problem with another starting basis overwrites it
// afterwards, as solveRun does with its slacks.
void dimensions(int m, int n)
{
    Problem.reset();
    Problem.EquationCount = m;
    Problem.VariableCount = n;
    for (int i = 1; i <= m; ++i)
        Problem.Basis[i] = i;
}

// ---- the plain pivot: the same rule on a raw array, nothing checked --------

alignas(16) E plainTable[Rows][Cols];

// Takes r and c counted from 1, as solver::pivot does, and turns them into indices from 0. The
// pivot row is divided first, since the other rows subtract multiples of the divided row: with
// pivot row {2, 4} and another row {3, 7}, a pivot on the first column gives {1, 2} and {0, 1}. A
// zero pivot is not checked for.
__attribute__((noinline)) void plainPivot(int r, int c, int rows, int width)
{
    E *pivotRow = plainTable[r - 1];
    // A copy, because pivotRow[c - 1] turns into 1 partway through the loop and the columns after
    // it must still be divided by the old value.
    const E p = pivotRow[c - 1];
    for (int j = 0; j < width; ++j)
        pivotRow[j] = pivotRow[j] / p;
    for (int i = 0; i < rows; ++i) {
        if (i == r - 1) continue;
        E *row = plainTable[i];
        // A copy for the same reason: the element in the pivot column becomes 0 when the loop
        // reaches it.
        const E f = row[c - 1];
        for (int j = 0; j < width; ++j)
            row[j] = row[j] - f * pivotRow[j];
    }
}

void loadPlain(const Snapshot &s)
{
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            plainTable[r][c] = s.values[std::size_t(r) * Cols + std::size_t(c)];
}

// Compares with no tolerance, over the whole table. The negated == makes a NaN on either side
// count as a difference.
bool plainEqualsWorkTable()
{
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            if (!(plainTable[r - 1][c - 1] == Problem.WorkTable(r, c))) return false;
    return true;
}

// The pivots are chosen once, on the plain table, and both kernels then replay that list from the
// same snapshot. The timed loops therefore hold nothing but pivots, and the two end tables can be
// compared element by element.
void pivotKernel()
{
    const int m = 100, n = 101;
    dimensions(m, n);
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            Problem.WorkTable(r, c) = uniform(1, 2);
    const Snapshot start = save();

    // Gauss-Jordan with partial pivoting over columns 1..100: 100 pivots on a
    // dense table whose values stay moderate.
    std::vector<std::pair<int, int>> sequence;
    loadPlain(start);
    // Indexed by row number from 1, hence m + 1 entries; each row is a pivot row once.
    std::vector<bool> used(m + 1, false);
    for (int c = 1; c <= m; ++c) {
        int r = 0;
        // r == 0 means that no free row has been seen yet, and it has to be tested first, since
        // plainTable[r - 1] would otherwise be read at index -1. The loop ends at m, so the
        // objective row is updated by the pivots but never chosen.
        for (int i = 1; i <= m; ++i)
            if (!used[i] && (r == 0 || std::fabs(plainTable[i - 1][c - 1]) > std::fabs(plainTable[r - 1][c - 1])))
                r = i;
        used[r] = true;
        sequence.emplace_back(r, c);
        // Carried out at once, because the choice in the next column depends on the values this
        // pivot leaves.
        plainPivot(r, c, m + 1, n + 1);
    }

    std::vector<double> plainTimes, checkedTimes, ratios;
    bool identical = true;
    for (int rep = 0; rep < 21; ++rep) {
        double tPlain = 0, tChecked = 0;
        for (int turn = 0; turn < 2; ++turn) {
            // The order alternates: in repetition 0 the plain kernel runs first, in repetition 1
            // the checked one, so a drift in the machine's speed does not always fall on the same
            // kernel.
            const bool plainTurn = (turn == 0) == (rep % 2 == 0);
            if (plainTurn) {
                // Loading stays outside the clock, here and in the other branch.
                loadPlain(start);
                const double t0 = now();
                for (const auto &[r, c] : sequence)
                    plainPivot(r, c, m + 1, n + 1);
                tPlain = now() - t0;
            } else {
                restore(start);
                const double t0 = now();
                for (const auto &[r, c] : sequence)
                    solver::pivot(r, c);
                tChecked = now() - t0;
            }
        }
        // Both tables now hold the results of this repetition; the next one overwrites them, so
        // the comparison belongs here.
        identical = identical && plainEqualsWorkTable();
        plainTimes.push_back(tPlain / double(sequence.size()));
        checkedTimes.push_back(tChecked / double(sequence.size()));
        // The ratio is taken within a repetition, where both times come from neighbouring moments,
        // and the median is taken over these ratios.
        ratios.push_back(tChecked / tPlain);
    }
    report({"pivot, plain unchecked long double loop", median(plainTimes) * 1e6, "us/pivot"});
    report({"pivot, checked kernel (ranges, overflow)", median(checkedTimes) * 1e6, "us/pivot"});
    report({"checked pivot / plain pivot", median(ratios), "x", Goal::AtMost, 1.10});
    report({"checked and plain tables identical afterwards", identical ? 1.0 : 0.0, "yes=1", Goal::AtLeast, 1});
    note("m = 100, n = 101, dense: 101 x 102 elements per pivot; median of 21 interleaved runs of 100 pivots");
}

void canonicalFormTime()
{
    const int m = 100, n = 101;
    dimensions(m, n);
    // Diagonal elements fall between 99 and 101 and the others between -1 and 1, so each diagonal
    // element starts out far from zero.
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            Problem.SrcTable(r, c) = uniform(-1, 1) + (r == c ? 100 : 0);
    std::vector<double> times;
    bool ok = true;
    for (int rep = 0; rep < 9; ++rep) {
        // The work table is filled anew for each repetition, before the clock starts, because the
        // previous run has transformed it.
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c <= Cols; ++c)
                Problem.WorkTable(r, c) = Problem.SrcTable(r, c);
        const double t0 = now();
        // A returned value means failure. The call stands before && ok so that it still runs, and
        // is still timed, after an earlier repetition has failed.
        ok = !solver::canonicalForm().has_value() && ok;
        times.push_back(now() - t0);
    }
    report({"canonical form, m = 100, n = 101, dense", median(times) * 1e3, "ms", Goal::AtMost, 100});
    if (!ok) note("a zero pivot: the figure is not the full canonical form");
}

// ---- the search with the event pump ---------------------------------------

// A full-size table on which the minimum search never ends: Beale's cycle
// under 97 dense rows whose positive free terms never win the ratio test, and
// columns 8..101 that never enter (see support/Problems.h). Every pass
// pivots the whole 101 x 102 table.
void fullSizeCycle()
{
    const int m = 100, n = 101;
    dimensions(m, n);
    problems::paddedCycle(Problem.WorkTable, m, n, 20240601, problems::Padding::Dense);
}

// First walks the cycle by hand to record its pivots, then times three runs from the same
// snapshot: the search with Qt's pump, the recorded pivots alone, and the search without a pump.
// The recorded list gives the bare kernel the same work as the search, without the choice of
// column and row.
void searchWithPump()
{
    const long long passes = 600;
    fullSizeCycle();
    Problem.StepLimit = E(passes - 1); // the bound is passed after pivot `passes`
    const Snapshot start = save();

    std::vector<std::pair<int, int>> sequence;
    bool cycles = true;
    for (long long k = 0; k < passes && cycles; ++k) {
        // Zero from either function means there is no such column or row. The search would then
        // end before its bound, so the section reports a failed check instead of rates.
        const int c = solver::enteringColumn(solver::Direction::Minimum);
        const int r = c ? solver::leavingRow(c) : 0;
        cycles = r != 0;
        if (cycles) {
            solver::pivot(r, c);
            sequence.emplace_back(r, c);
        }
    }
    if (!cycles) {
        report({"full-size cycle holds", 0, "yes=1", Goal::AtLeast, 1});
        return;
    }

    std::vector<double> pumped, bare, unpumped, ratios;
    bool limitReached = true;
    for (int rep = 0; rep < 9; ++rep) {
        BenchHost host(101, BenchHost::Pump::Qt);
        restore(start);
        double t0 = now();
        solver::SearchMin(host);
        const double tPump = now() - t0;
        // Three signs of a full run: one pump for each of the 600 passes, a single message, and
        // that message being the limit text with 599, the StepLimit set above.
        limitReached = limitReached && host.pumps == passes && host.messages.size() == 1
                       && host.messages[0] == texts::limit(true, "599");

        restore(start);
        t0 = now();
        for (const auto &[r, c] : sequence)
            solver::pivot(r, c);
        const double tBare = now() - t0;

        BenchHost quiet(101, BenchHost::Pump::None);
        restore(start);
        t0 = now();
        solver::SearchMin(quiet);
        unpumped.push_back(double(passes) / (now() - t0));

        pumped.push_back(double(passes) / tPump);
        bare.push_back(double(passes) / tBare);
        // The pass rate over the bare rate, (passes / tPump) / (passes / tBare), with passes
        // cancelled: 95 ms bare against 100 ms pumped gives 0.95, the least the goal accepts.
        ratios.push_back(tBare / tPump);
    }

    // What one pump costs on its own, with nothing queued.
    const int calls = 20000;
    double t0 = now();
    for (int i = 0; i < calls; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    const double pumpCost = (now() - t0) / calls;

    report({"search passes, the window's event pump", median(pumped), "passes/s"});
    report({"search passes, no pump", median(unpumped), "passes/s"});
    report({"bare pivot kernel, same pivots", median(bare), "pivots/s"});
    report({"one processEvents() with an empty queue", pumpCost * 1e6, "us"});
    report({"pumped pass rate / bare kernel rate", median(ratios), "x", Goal::AtLeast, 0.95});
    report({"search ran to its bound as expected", limitReached ? 1.0 : 0.0, "yes=1", Goal::AtLeast, 1});
    note("m = 100, n = 101: Beale's cycle under 97 dense rows, 600 passes a run, median of 9 interleaved runs");
    note("the window's pump is asked every pass and handles the queue at most once a millisecond");
}

// ---- a solve run to its outcome --------------------------------------------

void solveRun()
{
    // 50 equations over 51 structural variables and 50 slacks: A >= 0 dense,
    // b > 0, so the slack basis is feasible; maximise c.x with c > 0.
    const int m = 50, structurals = 51, n = structurals + m;
    // Kept apart from the problem's own tables, because the reference solver later gets the same
    // A, b and c in its own form.
    std::vector<std::vector<double>> A(m, std::vector<double>(structurals));
    std::vector<double> b(m), c(structurals);
    for (auto &row : A)
        for (double &v : row)
            v = uniform(0, 1);
    for (double &v : b)
        v = uniform(1, 10);
    for (double &v : c)
        v = uniform(0.5, 1.5);

    dimensions(m, n);
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= structurals; ++j)
            Problem.SrcTable(i, j) = A[std::size_t(i - 1)][std::size_t(j - 1)];
        // Equation i owns slack column 51 + i, from 52 for the first to 101 for the last. That
        // column is also its starting basic variable, which replaces the i set by dimensions().
        Problem.SrcTable(i, structurals + i) = 1;
        Problem.SrcTable(i, n + 1) = b[std::size_t(i - 1)];
        Problem.Basis[i] = structurals + i;
    }
    for (int j = 1; j <= structurals; ++j)
        Problem.SrcTable(m + 1, j) = -c[std::size_t(j - 1)]; // L(x) = 0 - sum(-c_j x_j)

    std::vector<double> times;
    std::string message;
    E optimum = 0;
    for (int rep = 0; rep < 5; ++rep) {
        BenchHost host(n, BenchHost::Pump::Qt);
        host.options.direction = solver::Direction::Maximum;
        const double t0 = now();
        solver::runSolve(host, host.options);
        times.push_back(now() - t0);
        // The last message is taken as the outcome; with no message the string stays empty and no
        // step number is found in it.
        message = host.messages.empty() ? std::string() : host.messages.back();
        // The corner of the table, row 51 and column 102, holds the value of L(x).
        optimum = Problem.WorkTable(m + 1, n + 1);
    }
    const bool success = texts::reportOf(message) == texts::Report::Success;
    const std::string stepMark = "на кроці ";
    const std::size_t at = message.find(stepMark);
    // The number right after the mark, so "на кроці 7 " gives 7, and -1 when the mark is absent.
    // find() and size() both count bytes, so the Cyrillic letters do not shift the position.
    const long steps = at == std::string::npos ? -1 : std::strtol(message.c_str() + at + stepMark.size(), nullptr, 10);

    // Gets the inequalities without slack columns, as it adds its own. Since b is at least 1, its
    // condition b >= 0 holds.
    const ReferenceResult ref = referenceMaximum(A, b, c);
    const double difference = std::fabs(double(optimum) - ref.value);
    // Relative for optima above 1 in size and absolute below: a difference of 2e-8 at an optimum
    // of 200 counts as 1e-10, while at 0.5 it stays 2e-8.
    const double relative = difference / std::max(1.0, std::fabs(ref.value));

    report({"solve run to its outcome, no window, m = 50, n = 101 (Qt pump)", median(times) * 1e3, "ms", Goal::AtMost,
            1000});
    report({"  pivots to the optimum (solver)", double(steps), "pivots"});
    report({"  pivots to the optimum (reference, Bland's rule)", double(ref.pivots), "pivots"});
    report({"  optimum L(x), solver (extended)", double(optimum), ""});
    report({"  optimum, independent reference (double)", ref.value, ""});
    report({"  |difference| / max(1, |optimum|)", relative, "", Goal::AtMost, 1e-9, Valid::ZeroOrMore});
    report({"  both found an optimum", success && ref.optimal ? 1.0 : 0.0, "yes=1", Goal::AtLeast, 1});
    char text[96];
    // The L in %.17Lg is needed because optimum is a long double; ref.value is a double and takes
    // plain %.17g.
    std::snprintf(text, sizeof text, "optima: solver %.17Lg, reference %.17g", optimum, ref.value);
    note(text);
}

// ---- the step log ------------------------------------------------------------

void stepLogBlock()
{
    const int m = 100, n = 101;
    dimensions(m, n);
    for (int r = 1; r <= m + 1; ++r)
        for (int c = 1; c <= n + 1; ++c)
            Problem.WorkTable(r, c) = uniform(-1000, 1000);
    std::vector<double> times;
    for (int rep = 0; rep < 15; ++rep) {
        // A new host for each repetition, so that no run adds to what an earlier one has
        // collected.
        BenchHost host(n, BenchHost::Pump::None);
        // Set back before the clock starts, so that each block is written from the same starting
        // row.
        Problem.ResultRow = 0;
        const double t0 = now();
        solver::ShowStep(host, 0);
        times.push_back(now() - t0);
    }
    report({"ShowStep: one block, m = 100, n = 101, into memory", median(times) * 1e3, "ms", Goal::AtMost, 50});
    note("10302 values in the number format plus labels; the window's grid cost comes on top");
}

void solverFigures()
{
    pivotKernel();
    canonicalFormTime();
}

} // namespace

} // namespace bench

// The measured functions call dimensions() before filling their tables, so none of them builds on
// the problem an earlier one left behind.
BENCH_SECTION(100, "Solver kernels (m = 100, n = 101)", bench::solverFigures);
BENCH_SECTION(110, "Search with the event pump (m = 100, n = 101)", bench::searchWithPump);
BENCH_SECTION(120, "Solve run and its optimum (m = 50, n = 101)", bench::solveRun);
BENCH_SECTION(130, "Step log", bench::stepLogBlock);
