#pragma once
#include <cstdint>

#include "solver/Direction.h"
#include "solver/SolverHost.h"

namespace solver {

// The simplex iterations on Problem.WorkTable, which the solve run left in
// canonical form for Problem.Basis with step 0 logged. Each pass:
//
//   1-3. the pass protocol (PassGate): Stop or the closed window -> Stopped,
//      silently; a pause waits (not counted)
//   4. k := k + 1                              (32-bit, "Integer overflow")
//   5. c := enteringColumn;  none           -> optimum, at step k-1
//   6. r := leavingRow(c);   none           -> unbounded, at step k-1
//      (every pass records its pivot in Passes, and RunLog marks it on
//      the latest block when that block is of step k-1)
//   7. pivot(r, c); with Teaching.AllSteps, or when Крок asked for this
//      pass, ShowStep(k); after a Крок pass Paused := true
//   8. k > StepLimit                        -> vertex bound exceeded
//
// Optimum and unbounded log the final table (ShowStep(k-1)) when k > 1 and
// it is not logged already, then show an information box; the bound shows an error box and logs
// nothing. Each box is the outcome's (host.showOutcome), and the outcome is
// returned. Errors (arithmetic faults, range errors, integer overflow, and
// whatever the host raises) go to the caller, with WorkTable and Basis as
// they were at that moment.
RunOutcome SearchMin(SolverHost &host);
RunOutcome SearchMax(SolverHost &host);

// Both of the above. stepsDone is the counter k at entry: 0 for a search
// from the canonical table (a test starts it near the 32-bit limit).
RunOutcome search(SolverHost &host, Direction direction, std::int32_t stepsDone = 0);

// Marks on RunLog's latest block the pivot that the next pass will choose
// in WorkTable (the column alone when no row leaves, nothing at an optimum).
// A fault of the ratio test marks the column alone: the pass itself will
// raise it.
void markNextPivot(Direction direction);

} // namespace solver
