#include "engine/EventLoopClock.h"

#include <algorithm>

namespace zmt::engine {
namespace {

constexpr qint64 kNsPerMs = 1'000'000;

} // namespace

EventLoopClock::EventLoopClock()
{
    m_elapsed.start();
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { runDue(); });
}

Deferral EventLoopClock::after(int milliseconds, Task task)
{
    Deferral deferral =
        m_tasks.add(nowNs() + qint64(std::max(milliseconds, 0)) * kNsPerMs, std::move(task));
    arm();
    return deferral;
}

void EventLoopClock::runDue()
{
    while (m_tasks.runNextDueBy(nowNs())) {
    }
    arm();
}

void EventLoopClock::arm()
{
    const std::optional<qint64> due = m_tasks.nextDue();
    if (!due) {
        m_timer.stop();
        return;
    }
    const qint64 remainingNs = std::max<qint64>(*due - nowNs(), 0);
    m_timer.start(static_cast<int>((remainingNs + kNsPerMs - 1) / kNsPerMs));
}

} // namespace zmt::engine
