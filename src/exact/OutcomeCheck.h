#pragma once
// The exact certificate of a run from any basis (solver/OutcomeCheck.h): the
// final basis inverted in rationals (BasisInverse), each typed value read as
// the decimal the user typed.
#include "solver/OutcomeCheck.h"

namespace exact {

solver::CheckAnswer checkOutcome(const solver::CheckRequest &request);

// Installs checkOutcome for every run from any basis of this process.
void installOutcomeCheck();

} // namespace exact
