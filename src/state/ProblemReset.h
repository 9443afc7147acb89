#pragma once
// A new problem's start, the one reset of the problem state that Open, the
// solve without a window and process start share.
namespace state {

// No table, no basis, no run: both tables and both bases 0, the step log's
// row, the pause, the stop and the step limit cleared. m, n, the pending
// cell and the input lock stay: the window's controls hold them, and Open
// sets them through those controls (ProblemState::reset clears them too).
void clearProblem();

} // namespace state
