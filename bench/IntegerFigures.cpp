// Gomory's cutting planes in exact fractions: one cut and the dual simplex
// method that restores its table (m = 50, n = 60), and random pure-integer
// problems of 10 variables and 8 rows solved by cuts.
#include <algorithm>
#include <cstdint>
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
    std::vector<double> times;
    int passes = 0, m = 0, n = 0;
    for (int k = 0; k < 21; ++k) {
        integer::ExactTable t = relaxation;
        const double t0 = now();
        const integer::Cut cut = integer::gomoryCut(t, integer::generatingRow(t));
        integer::addCut(t, cut, "S1");
        m = t.m;
        n = t.n;
        const integer::DualResult dual = integer::dualSimplex(t, 10000);
        times.push_back((now() - t0) * 1e3);
        passes = dual.end == integer::DualEnd::Optimal ? dual.passes : -1;
    }
    report({"one cut and its dual-simplex passes, exact, from m = 50, n = 60 (median of 21)", median(times), "ms",
            Goal::AtMost, 50});
    note("the table after the cut: m = " + std::to_string(m) + ", n = " + std::to_string(n) + "; "
         + std::to_string(passes) + " dual passes (-1: not optimal)");

    // The same after nine cuts, when the fractions have grown.
    {
        times.clear();
        std::size_t digits = 0;
        for (std::int32_t i = 1; i <= first.last.m; ++i)
            digits = std::max(digits, exact::fractionDigits(first.last.b[std::size_t(i - 1)]));
        for (int k = 0; k < 21; ++k) {
            integer::ExactTable t = first.last;
            const double t0 = now();
            const integer::Cut cut = integer::gomoryCut(t, integer::generatingRow(t));
            integer::addCut(t, cut, "S10");
            m = t.m;
            n = t.n;
            const integer::DualResult dual = integer::dualSimplex(t, 10000);
            times.push_back((now() - t0) * 1e3);
            passes = dual.end == integer::DualEnd::Optimal ? dual.passes : -1;
        }
        report({"the tenth cut and its dual-simplex passes, the same problem (median of 21)", median(times), "ms",
                Goal::AtMost, 50});
        note("the table after it: m = " + std::to_string(m) + ", n = " + std::to_string(n) + "; "
             + std::to_string(passes) + " dual passes; the longest b before it: " + std::to_string(digits) + " digits");
    }

    // Random pure-integer problems, 10 variables and 8 rows, to the end.
    std::vector<double> solve;
    std::string ends;
    int done = 0;
    for (std::uint32_t s = 1; done < 7; ++s) {
        integer::ExactTable t = problem(10, 8, 5, s);
        if (integer::dualSimplex(t, 10000).end != integer::DualEnd::Optimal) continue;
        ++done;
        const double t0 = now();
        const integer::CutRun run = integer::solveByCuts(t);
        solve.push_back((now() - t0) * 1e3);
        const integer::CutOutcome &o = run.outcome;
        ends += (ends.empty() ? "" : ", ") + std::to_string(o.cuts) + " cuts"
                + (o.kind == integer::CutEnd::IntegerOptimum ? ""
                   : o.kind == integer::CutEnd::CutLimit     ? " (bound)"
                                                             : " (other)");
    }
    report({"a random pure-integer problem, 10 variables, 8 rows, by cuts with every block kept: median of 7",
            median(solve), "ms", Goal::AtMost, 2000});
    report({"  the slowest of the 7", *std::max_element(solve.begin(), solve.end()), "ms", Goal::AtMost, 2000});
    note("the 7 problems: " + ends);
}

} // namespace

} // namespace bench

BENCH_SECTION(170, "Gomory's cutting planes in exact fractions", bench::integerFigures);
