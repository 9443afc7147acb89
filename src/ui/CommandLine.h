#pragma once
// The command line: simplex-tableau [FILE], --help, --version (Qt's parser,
// its texts in Ukrainian).
#include <QString>
#include <optional>

namespace ui {

// Loads Qt's own Ukrainian texts (file dialogs, the parser's help), so that
// what Qt shows speaks the program's language. Needs the application object.
void loadQtTranslations();

// --help and --version are answered before any window exists, so that they
// work without a display: the exit code, or nothing when neither was asked.
std::optional<int> answerWithoutWindow(int argc, char **argv);

// A command line that makes no sense (an unknown option, an option of
// --solve without it, more than one file) is refused before any window or
// display is asked for: the reason on stderr, and the exit code 2.
std::optional<int> refuseBeforeWindow(int argc, char **argv);

// The rest, once the QApplication has taken its own options: the problem
// file to open at start (empty for none), or the exit code of a command line
// that makes no sense (the reason printed on stderr).
std::optional<int> parseCommandLine(QString &file);

} // namespace ui
