// The student's choice of the pivot at full size (m = 100, n = 101, and the
// first phase's 100 artificial columns), in the main window: from Enter on the chosen cell to the new block painted
// (the check, the pass by the search's kernels, the block logged and marked, the grid brought up to date and
// repainted), and a step back (Backspace) to the table before, painted.
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "Figures.h"
#include "solver/ArtificialStart.h"
#include "solver/EnteringColumn.h"
#include "solver/LeavingRow.h"
#include "solver/LogModel.h"
#include "state/ProblemState.h"
#include "support/Program.h"
#include "support/Window.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/StringGrid.h"

namespace bench {

namespace {

using state::Problem;

void press(QWidget *target, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    QCoreApplication::sendEvent(target, &up);
}

// A click on a cell of the grid, scrolled into view first.
void clickCell(ui::StringGrid *grid, int col, int row)
{
    grid->scrollTo(grid->model()->index(row - 1, col));
    const QPointF at = grid->cellRect(col, row).center();
    QMouseEvent down(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QMouseEvent up(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &down);
    QCoreApplication::sendEvent(grid->viewport(), &up);
}

// The latest block brought into the grid at once (not at the grid's next
// refresh of a running log) and painted, as the window's other figures
// paint: the pending update handled.
void paintLatest(ui::StringGrid *grid)
{
    (void)grid->rowCount(); // brings in what the source holds now
    grid->scrollToBottom();
    QCoreApplication::processEvents();
}

void studentFigures()
{
    support::SilentBoxes quiet;
    support::Window w;
    w.show();
    QCoreApplication::processEvents();
    // 100 dense equations over 101 variables with a solution x0 > 0, and a
    // basis that names X1 in every one: the run starts from an artificial
    // basis (R1..R100) and its first phase makes about a hundred pivots, so
    // every pause has a pivot to choose, on the widest log there is.
    w.SpinEdit_n->setValue(state::MaxVariables);
    w.SpinEdit_m->setValue(state::MaxEquations);
    fullSizeArtificial(20261216);
    support::showCommitted(w);
    w.findChild<QAction *>(QStringLiteral("Action_ArtificialBasis"))->trigger();
    w.findChild<QAction *>(QStringLiteral("Action_StudentChooses"))->trigger();

    constexpr int rounds = 40;
    std::vector<double> choices, passes, backs;
    int round = 0;
    double t0 = 0;
    enum class Next { Choose, Chosen, Back, BackDone } next = Next::Choose;
    ui::StringGrid *grid = w.StGrid_Results;
    w.insteadOfWait = [&]() -> bool {
        switch (next) {
        case Next::Chosen:
            passes.push_back((now() - t0) * 1e3);
            paintLatest(grid);
            choices.push_back((now() - t0) * 1e3);
            // Every other round goes on from the new table: the log grows.
            next = round % 2 == 0 ? Next::Back : Next::Choose;
            if (next == Next::Choose) ++round;
            return true;
        case Next::BackDone:
            paintLatest(grid);
            backs.push_back((now() - t0) * 1e3);
            ++round;
            next = Next::Choose;
            return true;
        case Next::Choose: {
            if (round >= rounds) {
                w.BitBtn_Stop->click();
                return true;
            }
            // The rule's pivot: always a valid choice.
            const solver::Tableau t = solver::Artificial.tableau(1);
            const std::int32_t c = solver::enteringColumn(t, solver::Direction::Minimum);
            const std::int32_t r = c == 0 ? 0 : solver::leavingRow(t, c);
            if (r == 0 || solver::RunLog.latest().stage != solver::Stage::PhaseOne) { // phase 1 is over
                w.BitBtn_Stop->click();
                return true;
            }
            const int header = solver::RunLog.headerRow(solver::RunLog.blockCount() - 1);
            clickCell(grid, c, header + r);
            t0 = now();
            press(grid, Qt::Key_Return);
            next = Next::Chosen;
            return true;
        }
        case Next::Back:
            t0 = now();
            press(grid, Qt::Key_Backspace);
            next = Next::BackDone;
            return true;
        }
        return true;
    };
    w.BitBtn_Count->click();
    w.insteadOfWait = nullptr;

    if (choices.empty() || backs.empty()) {
        report({"choices and steps back measured", 0, "yes=1", Goal::AtLeast, 1});
        return;
    }
    const auto worst = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
    report(
        {"a checked choice and its pass, Enter to the painted block, median", median(choices), "ms", Goal::AtMost, 5});
    report({"a checked choice and its pass, Enter to the painted block, max", worst(choices), "ms"});
    report({"the same up to the block logged and marked, before the grid shows it, median", median(passes), "ms"});
    report({"a step back, Backspace to the painted table before, median", median(backs), "ms", Goal::AtMost, 5});
    report({"a step back, Backspace to the painted table before, max", worst(backs), "ms"});
    char text[200];
    std::snprintf(text, sizeof text,
                  "%zu choices and %zu steps back at m = 100, n = 101, the log at %zu blocks; the grid's own "
                  "refresh interval left out (the block brought in and painted at once)",
                  choices.size(), backs.size(), solver::RunLog.blockCount());
    note(text);
}

} // namespace

} // namespace bench

BENCH_SECTION(240, "The student chooses the pivot (m = 100, n = 101)", bench::studentFigures);
