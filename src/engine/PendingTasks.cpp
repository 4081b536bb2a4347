#include "engine/PendingTasks.h"

#include <utility>

namespace zmt::engine {

Deferral PendingTasks::add(qint64 due, Task task)
{
    auto shared = std::make_shared<Task>(std::move(task));
    // Equal keys keep the order of insertion.
    m_tasks.emplace(due, shared);
    return Deferral(std::move(shared));
}

std::optional<qint64> PendingTasks::nextDue()
{
    while (!m_tasks.empty() && !*m_tasks.begin()->second)
        m_tasks.erase(m_tasks.begin());
    if (m_tasks.empty())
        return std::nullopt;
    return m_tasks.begin()->first;
}

bool PendingTasks::runNextDueBy(qint64 now)
{
    const std::optional<qint64> due = nextDue();
    if (!due || *due > now)
        return false;
    const std::shared_ptr<Task> shared = m_tasks.begin()->second;
    m_tasks.erase(m_tasks.begin());
    // Emptied before it runs, so its deferral no longer counts as pending.
    const Task task = std::exchange(*shared, nullptr);
    task();
    return true;
}

} // namespace zmt::engine
