/*
 * Holds the single problem instance and its two levels of clearing, which share one helper so that
 * the full reset includes whatever the partial one clears.
 */
#include "state/ProblemState.h"

#include "state/ProblemReset.h"

namespace state {

ProblemState Problem;

namespace {

void clearProblemOf(ProblemState &p)
{
    p.SrcTable.fill(0);
    p.WorkTable.fill(0);
    p.Basis.fill(0);
    p.SavedBasis.fill(0);
    p.ResultRow = 0;
    p.Paused = false;
    p.StopRequested = false;
    p.StepLimit = 0;
}

} // namespace

void clearProblem() { clearProblemOf(Problem); }

void ProblemState::reset()
{
    clearProblemOf(*this);
    EquationCount = 0;
    VariableCount = 0;
    // Zero restores the initial value; it is not the -1 that marks no pending cell.
    LastRow = 0;
    LastCol = 0;
    InputLocked = false;
}

} // namespace state
