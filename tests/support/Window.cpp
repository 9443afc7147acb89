#include "Window.h"

#include "state/ProblemState.h"
#include "ui/Application.h"

namespace support {

void Window::processMessages()
{
    ++passes;
    if (onPass) onPass();
    TFormMain::processMessages();
}

void Window::waitForMessages()
{
    ++waits;
    if (onWait) onWait();
    TFormMain::waitForMessages();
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
    ui::AboutBox = nullptr;
    ui::FormMain = nullptr;
    about.reset();
    form.reset();
}

} // namespace support
