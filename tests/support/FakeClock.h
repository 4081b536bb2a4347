#pragma once

#include "engine/PendingTasks.h"

#include <QList>
#include <QTimer>
#include <functional>

namespace zmt::testing {

// Time the test owns. Every wait armed is recorded; `during` runs while a
// wait is pending, just before it ends, the way the window's events run while
// the terminal waits. A manual clock moves only when the test advances it; an
// immediate one ends its waits one by one, in the order they fall due, as the
// event loop comes round, so no test sits through the terminal's pauses.
class FakeClock final : public engine::Clock
{
public:
    enum class Mode { Manual, Immediate };

    QList<int> waits;
    std::function<void()> during;

    explicit FakeClock(Mode mode = Mode::Manual) : m_mode(mode)
    {
        m_turn.setSingleShot(true);
        QObject::connect(&m_turn, &QTimer::timeout, [this] { onTurn(); });
    }

    engine::Deferral after(int milliseconds, Task task) override
    {
        waits.append(milliseconds);
        engine::Deferral deferral = m_tasks.add(m_now + milliseconds, std::move(task));
        if (m_mode == Mode::Immediate && !m_turn.isActive())
            m_turn.start(0);
        return deferral;
    }

    // `milliseconds` pass: what falls due meanwhile runs, in order.
    void advance(int milliseconds)
    {
        const qint64 until = m_now + milliseconds;
        while (endNextBy(until)) {
        }
        m_now = until;
    }
    // Time passes until no wait is left, also those armed meanwhile.
    void endWaits()
    {
        while (const std::optional<qint64> due = m_tasks.nextDue())
            endNextBy(*due);
    }
    bool isWaiting() { return m_tasks.nextDue().has_value(); }
    qint64 now() const override { return m_now; }

private:
    bool endNextBy(qint64 until)
    {
        const std::optional<qint64> due = m_tasks.nextDue();
        if (!due || *due > until)
            return false;
        m_now = *due;
        if (during)
            during();
        // `during` may have cancelled the wait; whatever is due now runs.
        m_tasks.runNextDueBy(m_now);
        return true;
    }
    void onTurn()
    {
        if (const std::optional<qint64> due = m_tasks.nextDue())
            endNextBy(*due);
        if (isWaiting())
            m_turn.start(0);
    }

    Mode m_mode;
    qint64 m_now = 0;
    engine::PendingTasks m_tasks;
    QTimer m_turn;
};

} // namespace zmt::testing
