#pragma once

#include <QtGlobal>
#include <array>
#include <atomic>

namespace zmt::engine {

// Receive ring of 1025 16-bit cells between the serial port's thread (the
// only producer) and the idle pump on the user-interface thread (the only
// consumer). The producer alone moves the write index, the consumer alone
// moves the read index, and the count of unread cells is changed only
// atomically, so neither side ever takes a lock.
//
// A full ring refuses further characters instead of overwriting unread ones:
// overwriting would hand the parser a stream with a hole in it while the
// count claimed more characters than the ring holds. Refused characters are
// counted so the consumer can report the loss.
class RxRing
{
public:
    static constexpr int kCells = 1025;

    RxRing();

    // Producer side.
    bool push(quint16 c);
    int push(const char *data, int size);
    int freeSpace() const { return kCells - count(); }

    // Consumer side.
    bool isEmpty() const { return count() == 0; }
    int count() const { return m_count.load(std::memory_order_acquire); }
    quint16 pop();
    // The next unread character, left in the ring; the ring must not be empty.
    quint16 peek() const { return m_cells[static_cast<size_t>(m_read)]; }
    void discardUnread();
    quint64 takeLost() { return m_lost.exchange(0, std::memory_order_acq_rel); }
    bool hasLost() const { return m_lost.load(std::memory_order_relaxed) != 0; }

    int writeIndex() const { return m_write; }
    int readIndex() const { return m_read; }
    quint16 cell(int index) const { return m_cells[static_cast<size_t>(index)]; }

private:
    static int next(int index) { return index == kCells - 1 ? 0 : index + 1; }

    std::array<quint16, kCells> m_cells{};
    int m_write = 0;
    int m_read = 0;
    std::atomic<int> m_count{0};
    std::atomic<quint64> m_lost{0};
};

} // namespace zmt::engine
