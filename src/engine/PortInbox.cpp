#include "engine/PortInbox.h"

namespace zmt::engine {

bool PortInbox::post(Task task)
{
    std::lock_guard lock(m_mutex);
    const bool wasEmpty = m_tasks.empty();
    m_tasks.push_back(std::move(task));
    m_pending.store(true, std::memory_order_release);
    return wasEmpty;
}

// One task at a time: a task that opens a message box runs a nested event
// loop, which may drain again, and the next task must still come next.
void PortInbox::drain()
{
    while (hasPending()) {
        Task task;
        {
            std::lock_guard lock(m_mutex);
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
            m_pending.store(!m_tasks.empty(), std::memory_order_release);
        }
        task();
    }
}

} // namespace zmt::engine
