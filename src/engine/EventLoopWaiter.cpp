#include "engine/EventLoopWaiter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace zmt::engine {

bool EventLoopWaiter::WaitTime(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A timer may fire a fraction of a millisecond early; wait out the rest.
    while (!deadline.hasExpired()) {
        const qint64 remainingNs = deadline.remainingTimeNSecs();
        timer.start(static_cast<int>((remainingNs + 999'999) / 1'000'000));
        loop.exec();
    }
    return true;
}

} // namespace zmt::engine
