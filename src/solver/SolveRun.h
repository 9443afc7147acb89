#pragma once
#include "solver/SolverHost.h"

namespace solver {

// What the Calculate command does, from the basis check to the restored
// buttons (the window's BitBtn_CountClick calls this and nothing else):
//
//   1. two equations with the same basic variable -> beep, error box, end
//   2. ResultRow := 0
//   3. WorkTable := SrcTable over rows 1..m+1, columns 1..n+1
//   4. canonical form; a zero pivot             -> beep, error box, end
//   5. the teaching options are taken from `options`, RunLog starts
//      afresh; ShowStep(0)
//   6. for each equation with a free term < 0, in order: beep, warning box
//   7. lock: Paused, StopRequested := false; SavedBasis := Basis;
//      InputLocked := true; host.lockControls(); step by step: Paused := true
//   8. StepLimit := C(n, m)
//   9. SearchMin or SearchMax (options.direction) under a catch-all: any
//      error -> the fixed system-error box (no beep), then on as after a
//      normal end
//  10. Basis := SavedBasis; host.unlockControls()
//
// Nothing before step 7 touches the controls. An error raised before the
// search (an overflow in the canonical form) is not handled here: it leaves
// this function with the controls and the input lock as they were.
//
// With the artificial basis chosen (options.artificialBasis) the named
// basis is only a suggestion: runFromAnyBasis decides first, and this
// function goes on as above only when the named basis serves as it is.
//
// Returns how the run ended: Refused at 1 and 4, Fault at 9, else the
// search's outcome. Every box of an outcome is shown by host.showOutcome.
RunOutcome runSolve(SolverHost &host, const RunOptions &options);

// Steps 7 and 10 of a run: lock the input (the flags, SavedBasis, the
// controls) before its search, write the basis back and restore the
// buttons after it.
void lockInput(SolverHost &host);
void unlockInput(SolverHost &host);

} // namespace solver
