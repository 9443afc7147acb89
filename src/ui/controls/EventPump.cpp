/*
 * Pumping and waiting restart one shared timer once the events are handled; while it is unstarted,
 * a pump goes straight through.
 */
#include "ui/controls/EventPump.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace ui {

void EventPump::pump()
{
    if (last_.isValid() && last_.nsecsElapsed() < intervalNs_) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    last_.start();
}

void EventPump::wait()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    last_.start();
}

} // namespace ui
