// Runs from an artificial basis at full size: the pass rate of a two-phase
// run and of an M-method run (100 equations, 101 variables, an artificial
// variable in every equation) against the pass rate of a specified search
// of the same size, both with the window's event pump.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "Figures.h"
#include "exact/OutcomeCheck.h"
#include "solver/ArtificialStart.h"
#include "solver/EnteringColumn.h"
#include "solver/LeavingRow.h"
#include "solver/PhaseOneObjective.h"
#include "solver/Pivot.h"
#include "solver/RelativeZero.h"
#include "solver/Search.h"
#include "solver/SolveRun.h"
#include "state/ProblemState.h"
#include "support/Problems.h"

namespace bench {

using E = long double;
using state::Problem;

// m = 100 dense equations over n = 101 variables (entries 1..2, so no column
// is a unit column and every equation gets an artificial) with b = A x0 for
// an x0 > 0, so that they have a solution; a basis naming X1 in every
// equation, and an objective of both signs (bounded: A > 0 bounds every x).
void fullSizeArtificial(std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> entry(1, 2), x0(0.5, 1.5), cost(-1, 1);
    const int m = 100, n = 101;
    Problem.reset();
    Problem.EquationCount = m;
    Problem.VariableCount = n;
    std::vector<double> x(n + 1);
    for (int j = 1; j <= n; ++j)
        x[std::size_t(j)] = x0(rng);
    for (int i = 1; i <= m; ++i) {
        E b = 0;
        for (int j = 1; j <= n; ++j) {
            Problem.SrcTable(i, j) = entry(rng);
            b += Problem.SrcTable(i, j) * x[std::size_t(j)];
        }
        Problem.SrcTable(i, n + 1) = b;
        Problem.Basis[i] = 1;
    }
    for (int j = 1; j <= n; ++j)
        Problem.SrcTable(m + 1, j) = cost(rng);
    Problem.SrcTable(m + 1, n + 1) = 0;
}

namespace {

struct RunFigures {
    double rate = 0; // passes per second, the whole run
    long long passes = 0;
    std::string message;
    bool optimum = false;
    E value = 0;
};

// The same problem typed with two decimals, as a student types one: every
// value rounded to hundredths.
void roundToCents()
{
    for (int i = 1; i <= Problem.EquationCount + 1; ++i)
        for (int j = 1; j <= Problem.VariableCount + 1; ++j)
            Problem.SrcTable(i, j) = std::round(Problem.SrcTable(i, j) * 100) / 100;
}

RunFigures artificialRun(solver::ArtificialMethod method, bool cents = false)
{
    fullSizeArtificial(20261216);
    if (cents) roundToCents();
    BenchHost host(101, BenchHost::Pump::Qt);
    host.options.artificialBasis = true;
    host.options.method = method;
    const double t0 = now();
    const solver::RunOutcome outcome = solver::runSolve(host, host.options);
    const double t = now() - t0;
    RunFigures f;
    f.passes = host.pumps;
    f.rate = double(host.pumps) / t;
    f.message = host.messages.empty() ? std::string() : host.messages.back();
    f.optimum = outcome.kind == solver::OutcomeKind::Optimum;
    f.value = outcome.value;
    return f;
}

// The exact certificate as the program installs it, timed: the slowest
// call of a run (the final basis's).
double certificateSeconds = 0;
solver::CheckAnswer timedCheck(const solver::CheckRequest &request)
{
    const double t0 = now();
    solver::CheckAnswer a = exact::checkOutcome(request);
    certificateSeconds = std::max(certificateSeconds, now() - t0);
    return a;
}

// Phase 1's passes on the full-size table, choice and pivot, with the exact
// rules of the specified search and with the rules that count residues as
// zero (RelativeZero): passes per second of each, on the same table, the
// best of 7 alternating runs (a shared machine's load only ever slows one).
void phaseOneKernels(double &exactRate, double &tolerantRate)
{
    fullSizeArtificial(20261216);
    solver::buildArtificialStart();
    solver::phaseOneObjective();
    auto &A = solver::Artificial;
    const solver::ArtificialTable start = A;
    double best[2] = {1e9, 1e9};
    int made[2] = {0, 0};
    for (int rep = 0; rep < 14; ++rep) {
        const bool tolerant = rep % 2 == 1;
        A = start;
        const solver::Tableau t = A.tableau(1);
        int passes = 0;
        const double t0 = now();
        for (; passes < 150; ++passes) {
            const std::int32_t c = tolerant ? solver::enteringColumnTolerant(t, solver::Direction::Minimum)
                                            : solver::enteringColumn(t, solver::Direction::Minimum);
            const std::int32_t r = c == 0 ? 0 : tolerant ? solver::leavingRowTolerant(t, c) : solver::leavingRow(t, c);
            if (r == 0) break;
            solver::pivot(t, r, c);
        }
        best[tolerant] = std::min(best[tolerant], now() - t0);
        made[tolerant] = passes;
    }
    exactRate = made[0] / best[0];
    tolerantRate = made[1] / best[1];
}

// The specified search of the same size: Beale's cycle under 97 dense rows
// (as the search's own figure), 600 passes.
double specifiedRate()
{
    const long long passes = 600;
    const int m = 100, n = 101;
    Problem.reset();
    Problem.EquationCount = m;
    Problem.VariableCount = n;
    for (int i = 1; i <= m; ++i)
        Problem.Basis[i] = i;
    problems::paddedCycle(Problem.WorkTable, m, n, 20240601, problems::Padding::Dense);
    Problem.StepLimit = E(passes - 1);
    BenchHost host(n, BenchHost::Pump::Qt);
    const double t0 = now();
    solver::SearchMin(host);
    return double(host.pumps) / (now() - t0);
}

void artificialFigures()
{
    std::vector<double> twoPhase, mMethod, specified, twoRatios, mRatios, kernelRatios, certificate;
    RunFigures two, big;
    // The passes alone: the certificate comes once, at the end, and is timed on its own.
    solver::setOutcomeChecker(nullptr);
    for (int rep = 0; rep < 9; ++rep) {
        const double s = specifiedRate();
        two = artificialRun(solver::ArtificialMethod::TwoPhase);
        big = artificialRun(solver::ArtificialMethod::MMethod);
        double exactRate = 0, tolerantRate = 0;
        phaseOneKernels(exactRate, tolerantRate);
        specified.push_back(s);
        twoPhase.push_back(two.rate);
        mMethod.push_back(big.rate);
        twoRatios.push_back(two.rate / s);
        mRatios.push_back(big.rate / s);
        kernelRatios.push_back(tolerantRate / exactRate);
    }
    solver::setOutcomeChecker(&timedCheck);
    bool certifiedSame = true;
    for (int rep = 0; rep < 5; ++rep) {
        certificateSeconds = 0;
        const RunFigures cents = artificialRun(solver::ArtificialMethod::TwoPhase, true);
        certifiedSame = certifiedSame && cents.optimum;
        certificate.push_back(certificateSeconds * 1e3);
    }
    certificateSeconds = 0;
    const RunFigures digits = artificialRun(solver::ArtificialMethod::TwoPhase);
    const double digitsCertificate = certificateSeconds * 1e3;
    certifiedSame = certifiedSame && digits.message == two.message;
    exact::installOutcomeCheck();
    const bool solved = two.optimum && big.optimum;
    const double agree = std::fabs(double(two.value - big.value)) / std::max(1.0, std::fabs(double(two.value)));

    report({"specified search, the window's event pump", median(specified), "passes/s"});
    report({"two-phase run, the whole run", median(twoPhase), "passes/s"});
    report({"  passes of the run", double(two.passes), "passes"});
    report({"M-method run, the whole run", median(mMethod), "passes/s"});
    report({"  passes of the run", double(big.passes), "passes"});
    report({"two-phase pass rate / specified search's", median(twoRatios), "x", Goal::AtLeast, 0.95});
    report({"phase 1 passes, residues as zero / exact rules", median(kernelRatios), "x", Goal::AtLeast, 0.95});
    report(
        {"exact certificate of the final basis, values of two decimals", median(certificate), "ms", Goal::AtMost, 300});
    report({"  the same, values of 17 significant digits", digitsCertificate, "ms"});
    report({"  certified runs end as unchecked ones", certifiedSame ? 1.0 : 0.0, "yes=1", Goal::AtLeast, 1});
    report({"M-method pass rate / specified search's", median(mRatios), "x", Goal::AtLeast, 0.5});
    report({"both found the optimum", solved ? 1.0 : 0.0, "yes=1", Goal::AtLeast, 1});
    report({"  |two-phase - M-method| / max(1, |optimum|)", agree, "", Goal::AtMost, 1e-9, Valid::ZeroOrMore});
    note("m = 100, n = 101 plus 100 artificial columns (dense rows, the basis X1 named 100 times);");
    note("a run from Calculate to its box, with the window's pump, its rules counting residues as zero");
    note("(RelativeZero); median of 9 interleaved runs; the exact certificate of the outcome timed on its");
    note("own (a thread of its own, the window's pump running meanwhile)");
}

} // namespace

} // namespace bench

BENCH_SECTION(115, "Artificial basis at full size (m = 100, n = 101)", bench::artificialFigures);
