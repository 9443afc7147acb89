#pragma once
// simplex-tableau --solve FILE [--every-step] [--fractions] [--report OUT]:
// the file opened as Open opens it, solved by Calculate with the artificial
// basis on (it changes nothing where the named basis serves), the outcome
// box's text on standard output, the report written when asked. The window
// is made on Qt's offscreen platform and never shown: no display is needed.
//
// Exit status: 0 an optimum, 3 an unbounded objective, 4 no feasible
// solution, 5 every vertex passed, 1 a run that ended with an error box,
// 2 a bad file or option (the message on standard error).
#include <optional>

namespace ui {

// Nothing when the command line does not ask for --solve.
std::optional<int> solveWithoutWindow(int argc, char **argv);

} // namespace ui
