/*
 * Brings the program's windows up outside the tests and, on request, keeps its message boxes and
 * beep from reaching a user.
 */
#include "Program.h"

#include <cstdio>

#include "ui/controls/Dialogs.h"

namespace support {

bool Program::hasArguments(int argc, char **argv, int paths, const char *usage)
{
    if (argc > paths) return true;
    std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
    return false;
}

Program::Setup::Setup() { ui::initApplication(); }

Program::Program(int &argc, char **argv, bool quiet) : app_(argc, argv)
{
    // The members have already built the windows; the recorders go in before show, so a box raised
    // from there on waits for nobody.
    if (quiet) quiet_.emplace();
    form().show();
}

SilentBoxes::SilentBoxes()
{
    ui::setMessageRecorder([](const QString &, ui::MsgKind) {});
    ui::setBeepRecorder([] {});
}

SilentBoxes::~SilentBoxes()
{
    ui::setMessageRecorder(nullptr);
    ui::setBeepRecorder(nullptr);
}

} // namespace support
