#pragma once
// Start-up: the application's title and version, the two windows and the
// main message loop.
#include <memory>

namespace ui {

class TFormMain;
class TAboutBox;

// The two windows, reached by these process-wide references while they exist.
extern TFormMain *FormMain;
extern TAboutBox *AboutBox;

// Establishes the floating-point environment and sets the application's
// title, name, version and icon. Needs the QApplication.
void initApplication();

// Creates FormMain (its FormCreate runs) and then the hidden AboutBox, and
// destroys both, AboutBox first, when it goes.
class Windows {
public:
    Windows();
    ~Windows();
    Windows(const Windows &) = delete;
    Windows &operator=(const Windows &) = delete;

private:
    std::unique_ptr<TFormMain> formMain_;
    std::unique_ptr<TAboutBox> aboutBox_;
};

// The whole program: QApplication, initApplication, the windows, the main
// window shown, the message loop until the main window is closed.
int runApplication(int argc, char **argv);

} // namespace ui
