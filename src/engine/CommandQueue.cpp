/*
 * Fills the slots backwards, so that sending needs only a falling count: A, B, C land in slots 3,
 * 2, 1, and next() yields A first.
 */
#include "engine/CommandQueue.h"

#include <algorithm>

namespace zmt::engine {

void CommandQueue::CommandOut(std::initializer_list<QByteArray> commands)
{
    Q_ASSERT_X(commands.size() <= size_t(kSlots), "CommandOut", "more than eight commands");
    clear();
    m_count = std::min(int(commands.size()), kSlots);
    const QByteArray *command = commands.begin();
    for (int number = m_count; number >= 1; --number)
        m_slots[static_cast<size_t>(number - 1)] = *command++;
}

void CommandQueue::dropNext()
{
    Q_ASSERT(m_count > 0);
    // The dropped command's bytes stay in their slot until clear().
    --m_count;
}

void CommandQueue::clear()
{
    for (QByteArray &command : m_slots)
        command.clear();
    m_count = 0;
}

} // namespace zmt::engine
