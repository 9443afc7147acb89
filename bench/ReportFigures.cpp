// The ways out at full size: a copy of the whole source grid to the
// clipboard, and the report of a two-block log written as HTML and as PDF.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <ctime>

#include "Figures.h"
#include "solver/StepLog.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"
#include "ui/FormMain.h"
#include "ui/controls/StringGrid.h"
#include "ui/output/GridCopy.h"
#include "ui/output/ReportExport.h"

namespace bench {

namespace {

template <typename Step>
double timedMs(Step step)
{
    const double t0 = now();
    step();
    return (now() - t0) * 1e3;
}

void reportFigures()
{
    state::Problem.reset();
    ui::TFormMain w;
    w.show();
    QCoreApplication::processEvents();
    fillFullSize(w);
    ui::GridCopy &copying = *w.gridCopy();
    ui::ReportExport &out = *w.reportExport();
    ui::StringGrid &src = *w.StGrid_SrcData;
    // The grid shows what was typed: every value in full.
    for (int r = 1; r <= state::MaxEquations + 1; ++r)
        for (int c = 1; c <= state::MaxVariables + 1; ++c)
            src.setCell(c, r, state::numberToText(state::Problem.SrcTable(r, c)));
    QCoreApplication::processEvents();

    std::vector<double> copies;
    for (int rep = 0; rep < 15; ++rep)
        copies.push_back(timedMs([&] { copying.copy(src, ui::GridCopy::wholeGrid(src)); }));
    report({"copy of the whole source grid, m = 100, n = 101", median(copies), "ms", Goal::AtMost, 20});

    // The log of a run: step 0 and a final block.
    state::Problem.ResultRow = 0;
    solver::ShowStep(w, 0);
    solver::ShowStep(w, 7);
    out.setOutcome(QStringLiteral("Успіх: на кроці 7 знайдено мінімум"));
    QCoreApplication::processEvents();

    QTemporaryDir dir;
    std::vector<double> html, pdf, pdfCpu;
    for (int rep = 0; rep < 7; ++rep)
        html.push_back(
            timedMs([&] { out.writeReport(dir.filePath(QStringLiteral("r.html")), ui::ReportFormat::Html); }));
    for (int rep = 0; rep < 3; ++rep) {
        const std::clock_t cpu0 = std::clock();
        pdf.push_back(timedMs([&] { out.writeReport(dir.filePath(QStringLiteral("r.pdf")), ui::ReportFormat::Pdf); }));
        pdfCpu.push_back(double(std::clock() - cpu0) / CLOCKS_PER_SEC);
    }
    report({"HTML report of a two-block log, m = 100, n = 101", median(html), "ms", Goal::AtMost, 200});
    report({"PDF report of a two-block log, m = 100, n = 101", median(pdf) / 1e3, "s", Goal::AtMost, 2});
    // On a shared machine the wall time carries the waits for the processor.
    report({"its processor time", median(pdfCpu), "s"});
    report({"its size", double(QFile(dir.filePath(QStringLiteral("r.pdf"))).size()) / 1024, "KiB"});
    note("gathering the texts from the grids, building the document and writing the file; "
         "median of 15 copies, 7 HTML and 3 PDF reports");
}

BENCH_SECTION(220, "Copy and the report (m = 100, n = 101)", reportFigures);

} // namespace

} // namespace bench
