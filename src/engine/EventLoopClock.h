#pragma once

#include "engine/PendingTasks.h"

#include <QElapsedTimer>
#include <QTimer>

namespace zmt::engine {

// The clock of a running program: one precise timer, armed for the earliest
// task, on the event loop of the thread that made it. A timer may fire a
// fraction of a millisecond early; a task never runs before its time, so a
// 5 ms pause lasts at least 5 ms and not much more.
class EventLoopClock final : public Clock
{
public:
    EventLoopClock();

    Deferral after(int milliseconds, Task task) override;
    qint64 now() const override { return m_elapsed.elapsed(); }

private:
    qint64 nowNs() const { return m_elapsed.nsecsElapsed(); }
    void runDue();
    void arm();

    QElapsedTimer m_elapsed;
    QTimer m_timer;
    PendingTasks m_tasks;
};

} // namespace zmt::engine
