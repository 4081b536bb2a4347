/*
 * Turns single bytes into frames with a small state machine. feed drops the LF of a CR LF and
 * passes other bytes to feedCommand or feedData, depending on the mode. Both collect into m_frame,
 * which endLine hands out whole and flushPacket as a data packet. A fault in a line sets the
 * frame's kind at once, but the frame is returned only at the line end.
 */
#include "sim/CommandFramer.h"

#include "sim/HexText.h"

#include <utility>

namespace zmt::sim {

namespace {

bool isLineEnd(char byte)
{
    return byte == '\r' || byte == '\n';
}

} // namespace

std::optional<CommandFrame> CommandFramer::feed(char byte)
{
    // The flag lasts for one byte, and setDataMode leaves it alone: if a command ending in CR LF
    // switches to a data mode at its CR, the LF is still swallowed and does not enter the first
    // packet.
    const bool afterCr = std::exchange(m_afterCr, false);
    if (afterCr && byte == '\n')
        return std::nullopt;
    return m_dataMode ? feedData(byte) : feedCommand(byte);
}

std::optional<CommandFrame> CommandFramer::feedCommand(char byte)
{
    switch (m_state) {
    case State::Text:
        if (isLineEnd(byte))
            return endLine(byte);
        m_frame.text.append(byte);
        if (m_frame.text.size() > kMaxLine) {
            m_frame.kind = CommandFrame::Kind::Overlong;
            m_frame.text.clear();
            m_state = State::Skip;
        } else if (m_frame.text.size() == 5 && m_frame.text.startsWith("@DT")) {
            // @DT0A expects 10 bytes and @DT00 goes straight to the line end; without valid digits
            // the line goes on as plain text.
            if (const auto count = parseHex(m_frame.text.mid(3), 2)) {
                m_dataCount = int(*count);
                m_state = m_dataCount > 0 ? State::Data : State::AfterData;
            }
        }
        return std::nullopt;
    case State::Data:
        m_frame.data.append(byte);
        if (m_frame.data.size() == m_dataCount)
            m_state = State::AfterData;
        return std::nullopt;
    case State::AfterData:
        if (isLineEnd(byte))
            return endLine(byte);
        m_frame.kind = CommandFrame::Kind::DataCountMismatch;
        m_state = State::Skip;
        return std::nullopt;
    case State::Skip:
        if (isLineEnd(byte))
            return endLine(byte);
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<CommandFrame> CommandFramer::endLine(char byte)
{
    m_afterCr = byte == '\r';
    CommandFrame frame = std::exchange(m_frame, CommandFrame{});
    m_state = State::Text;
    m_dataCount = 0;
    return frame;
}

std::optional<CommandFrame> CommandFramer::feedData(char byte)
{
    m_frame.data.append(byte);
    if (byte == '\n' || m_frame.data.size() >= kMaxPacket)
        return flushPacket();
    return std::nullopt;
}

std::optional<CommandFrame> CommandFramer::flushPacket()
{
    if (!m_dataMode || m_frame.data.isEmpty())
        return std::nullopt;
    CommandFrame packet;
    packet.kind = CommandFrame::Kind::DataPacket;
    packet.data = std::exchange(m_frame.data, QByteArray{});
    return packet;
}

void CommandFramer::setDataMode(bool on)
{
    // Setting the mode already in force keeps the bytes collected so far. A change discards them,
    // so flushPacket has to come first if they are still wanted.
    if (on == m_dataMode)
        return;
    m_dataMode = on;
    m_frame = CommandFrame{};
    m_state = State::Text;
    m_dataCount = 0;
}

void CommandFramer::reset()
{
    m_frame = CommandFrame{};
    m_state = State::Text;
    m_dataCount = 0;
    m_afterCr = false;
    m_dataMode = false;
}

} // namespace zmt::sim
