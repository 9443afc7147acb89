// Problem files at full size: Open of m = 100, n = 101 to the painted grid,
// and Save, each through the window's own commands (the dialog left out).
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <random>
#include <vector>

#include "Figures.h"
#include "state/ProblemState.h"
#include "ui/FormMain.h"
#include "ui/controls/SpinEdit.h"
#include "ui/files/ProblemFiles.h"

namespace bench {

namespace {

using state::Problem;

void fileFigures()
{
    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("full.simplex"));
    const QString small = dir.filePath(QStringLiteral("small.simplex"));

    Problem.reset();
    ui::TFormMain w;
    w.show();
    QCoreApplication::processEvents();
    ui::ProblemFiles &files = *w.problemFiles();
    files.saveTo(small);

    // Values of thirds: most need more digits than the grid shows, the
    // longest texts the file can hold.
    w.SpinEdit_n->setValue(state::MaxVariables);
    w.SpinEdit_m->setValue(state::MaxEquations);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> value(-1000, 1000);
    for (int r = 1; r <= state::MaxEquations + 1; ++r)
        for (int c = 1; c <= state::MaxVariables + 1; ++c)
            Problem.SrcTable(r, c) = value(rng) / 3;
    QCoreApplication::processEvents();

    std::vector<double> saves, opens;
    for (int rep = 0; rep < 9; ++rep) {
        double t0 = now();
        files.saveTo(full);
        saves.push_back((now() - t0) * 1e3);
    }
    for (int rep = 0; rep < 9; ++rep) {
        // From the window as it starts (m = 2, n = 4) to the full table painted.
        files.open(small);
        QCoreApplication::processEvents();
        const double t0 = now();
        files.open(full);
        QCoreApplication::processEvents();
        opens.push_back((now() - t0) * 1e3);
    }
    const bool opened = Problem.EquationCount == state::MaxEquations && Problem.VariableCount == state::MaxVariables;
    report({"Open of m = 100, n = 101 to the painted grid", median(opens), "ms", Goal::AtMost, 100});
    report({"Save of m = 100, n = 101", median(saves), "ms", Goal::AtMost, 20});
    report({"the full table opened", opened ? 1.0 : 0.0, "yes=1", Goal::AtLeast, 1});
    report({"size of the file", double(QFile(full).size()) / 1024, "KiB"});
    note("10,302 values of thirds (up to 21 significant digits each); median of 9; Open from m = 2, n = 4");
}

} // namespace

} // namespace bench

BENCH_SECTION(220, "Problem files (m = 100, n = 101)", bench::fileFigures);
