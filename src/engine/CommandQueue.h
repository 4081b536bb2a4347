#pragma once

#include <QByteArray>
#include <array>
#include <initializer_list>

namespace zmt::engine {

// The eight command slots that the pump sends from. A command carries no line
// end; the pump adds CR LF when it writes it. Slots are numbered 1 to 8 and
// go out from slot `count()` down to slot 1.
class CommandQueue
{
public:
    static constexpr int kSlots = 8;

    // Replaces what is queued (it never appends to a filled queue) with
    // `commands`, which go out in the order given, one per answered response.
    // Eight at most.
    void CommandOut(std::initializer_list<QByteArray> commands);

    int count() const { return m_count; }
    const QByteArray &slot(int number) const { return m_slots[static_cast<size_t>(number - 1)]; }
    const QByteArray &next() const { return slot(m_count); }
    void dropNext();
    void clear();

private:
    std::array<QByteArray, kSlots> m_slots;
    int m_count = 0;
};

} // namespace zmt::engine
