#pragma once
// simplex-tableau --solve FILE [--every-step] [--fractions] [--report OUT]:
// the file read as Open reads it, solved by Calculate's run with the
// artificial basis on (it changes nothing where the named basis serves), the
// outcome box's text on standard output, the report written when asked. A
// plain solve makes neither a QApplication nor a window: the solve run talks
// to a quiet host that records its boxes, and the analysis section is the
// one the window lays out. What only the window can do (every step's log,
// the fractions, a report or a picture)
// makes the window on Qt's offscreen platform and never shows it: no display
// is needed either way.
//
// Exit status: 0 an optimum, 3 an unbounded objective, 4 no feasible
// solution, 5 every vertex passed, 1 a run that ended with an error box,
// 2 a bad file or option (the message on standard error).
#include <optional>

namespace ui {

// Nothing when the command line does not ask for --solve.
std::optional<int> solveWithoutWindow(int argc, char **argv);

} // namespace ui
