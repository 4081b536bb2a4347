#pragma once

#include "engine/PendingTasks.h"

#include <QSocketNotifier>

namespace zmt::engine {

// The clock of a running program: one kernel timer (a timerfd), armed for
// the earliest task, watched by the event loop of the thread that made the
// clock. A task never runs before its time, and runs within some tens of
// microseconds of it: the event loop's own timers end their poll only after
// the thread's timer slack, a tenth of a millisecond late, which every
// command of a scan would pay behind its 5 ms pause.
class EventLoopClock final : public Clock
{
public:
    EventLoopClock();
    ~EventLoopClock() override;
    EventLoopClock(const EventLoopClock &) = delete;
    EventLoopClock &operator=(const EventLoopClock &) = delete;

    Deferral after(int milliseconds, Task task) override;
    qint64 now() const override;

private:
    static qint64 nowNs();
    void runDue();
    void arm();

    int m_timer;
    QSocketNotifier m_expired;
    PendingTasks m_tasks;
    // The time the timer is set for; 0 while it is not.
    qint64 m_armedFor = 0;
};

} // namespace zmt::engine
