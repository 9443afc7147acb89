/*
 * Wraps the real main window with hooks and counters around its message handling, and opens, fills
 * and closes windows for tests. The hooks run before the window's own handling, with the call
 * already counted.
 */
#include "Window.h"

#include "state/ProblemState.h"
#include "ui/Application.h"
#include "ui/controls/SpinEdit.h"

namespace support {

void Window::processMessages()
{
    ++passes;
    if (onPass) onPass();
    TFormMain::processMessages();
    sinceMessages_.start();
}

void Window::waitForMessages()
{
    ++waits;
    if (onWait) onWait();
    // A true result replaces the real wait and leaves the clock running.
    if (insteadOfWait && insteadOfWait()) return;
    TFormMain::waitForMessages();
    sinceMessages_.start();
}

bool Window::pumpRested() const
{
    // ui::EventPump's interval in the window: 1 ms.
    return !sinceMessages_.isValid() || sinceMessages_.nsecsElapsed() > 1'000'000;
}

void showCommitted(ui::TFormMain &w)
{
    const int m = state::Problem.EquationCount;
    // Sets another value first, so that setting m is a change even when the box already shows it.
    w.SpinEdit_m->setValue(m > 1 ? m - 1 : m + 1);
    w.SpinEdit_m->setValue(m);
}

void showProblem(ui::TFormMain &w, const problems::Problem &p)
{
    // n first when it grows, m first when n shrinks: m < n at every step.
    if (p.n >= state::Problem.VariableCount) {
        w.SpinEdit_n->setValue(p.n);
        w.SpinEdit_m->setValue(p.m());
    } else {
        w.SpinEdit_m->setValue(p.m());
        w.SpinEdit_n->setValue(p.n);
    }
    problems::putTable(p);
    showCommitted(w);
}

void Windows::open()
{
    close();
    state::Problem.reset();
    form = std::make_unique<Window>();
    about = std::make_unique<ui::TAboutBox>();
    ui::FormMain = form.get();
    ui::AboutBox = about.get();
}

void Windows::close()
{
    // The globals are cleared before the objects they point to are destroyed.
    ui::AboutBox = nullptr;
    ui::FormMain = nullptr;
    about.reset();
    form.reset();
}

} // namespace support
