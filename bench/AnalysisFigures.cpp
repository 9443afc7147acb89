// The analysis of a full-size optimum (m = 100, n = 101) in 80 bits and in
// exact fractions: its basis dense, every value typed with two decimals.
#include <cmath>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include <QImage>
#include <QLayout>
#include <QPainter>

#include "Figures.h"
#include "analysis/AnalysisTables.h"
#include "analysis/SectionText.h"
#include "analysis/Sensitivity.h"
#include "ui/analysis/AnalysisPanel.h"

namespace bench {

namespace {

// m equations over m + 1 variables, every value typed with two decimals.
// Columns 1..m are the basis: dense (every entry set) or sparse (a diagonal
// and three entries a row elsewhere, as a course's problem couples a few
// variables in each constraint); diagonally dominant either way, so that it
// is invertible. b = B * (1, ..., 1) makes every basic variable 1; the
// minimum, with a price of X(m+1) far above what the basis pays for it, so
// the basis is optimal.
analysis::Optimum optimum(int m, bool dense)
{
    const int n = m + 1;
    std::mt19937_64 random(20261216);
    auto typed = [&](double from, double to) {
        return std::round(std::uniform_real_distribution<double>(from, to)(random) * 100) / 100.0L;
    };
    analysis::Optimum o;
    o.m = m;
    o.n = n;
    o.direction = analysis::Direction::Minimum;
    o.table.assign(std::size_t(m + 1) * std::size_t(n + 1), 0);
    auto at = [&](int r, int c) -> long double & {
        return o.table[std::size_t(r - 1) * std::size_t(n + 1) + std::size_t(c - 1)];
    };
    for (int i = 1; i <= m; ++i) {
        at(i, i) = typed(10, 20);
        if (dense) {
            for (int j = 1; j <= m; ++j)
                if (j != i) at(i, j) = typed(0, 1);
        } else {
            for (int k = 0; k < 3; ++k)
                at(i, 1 + int(random() % unsigned(m))) += typed(0, 1);
        }
        at(i, n) = typed(0, 1);
        long double b = 0;
        for (int j = 1; j <= m; ++j)
            b += at(i, j);
        at(i, n + 1) = b;
    }
    for (int j = 1; j <= m; ++j)
        at(m + 1, j) = -typed(0, 1);
    at(m + 1, n) = -1000;
    for (int k = 1; k <= m; ++k)
        o.basis.push_back(k);
    return o;
}

struct Times {
    double wall = 0; // ms
    double cpu = 0;  // ms of processor time
};

template <class Analyse>
Times timeOf(Analyse analyse, int repeats)
{
    std::vector<double> wall, cpu;
    for (int k = 0; k < repeats; ++k) {
        const double t0 = now();
        const std::clock_t c0 = std::clock();
        analyse();
        cpu.push_back(double(std::clock() - c0) / CLOCKS_PER_SEC * 1e3);
        wall.push_back((now() - t0) * 1e3);
    }
    return {median(wall), median(cpu)};
}

// The figure on the clock, and beside it the processor time: on a shared
// machine the clock carries the waits for the processor.
void reportTimes(const std::string &what, const Times &t, double target)
{
    report({what, t.wall, "ms", target > 0 ? Goal::AtMost : Goal::None, target});
    report({"  its processor time", t.cpu, "ms"});
}

void analysisFigures()
{
    const analysis::Optimum dense = optimum(100, true), sparse = optimum(100, false), dense40 = optimum(40, true);
    bool optimal = true;
    for (const analysis::Optimum *o : {&dense, &sparse, &dense40})
        optimal = optimal && analysis::analyseExtended(*o).refusal == analysis::Refusal::None
                  && analysis::analyseExact(*o).refusal == analysis::Refusal::None;
    report({"the benchmark's bases are optima (80-bit and exact)", optimal ? 1.0 : 0.0, "yes=1", Goal::AtLeast, 1});
    auto extended = [](const analysis::Optimum &o) { analysis::sectionLines(o, analysis::analyseExtended(o)); };
    auto exact = [](const analysis::Optimum &o) { analysis::sectionLines(o, analysis::analyseExact(o)); };
    reportTimes("80-bit analysis with its section's lines, dense basis", timeOf([&] { extended(dense); }, 21), 10);
    reportTimes("exact analysis with its section's lines, sparse basis", timeOf([&] { exact(sparse); }, 5), 300);
    reportTimes("exact analysis with its section's lines, dense basis", timeOf([&] { exact(dense); }, 5), 300);
    reportTimes("exact analysis, dense basis of m = 40", timeOf([&] { exact(dense40); }, 5), 0);
    note("exact: B^-1 = adj(B) / det(B) by elimination modulo word-sized primes (about 4m digits of determinant "
         "need some 20 primes at m = 100) and the Chinese remainder theorem");
}

// What Ctrl+D costs at full size: the analysis made into its tables (the
// analysis's own budget), then the part laid out (its tables filled, every
// column sized to its text) and painted, at the size of a maximised log.
void panelFigures(const analysis::Optimum &o, bool exactly, const char *arithmetic, double target, int repeats)
{
    ui::AnalysisPanel panel(nullptr);
    panel.resize(1200, 420);
    panel.show();
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> made, laidOut, madeCpu, laidOutCpu;
    bool whole = true;
    for (int k = 0; k < repeats; ++k) {
        const double t0 = now();
        const std::clock_t c0 = std::clock();
        const analysis::AnalysisTables tables = analysis::analysisTables(o, exactly, nullptr, nullptr);
        const double t1 = now();
        const std::clock_t c1 = std::clock();
        panel.setTables(tables, false);
        panel.layout()->activate();
        QPainter painter(&image);
        panel.render(&painter);
        painter.end();
        const double t2 = now();
        const std::clock_t c2 = std::clock();
        made.push_back((t1 - t0) * 1e3);
        laidOut.push_back((t2 - t1) * 1e3);
        madeCpu.push_back(double(c1 - c0) / CLOCKS_PER_SEC * 1e3);
        laidOutCpu.push_back(double(c2 - c1) / CLOCKS_PER_SEC * 1e3);
        whole = whole && tables.refusal.empty() && tables.variables.size() == std::size_t(o.n + 1)
                && tables.constraints.size() == std::size_t(o.m + 1);
    }
    reportTimes(std::string("the part's tables made, ") + arithmetic + ", dense basis", {median(made), median(madeCpu)},
                target);
    reportTimes(std::string("the part laid out (tables filled, columns sized) and painted, ") + arithmetic,
                {median(laidOut), median(laidOutCpu)}, 20);
    report({"  every variable and equation in the tables", whole ? 1.0 : 0.0, "yes=1", Goal::AtLeast, 1});
}

void analysisPanelFigures()
{
    const analysis::Optimum dense = optimum(100, true);
    panelFigures(dense, false, "80 bits", 10, 21);
    panelFigures(dense, true, "fractions", 300, 5);
}

} // namespace

} // namespace bench

BENCH_SECTION(155, "The analysis part under the log (m = 100, n = 101)", bench::analysisPanelFigures);
BENCH_SECTION(150, "Analysis of an optimum (m = 100, n = 101)", bench::analysisFigures);
