#pragma once
// Clocks and a time-stamped event for the long-search tests and the
// benchmark: how long an event from outside waits for the window, and how
// much processor time a paused search takes.
#include <QEvent>

#include <sys/resource.h>

#include <chrono>

namespace support {

// Seconds on a monotonic clock.
inline double wallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The processor time of the calling thread, in seconds.
inline double threadCpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_THREAD, &use);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// An event posted from another thread, as the window system's would come,
// stamped with the wall time of its posting.
class Stamped : public QEvent {
public:
    static QEvent::Type type()
    {
        static const int t = QEvent::registerEventType();
        return QEvent::Type(t);
    }
    explicit Stamped(double postedAt) : QEvent(type()), postedAt(postedAt) {}
    double postedAt;
};

} // namespace support
