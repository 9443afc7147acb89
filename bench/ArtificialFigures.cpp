// Runs from an artificial basis at full size: the pass rate of a two-phase
// run and of an M-method run (100 equations, 101 variables, an artificial
// variable in every equation) against the pass rate of a specified search
// of the same size, both with the window's event pump.
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "Figures.h"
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

class ArtificialHost : public BenchHost {
public:
    ArtificialHost(int n, solver::ArtificialMethod method) : BenchHost(n, Pump::Qt), method_(method) {}
    bool artificialBasisChosen() const override { return true; }
    solver::ArtificialMethod artificialMethodChosen() const override { return method_; }

private:
    solver::ArtificialMethod method_;
};

struct RunFigures {
    double rate = 0; // passes per second, the whole run
    long long passes = 0;
    std::string message;
    E value = 0;
};

RunFigures artificialRun(solver::ArtificialMethod method)
{
    fullSizeArtificial(20261216);
    ArtificialHost host(101, method);
    const double t0 = now();
    solver::runSolve(host);
    const double t = now() - t0;
    RunFigures f;
    f.passes = host.pumps;
    f.rate = double(host.pumps) / t;
    f.message = host.messages.empty() ? std::string() : host.messages.back();
    const std::string mark = "рівний ";
    const auto at = f.message.rfind(mark);
    if (at != std::string::npos) {
        std::string number = f.message.substr(at + mark.size());
        for (char &ch : number)
            if (ch == ',') ch = '.';
        f.value = std::strtold(number.c_str(), nullptr);
    }
    return f;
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
    std::vector<double> twoPhase, mMethod, specified, twoRatios, mRatios;
    RunFigures two, big;
    for (int rep = 0; rep < 9; ++rep) {
        const double s = specifiedRate();
        two = artificialRun(solver::ArtificialMethod::TwoPhase);
        big = artificialRun(solver::ArtificialMethod::MMethod);
        specified.push_back(s);
        twoPhase.push_back(two.rate);
        mMethod.push_back(big.rate);
        twoRatios.push_back(two.rate / s);
        mRatios.push_back(big.rate / s);
    }
    const bool solved = two.message.rfind("Успіх", 0) == 0 && big.message.rfind("Успіх", 0) == 0;
    const double agree = std::fabs(double(two.value - big.value)) / std::max(1.0, std::fabs(double(two.value)));

    report({"specified search, the window's event pump", median(specified), "passes/s"});
    report({"two-phase run, the whole run", median(twoPhase), "passes/s"});
    report({"  passes of the run", double(two.passes), "passes"});
    report({"M-method run, the whole run", median(mMethod), "passes/s"});
    report({"  passes of the run", double(big.passes), "passes"});
    report({"two-phase pass rate / specified search's", median(twoRatios), "x", Goal::AtLeast, 0.95});
    report({"M-method pass rate / specified search's", median(mRatios), "x", Goal::AtLeast, 0.5});
    report({"both found the optimum", solved ? 1.0 : 0.0, "yes=1", Goal::AtLeast, 1});
    report({"  |two-phase - M-method| / max(1, |optimum|)", agree, "", Goal::AtMost, 1e-9, Valid::ZeroOrMore});
    note("m = 100, n = 101 plus 100 artificial columns (dense rows, the basis X1 named 100 times);");
    note("a run from Calculate to its box, with the window's pump; median of 9 interleaved runs");
}

} // namespace

} // namespace bench

BENCH_SECTION(115, "Artificial basis at full size (m = 100, n = 101)", bench::artificialFigures);
