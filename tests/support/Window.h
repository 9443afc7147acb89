#pragma once
// The main window as the tests and the benchmark run it: counting the passes
// of its search (each pass processes messages once) and the sleeps of a
// paused one, with an optional hook at each. Needs no Qt Test.
#include <functional>
#include <memory>

#include "ui/AboutBox.h"
#include "ui/FormMain.h"

namespace support {

class Window : public ui::TFormMain {
public:
    long long passes = 0; // calls of processMessages
    long long waits = 0;  // calls of waitForMessages
    // Run at each call, before the window handles the messages.
    std::function<void()> onPass;
    std::function<void()> onWait;

    void processMessages() override;
    void waitForMessages() override;
};

// The two windows as start-up creates them, over a fresh problem state.
struct Windows {
    std::unique_ptr<Window> form;
    std::unique_ptr<ui::TAboutBox> about;

    void open();
    void close();
    ~Windows() { close(); }
};

} // namespace support
