/*
 * Records the current table in RunLog, then presents it: a teaching run just tells the host that
 * the log changed, other runs write the cells as text. Problem.ResultRow carries the position from
 * one block to the next.
 */
#include "solver/StepLog.h"

#include <string>

#include "solver/LogModel.h"
#include "state/CheckedInt.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"

namespace solver {

using state::addChecked;

void ShowStep(SolverHost &host, std::int32_t step)
{
    auto &P = state::Problem;
    // Comes first because the row count and the block title below are read from the log.
    RunLog.append(step);
    if (Teaching.on()) {
        // The grid shows the log's numbers and formats only the rows in view.
        P.ResultRow = RunLog.rowCount();
        host.showResultsLog();
        return;
    }

    const std::int32_t m = P.EquationCount;
    const std::int32_t width = addChecked(P.VariableCount, 1);
    const std::int32_t tableRows = addChecked(m, 1);
    const std::int32_t blockRows = addChecked(m, 2); // header row and the table

    if (P.ResultRow <= 0) {
        P.ResultRow = addChecked(P.ResultRow, 1);
        host.setResultsRowCount(addChecked(P.ResultRow, blockRows));
        host.clearResultsRow(P.ResultRow);
    } else {
        // With m = 3 the first block has its header in row 1 and ends at row 5. The next call
        // clears row 6, puts its header in row 7 and sets 7 + 5 = 12 rows, since grid rows count
        // from 0.
        P.ResultRow = addChecked(P.ResultRow, 2);
        host.setResultsRowCount(addChecked(P.ResultRow, blockRows));
        host.clearResultsRow(state::subChecked(P.ResultRow, 1));
        host.clearResultsRow(P.ResultRow);
    }
    const std::int32_t header = P.ResultRow;

    host.setResultsCell(0, header, blockTitle(RunLog.latest()));
    for (std::int32_t i = 1; i <= m; ++i)
        host.setResultsCell(0, addChecked(header, i), state::variableName(P.Basis[i]));
    host.setResultsCell(0, addChecked(header, tableRows), state::ObjectiveLabel);

    for (std::int32_t r = 1; r <= tableRows; ++r) {
        const std::int32_t gridRow = addChecked(header, r);
        const state::Extended *row = P.WorkTable.rowRun(r, 1, width);
        for (std::int32_t c = 1; c <= width; ++c)
            host.setResultsCell(c, gridRow, state::numberToText(row[c - 1]));
    }
    P.ResultRow = addChecked(header, tableRows);
}

} // namespace solver
