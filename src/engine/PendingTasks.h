#pragma once

#include "engine/Clock.h"

#include <QtGlobal>
#include <map>
#include <optional>

namespace zmt::engine {

// The tasks a clock holds until they fall due, on the clock's own time line.
// A clock that runs them only has to say what time it is.
class PendingTasks
{
public:
    using Task = Clock::Task;

    Deferral add(qint64 due, Task task);
    // When the earliest task still armed falls due.
    std::optional<qint64> nextDue();
    // Runs the earliest task if it is due by `now`; false when none is.
    // The task may arm and cancel tasks.
    bool runNextDueBy(qint64 now);

private:
    std::multimap<qint64, std::shared_ptr<Task>> m_tasks;
};

} // namespace zmt::engine
