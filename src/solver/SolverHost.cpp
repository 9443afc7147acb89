/*
 * Shows an outcome as a message box, except Stopped, which stays silent.
 */
#include "solver/SolverHost.h"

namespace solver {

void SolverHost::showOutcome(const RunOutcome &outcome)
{
    if (outcome.kind == OutcomeKind::Stopped) return;
    showMessage(outcomeMessage(outcome), outcomeBoxKind(outcome));
}

} // namespace solver
