// The exact replay of a solve run in fractions: the worked examples, a random
// 20 x 40 problem's whole search, and a long one (Beale's cycle, about 9 880 passes).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "Figures.h"
#include "exact/Replay.h"
#include "solver/PassRecord.h"
#include "solver/SolveRun.h"
#include "state/ProblemState.h"

namespace bench {

namespace {

using state::Problem;
using Rows = std::vector<std::vector<long double>>;

// Solves as Calculate does (no event pump) and returns the run's record.
exact::RunRecord solved(int n, const std::vector<int> &basis, const Rows &src, bool minimum)
{
    // Problem is shared by the whole program, so each call clears what the previous solve left
    // before filling in its own sizes, basis and table.
    Problem.reset();
    Problem.EquationCount = int(basis.size());
    Problem.VariableCount = n;
    // The vector counts from 0 and Problem.Basis from 1; the values stored are already column
    // numbers counted from 1.
    for (std::size_t i = 0; i < basis.size(); ++i)
        Problem.Basis[int(i) + 1] = basis[i];
    // src needs one row more than the basis has entries: the last row is the objective, the last
    // column the free terms. In the first worked example src[0][4] = 5 lands in SrcTable(1, 5).
    for (std::size_t r = 0; r < src.size(); ++r)
        for (std::size_t c = 0; c < src[r].size(); ++c)
            Problem.SrcTable(int(r) + 1, int(c) + 1) = src[r][c];
    BenchHost host(n, BenchHost::Pump::None);
    host.options.direction = minimum ? solver::Direction::Minimum : solver::Direction::Maximum;
    solver::runSolve(host, host.options);
    // The record is built from the global solver::Passes, so it has to be taken after runSolve and
    // before another solve.
    return exact::RunRecord::of(solver::Passes);
}

// The median time of a whole replay that keeps the tables of step 0 and the last step.
double replayTime(const exact::RunRecord &run, int repeats, exact::ReplayResult *last = nullptr)
{
    std::vector<double> times;
    for (int k = 0; k < repeats; ++k) {
        const double t0 = now();
        exact::ReplayResult r = exact::replay(run, {0, run.pivots()});
        times.push_back(now() - t0);
        // Handed over after the clock was read, so the move is not timed; each repeat overwrites
        // the one before, and the caller gets the last.
        if (last) *last = std::move(r);
    }
    return median(times);
}

// The solves run outside the clock: each problem is solved once to get its record, and the timings
// cover exact::replay alone.
void exactReplay()
{
    // A braced list is evaluated from left to right, so these solves follow one another, as their
    // shared problem state requires. The second starts from a basis whose columns are not unit
    // columns; in the third X1 can grow without limit.
    const exact::RunRecord examples[] = {
        solved(4, {3, 4}, {{1, 1, 1, 0, 5}, {0, 1, 0, 1, 3}, {1, 2, 0, 0, 0}}, true),
        solved(4, {1, 2}, {{1, 1, 1, 0, 4}, {1, -1, 0, 1, 2}, {-1, -2, 0, 0, 0}}, true),
        solved(4, {3, 4}, {{-1, 1, 1, 0, 2}, {0, 1, 0, 1, 3}, {-1, 0, 0, 0, 0}}, false),
        solved(7, {1, 2, 3},
               {{1, 0, 0, 0.25L, -8, -1, 9, 0},
                {0, 1, 0, 0.5L, -12, -0.5L, 3, 0},
                {0, 0, 1, 0, 0, 1, 0, 1},
                {0, 0, 0, 0.75L, -20, 0.5L, -6, 0}},
               true),
    };
    double worst = 0;
    for (const auto &run : examples)
        worst = std::max(worst, replayTime(run, 21));
    report({"replay of a worked example (the slowest of four)", worst * 1e3, "ms", Goal::AtMost, 5});

    // 20 equations, 20 structural variables and 20 slacks; coefficients
    // typed with two decimals, free terms with one; maximise c.x.
    std::mt19937_64 random(20261216);
    // Rounds to 1/scale and divides in long double: 0.368 with scale 100 becomes 37 / 100, stored
    // to long double precision, not that of double.
    auto typed = [&](double from, double to, double scale) {
        return std::round(std::uniform_real_distribution<double>(from, to)(random) * scale) / (long double)scale;
    };
    const int m = 20, structurals = 20, n = structurals + m;
    Rows src(m + 1, std::vector<long double>(n + 1));
    std::vector<int> basis;
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < structurals; ++j)
            src[std::size_t(i)][std::size_t(j)] = typed(0, 1, 100);
        // Row i gets its own slack: for i = 0 the 1 goes to index 20, which is X21, the number
        // pushed into the basis. Free terms of at least 1 make this starting basis feasible.
        src[std::size_t(i)][std::size_t(structurals + i)] = 1;
        src[std::size_t(i)][std::size_t(n)] = typed(1, 10, 10);
        basis.push_back(structurals + i + 1);
    }
    // The objective row holds the negated prices, as the run maximises; the slacks' entries stay
    // 0.
    for (int j = 0; j < structurals; ++j)
        src[std::size_t(m)][std::size_t(j)] = -typed(0.5, 1.5, 100);
    const exact::RunRecord random20 = solved(n, basis, src, false);
    exact::ReplayResult result;
    const double t = replayTime(random20, 5, &result);
    report({"replay of a random 20 x 40 problem's whole search", t * 1e3, "ms", Goal::AtMost, 200});
    report({"  pivots replayed", double(random20.pivots()), "pivots"});
    // Zero is a legitimate count here; with no target the figure is only informative.
    report({"  divergences from exact arithmetic's choices", double(result.divergences.size()), ""});
    report({"  replay complete (no bound reached)", result.stop == exact::Stop::Complete ? 1.0 : 0.0, "yes=1",
            Goal::AtLeast, 1});
    std::size_t longest = 0;
    for (const auto &table : result.tables)
        for (const auto &text : table.texts)
            longest = std::max(longest, text.size());
    report({"  longest fraction text of the final table", double(longest), "chars"});

