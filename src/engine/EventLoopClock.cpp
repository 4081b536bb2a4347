/*
 * Runs delayed tasks from one kernel timer that the event loop watches. after() files a task under
 * its due time and arm() sets the timer for the earliest one; when it expires, runDue() runs what
 * is due and arms again.
 */
#include "engine/EventLoopClock.h"

#include <algorithm>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace zmt::engine {
namespace {

constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kNsPerSecond = 1'000'000'000;

} // namespace

EventLoopClock::EventLoopClock()
    : m_timer(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)),
      m_expired(m_timer, QSocketNotifier::Read)
{
    Q_ASSERT(m_timer >= 0);
    QObject::connect(&m_expired, &QSocketNotifier::activated, [this] {
        quint64 expirations = 0;
        // A successful read means the one-shot timer has fired, so arm() must not take its old
        // setting as still valid.
        if (::read(m_timer, &expirations, sizeof expirations) > 0)
            m_armedFor = 0;
        runDue();
    });
}

EventLoopClock::~EventLoopClock()
{
    // The notifier outlives this body, so it must stop watching the descriptor before that is
    // closed.
    m_expired.setEnabled(false);
    ::close(m_timer);
}

qint64 EventLoopClock::nowNs()
{
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return qint64(time.tv_sec) * kNsPerSecond + time.tv_nsec;
}

qint64 EventLoopClock::now() const
{
    return nowNs() / kNsPerMs;
}

Deferral EventLoopClock::after(int milliseconds, Task task)
{
    // Due times keep nanoseconds: 5 ms asked at 12.7 ms falls due at 17.7 ms. A negative delay
    // counts as zero.
    Deferral deferral =
        m_tasks.add(nowNs() + qint64(std::max(milliseconds, 0)) * kNsPerMs, std::move(task));
    arm();
    return deferral;
}

void EventLoopClock::runDue()
{
    // The time is read anew for each task, so one that falls due while another runs is still
    // taken.
    while (m_tasks.runNextDueBy(nowNs())) {
    }
    arm();
}

// A time already past makes the timer expire at once; all zeros stop it.
void EventLoopClock::arm()
{
    const qint64 due = m_tasks.nextDue().value_or(0);
    if (due == m_armedFor)
        return;
    m_armedFor = due;
    itimerspec setting{};
    setting.it_value.tv_sec = time_t(due / kNsPerSecond);
    setting.it_value.tv_nsec = long(due % kNsPerSecond);
    timerfd_settime(m_timer, TFD_TIMER_ABSTIME, &setting, nullptr);
}

} // namespace zmt::engine
