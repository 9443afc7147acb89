// Gomory's cutting planes in exact fractions: one cut and the dual simplex
// method that restores its table (m = 50, n = 60), and random pure-integer
// problems of 10 variables and 8 rows solved by cuts.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "Figures.h"
#include "integer/CuttingPlanes.h"
#include "integer/DualSimplex.h"
#include "integer/GomoryCut.h"

namespace bench {

namespace {

// min c x with c_j in 1..9 over `variables` integer variables, `rows` rows:
// the first `greater` of them  a x >= b  (entered as -a x + s = -b), the rest
// a x <= b with b large enough for the >= rows' points; the slacks basic.
// Every delta is <= 0 from the start, so the dual simplex method alone
// reaches the relaxation's optimum.
integer::ExactTable problem(int variables, int rows, int greater, std::uint32_t seed)
{
    std::mt19937 random(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    integer::ExactTable t;
    t.m = rows;
    t.n = variables + rows;
    t.direction = integer::Direction::Minimum;
    t.a.assign(std::size_t(t.m) * std::size_t(t.n), exact::Rational(0));
    for (int i = 1; i <= rows; ++i) {
        const bool ge = i <= greater;
        for (int j = 1; j <= variables; ++j)
            t.at(i, j) = ge ? -pick(0, 9) : pick(0, 5);
        t.at(i, variables + i) = 1;
        t.b.emplace_back(ge ? -pick(10, 60) : pick(200, 400));
        t.basis.push_back(variables + i);
    }
    for (int j = 1; j <= t.n; ++j) {
        t.delta.emplace_back(j <= variables ? -pick(1, 9) : 0);
        t.names.push_back("X" + std::to_string(j));
    }
    t.integer.assign(std::size_t(t.n), true);
    t.scale.assign(std::size_t(t.n), exact::Rational(1));
    t.problemColumns = t.n;
    return t;
}

void integerFigures()
{
    // One cut at m = 50, n = 60: the relaxation of a problem of 10 variables
    // and 50 rows, then the cut from its generating row and the dual passes.
    // A relaxation that takes more than nine cuts, so that the tenth can be
    // timed as well.
    integer::ExactTable relaxation;
    integer::CutOptions nine;
    nine.maxCuts = 9;
    nine.keepBlocks = false;
    integer::CutRun first;
    std::uint32_t seed = 20261218;
    for (;; ++seed) {
        if (seed == 20261218 + 500) {
            failed("one cut from m = 50, n = 60", "no problem of 500 needed ten cuts");
            return;
        }
        relaxation = problem(10, 50, 25, seed);
        if (integer::dualSimplex(relaxation, 10000).end != integer::DualEnd::Optimal) continue;
        if (integer::generatingRow(relaxation) == 0) continue;
        first = integer::solveByCuts(relaxation, nine);
        if (first.outcome.kind == integer::CutEnd::CutLimit) break;
    }
    const auto reportCut = [](const std::string &what, const integer::ExactTable &from, const std::string &slack) {
        std::vector<double> times;
        int passes = 0;
        integer::ExactTable t;
        for (int k = 0; k < 21; ++k) {
            t = from;
            const double t0 = now();
            integer::addCut(t, integer::gomoryCut(t, integer::generatingRow(t)), slack);
            const integer::DualResult dual = integer::dualSimplex(t, 10000);
            times.push_back((now() - t0) * 1e3);
            passes = dual.end == integer::DualEnd::Optimal ? dual.passes : -1;
        }
        std::size_t digits = 0;
        for (const exact::Rational &b : from.b)
            digits = std::max(digits, exact::fractionDigits(b));
        report({what + " (median of 21)", median(times), "ms", Goal::AtMost, 50});
        note("the table after it: m = " + std::to_string(t.m) + ", n = " + std::to_string(t.n) + "; "
             + std::to_string(passes)
             + " dual passes (-1: not optimal); the longest b before it: " + std::to_string(digits) + " digits");
    };
    reportCut("one cut and its dual-simplex passes, exact, from m = 50, n = 60", relaxation, "S1");
    // The same after nine cuts, when the fractions have grown.
    reportCut("the tenth cut and its dual-simplex passes, the same problem", first.last, "S10");

    // Random pure-integer problems, 10 variables and 8 rows, to the end: 40
    // of them, so that the slowest is a run that the cut bound stops, if any.
    constexpr int Count = 40;
    std::vector<double> solve, cpu;
    int optima = 0, bounded = 0, other = 0, cuts = 0, mostCuts = 0;
    for (std::uint32_t s = 1; int(solve.size()) < Count; ++s) {
        integer::ExactTable t = problem(10, 8, 5, s);
        if (integer::dualSimplex(t, 10000).end != integer::DualEnd::Optimal) continue;
        const double t0 = now();
        const std::clock_t c0 = std::clock();
        const integer::CutRun run = integer::solveByCuts(t);
        cpu.push_back(double(std::clock() - c0) / CLOCKS_PER_SEC * 1e3);
        solve.push_back((now() - t0) * 1e3);
        const integer::CutOutcome &o = run.outcome;
        (o.kind == integer::CutEnd::IntegerOptimum ? optima : o.kind == integer::CutEnd::CutLimit ? bounded : other)++;
        cuts += o.cuts;
        mostCuts = std::max(mostCuts, o.cuts);
    }
    const std::string of = " of " + std::to_string(Count);
    report({"a random pure-integer problem, 10 variables, 8 rows, by cuts with every block kept: median" + of,
            median(solve), "ms", Goal::AtMost, 2000});
    report({"  the slowest" + of, *std::max_element(solve.begin(), solve.end()), "ms", Goal::AtMost, 2000});
    report({"  the most processor time" + of, *std::max_element(cpu.begin(), cpu.end()), "ms"});
    note(std::to_string(optima) + " integer optima, " + std::to_string(bounded) + " stopped by the bound of "
         + std::to_string(integer::CutOptions{}.maxCuts) + " cuts, " + std::to_string(other) + " other ends; "
         + std::to_string(cuts) + " cuts in all, at most " + std::to_string(mostCuts) + " in one");
}

} // namespace

} // namespace bench

BENCH_SECTION(170, "Gomory's cutting planes in exact fractions", bench::integerFigures);
