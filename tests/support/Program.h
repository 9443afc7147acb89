#pragma once
// The program started as its main() starts it, for what runs the window
// outside the tests: the pictures of tools/screenshot.sh, the report of
// tools/report-picture.sh and the benchmark. Needs no Qt Test.
#include <QApplication>

#include <optional>

#include "ui/Application.h"
#include "ui/FormMain.h"

namespace support {

// While it lives the message boxes and the beep are only recorded.
class SilentBoxes {
public:
    SilentBoxes();
    ~SilentBoxes();
    SilentBoxes(const SilentBoxes &) = delete;
    SilentBoxes &operator=(const SilentBoxes &) = delete;
};

// The application set up, the two windows created and the main window
// shown; with `quiet`, the message boxes and the beep are only recorded,
// so that nothing waits for a user.
class Program {
public:
    // False, with the usage printed, when fewer than `paths` arguments
    // follow the program's name.
    static bool hasArguments(int argc, char **argv, int paths, const char *usage);

    Program(int &argc, char **argv, bool quiet = true);
    ui::TFormMain &form() { return *ui::FormMain; }

private:
    struct Setup {
        Setup(); // the application's own setup, before the windows
    };
    QApplication app_;
    Setup setup_;
    std::optional<SilentBoxes> quiet_;
    ui::Windows windows_;
};

} // namespace support
