/*
 * Queues output by due time and emits it from pump(), which schedule(), advance() and the timer
 * run. With pacing, due items first join a byte line that empties at the line rate; without it
 * each goes out whole. On the wall clock, pump() ends by setting the timer for the next due
 * moment.
 */
#include "sim/OutputScheduler.h"

#include "sim/LineTiming.h"

#include <algorithm>

namespace zmt::sim {

OutputScheduler::OutputScheduler(bool manualClock, bool linePacing, QObject *parent)
    : QObject(parent), m_manualClock(manualClock), m_linePacing(linePacing)
{
    m_wall.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &OutputScheduler::pump);
}

qint64 OutputScheduler::nowUs() const
{
    return m_manualClock ? m_manualUs : m_wall.nsecsElapsed() / 1000;
}

bool OutputScheduler::isIdle() const
{
    return m_pending.empty() && m_line.isEmpty();
}

void OutputScheduler::schedule(qint64 delayUs, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // The sequence number keeps items with equal due times apart and in the order they were
    // scheduled.
    m_pending.emplace(std::make_pair(nowUs() + std::max<qint64>(0, delayUs), m_sequence++), bytes);
    pump();
}

void OutputScheduler::advance(qint64 us)
{
    if (!m_manualClock || us <= 0)
        return;
    m_manualUs += us;
    pump();
}

void OutputScheduler::clear()
{
    m_pending.clear();
    m_line.clear();
    m_lineSent = 0;
    m_timer.stop();
}

qint64 OutputScheduler::lineByteDoneUs(qint64 byteIndex) const
{
    // Computed from the start of the run, so rounding does not add up: byte 0 is done after 520
    // us, byte 1 after 1041.
    return m_lineStartUs + lineTimeUs(byteIndex + 1);
}

void OutputScheduler::pump()
{
    // A receiver of output() may schedule or clear; the running pass picks that up.
    if (m_pumping)
        return;
    m_pumping = true;
    for (;;) {
        const qint64 now = nowUs();
        const bool pendingDue = !m_pending.empty() && m_pending.begin()->first.first <= now;
        if (!m_linePacing) {
            if (!pendingDue)
                break;
            // Taken out before the emit, since a receiver may call clear() and invalidate the
            // iterator.
            const QByteArray bytes = m_pending.begin()->second;
            m_pending.erase(m_pending.begin());
            emit output(bytes);
            continue;
        }
        // Bytes the line finished before the next due item joined it go first.
        const qint64 limitUs = pendingDue ? m_pending.begin()->first.first : now;
        qsizetype ready = 0;
        while (ready < m_line.size() && lineByteDoneUs(m_lineSent + ready) <= limitUs)
            ++ready;
        if (ready > 0) {
            const QByteArray chunk = m_line.first(ready);
            m_line.remove(0, ready);
            m_lineSent += ready;
            m_lineFreeUs = lineByteDoneUs(m_lineSent - 1);
            emit output(chunk);
            continue;
        }
        if (!pendingDue)
            break;
        const auto first = m_pending.begin();
        if (m_line.isEmpty()) {
            // A new run starts at the item's due time even if the pump comes late, so timer delay
            // does not shift the byte times.
            m_lineStartUs = std::max(first->first.first, m_lineFreeUs);
            m_lineSent = 0;
        }
        m_line.append(first->second);
        m_pending.erase(first);
    }
    m_pumping = false;
    arm();
}

void OutputScheduler::arm()
{
    if (m_manualClock)
        return;
    qint64 nextUs = -1;
    if (!m_pending.empty())
        nextUs = m_pending.begin()->first.first;
    if (!m_line.isEmpty()) {
        const qint64 lineUs = lineByteDoneUs(m_lineSent);
        nextUs = nextUs < 0 ? lineUs : std::min(nextUs, lineUs);
    }
    if (nextUs < 0) {
        m_timer.stop();
        return;
    }
    const qint64 waitUs = std::max<qint64>(0, nextUs - nowUs());
    // Rounded up to whole milliseconds so the timer does not aim before the due time: 520 us waits
    // 1 ms. The one-day cap fits an int; waking early just arms again.
    m_timer.start(int(std::min<qint64>((waitUs + 999) / 1000, 24 * 3600 * 1000)));
}

} // namespace zmt::sim
