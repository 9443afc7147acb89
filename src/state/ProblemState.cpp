#include "state/ProblemState.h"

namespace state {

ProblemState Problem;

void ProblemState::reset()
{
    EquationCount = 0;
    VariableCount = 0;
    SrcTable.fill(0);
    WorkTable.fill(0);
    Basis.fill(0);
    SavedBasis.fill(0);
    LastRow = 0;
    LastCol = 0;
    ResultRow = 0;
    InputLocked = false;
    Paused = false;
    StopRequested = false;
    StepLimit = 0;
}

} // namespace state
