#pragma once

#include <QByteArray>
#include <optional>

namespace zmt::sim {

// One unit cut from the host's byte stream.
struct CommandFrame
{
    enum class Kind {
        Command,           // a command line (text, and data for "@DThh")
        Overlong,          // a line longer than any command; its text is dropped
        DataCountMismatch, // "@DThh" whose data did not end with the line after hh bytes
        DataPacket,        // bytes of a data mode, sent over the air as they are
    };

    Kind kind = Kind::Command;
    QByteArray text;
    QByteArray data;
};

// Cuts the host's byte stream into commands, whatever the chunking. A line
// ends at CR, LF or CR LF, so an LF that follows a CR is part of the same end.
// "@DT" followed by two upper-case hexadecimal digits is counted: exactly that
// many bytes of any value follow, then the line end; this lets the data carry
// CR, LF and "*". In a data mode the stream is cut into packets that end at LF
// or at kMaxPacket bytes.
class CommandFramer
{
public:
    static constexpr int kMaxLine = 64;
    static constexpr int kMaxPacket = 255;

    std::optional<CommandFrame> feed(char byte);

    void setDataMode(bool on);
    // The bytes of a data mode received since the last packet ended.
    std::optional<CommandFrame> flushPacket();
    void reset();

private:
    enum class State { Text, Data, AfterData, Skip };

    std::optional<CommandFrame> feedCommand(char byte);
    std::optional<CommandFrame> feedData(char byte);
    std::optional<CommandFrame> endLine(char byte);

    State m_state = State::Text;
    CommandFrame m_frame;
    int m_dataCount = 0;
    bool m_afterCr = false;
    bool m_dataMode = false;
};

} // namespace zmt::sim
