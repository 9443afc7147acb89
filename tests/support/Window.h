#pragma once
// The main window as the tests and the benchmark run it: counting the passes
// of its search (each pass processes messages once) and the sleeps of a
// paused one, with an optional hook at each. Needs no Qt Test.
#include <QElapsedTimer>

#include <functional>
#include <memory>

#include "Problems.h"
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
    // Run at each sleep of a paused search after onWait, in the sleep's
    // place: true when it has pressed keys and the search is to go on
    // without sleeping.
    std::function<bool()> insteadOfWait;

    void processMessages() override;
    void waitForMessages() override;

    // The window's pump handles the queue at most once a millisecond: a
    // click queued for the first pass of a search is handled there only
    // when the last search's last pass was at least that long ago.
    bool pumpRested() const;

private:
    QElapsedTimer sinceMessages_; // since the last processMessages or waitForMessages returned
};

// Shows in the source grid what the problem state holds, as a change of m
// and back does: for values that no key can type.
void showCommitted(ui::TFormMain &w);

// Puts the problem into the window without keys: m and n by the spin edits,
// then its basis and values into the problem state, shown as above.
void showProblem(ui::TFormMain &w, const problems::Problem &p);

// The two windows as start-up creates them, over a fresh problem state.
struct Windows {
    std::unique_ptr<Window> form;
    std::unique_ptr<ui::TAboutBox> about;

    void open();
    void close();
    ~Windows() { close(); }
};

} // namespace support