    // Beale's cycle among 40 variables up to its bound C(40, 3) (about 9 880 pivots).
    Rows beale = {{1, 0, 0, 0.25L, -8, -1, 9},
                  {0, 1, 0, 0.5L, -12, -0.5L, 3},
                  {0, 0, 1, 0, 0, 1, 0},
                  {0, 0, 0, 0.75L, -20, 0.5L, -6}};
    const long double bealeB[] = {0, 0, 1, 0};
    for (std::size_t i = 0; i < beale.size(); ++i) {
        // The zero columns must go in before the free term: 7 coefficients grow to 40, then b
        // takes index 40. Appended first, b would be read as the column of X8.
        beale[i].resize(40, 0);
        beale[i].push_back(bealeB[i]);
    }
    const exact::RunRecord longRun = solved(40, {1, 2, 3}, beale, true);
    report({"replay of about 9 880 passes (Beale's cycle, m = 3, n = 40)", replayTime(longRun, 3) * 1e3, "ms"});
    // A log of every step («Усі кроки»): a table kept for each, within the bound on their memory.
    std::vector<std::int32_t> everyStep(std::size_t(longRun.pivots()) + 1);
    // Steps 0 to pivots(), one more than the pivots, since step 0 is the table before the first of
    // them.
    std::iota(everyStep.begin(), everyStep.end(), 0);
    const double t0 = now();
    const exact::ReplayResult all = exact::replay(longRun, everyStep);
    report({"  the same, keeping the table of every step", (now() - t0) * 1e3, "ms"});
    std::size_t bytes = 0;
    for (const auto &table : all.tables)
        bytes += table.bytes();
    report({"    steps in fractions within the tables' memory bound", double(all.tables.size()), "steps"});
    // Both sides are in MiB; the shift drops any fraction of a MiB from the bound, while the
    // measured size keeps its own.
    report({"    their tables", double(bytes) / double(1 << 20), "MiB", Goal::AtMost,
            double(exact::Bounds{}.maxTableBytes >> 20)});
    note("the replay runs on a worker thread; past 300 ms the log shows its progress in a row under the final block");
}

} // namespace

} // namespace bench

BENCH_SECTION(140, "Exact replay in fractions", bench::exactReplay);
