#pragma once
// The message pump of a long computation on the user-interface thread.
//
// A search pass at full size takes about 40 us, and handling an empty event
// queue about 2 us: pumping on every pass would cost the search 5% of its
// speed for nothing a user could notice. So a pump handles the pending events
// at most once per interval (1 ms by default), which keeps the window
// responsive to the eye while the computation runs at full speed. Whatever a
// handled event changes is seen by the computation right after the pump that
// handled it.
#include <QElapsedTimer>

namespace ui {

class EventPump {
public:
    explicit EventPump(qint64 intervalNs = 1'000'000) : intervalNs_(intervalNs) {}

    // Handles every pending event without waiting, unless the last pump was
    // less than an interval ago.
    void pump();
    // Blocks until at least one event has arrived and handles what is pending.
    void wait();

private:
    qint64 intervalNs_;
    QElapsedTimer last_;
};

} // namespace ui
