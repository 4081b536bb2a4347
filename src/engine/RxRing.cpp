#include "engine/RxRing.h"

namespace zmt::engine {

RxRing::RxRing()
{
    m_cells.fill(u'0');
}

bool RxRing::push(quint16 c)
{
    if (count() >= kCells) {
        m_lost.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    m_cells[static_cast<size_t>(m_write)] = c;
    m_write = next(m_write);
    m_count.fetch_add(1, std::memory_order_release);
    return true;
}

int RxRing::push(const char *data, int size)
{
    int stored = 0;
    while (stored < size && push(static_cast<quint8>(data[stored])))
        ++stored;
    if (stored < size)
        m_lost.fetch_add(static_cast<quint64>(size - stored - 1), std::memory_order_relaxed);
    return stored;
}

quint16 RxRing::pop()
{
    Q_ASSERT(!isEmpty());
    const quint16 c = m_cells[static_cast<size_t>(m_read)];
    m_read = next(m_read);
    m_count.fetch_sub(1, std::memory_order_release);
    return c;
}

// Emptying from the consumer side keeps the producer's write index its own:
// resetting both indices to zero would race with a character arriving now.
void RxRing::discardUnread()
{
    const int unread = count();
    m_read = (m_read + unread) % kCells;
    m_count.fetch_sub(unread, std::memory_order_release);
}

} // namespace zmt::engine
