#include "engine/CommandQueue.h"

#include <algorithm>

namespace zmt::engine {

void CommandQueue::CommandOut(int count, std::initializer_list<QByteArray> commands)
{
    size_t i = 0;
    for (const QByteArray &command : commands) {
        if (i == m_slots.size())
            break;
        m_slots[i++] = command;
    }
    for (; i < m_slots.size(); ++i)
        m_slots[i].clear();
    m_count = std::clamp(count, 0, kSlots);
}

void CommandQueue::dropNext()
{
    Q_ASSERT(m_count > 0);
    --m_count;
}

void CommandQueue::clear()
{
    for (QByteArray &command : m_slots)
        command.clear();
    m_count = 0;
}

} // namespace zmt::engine
