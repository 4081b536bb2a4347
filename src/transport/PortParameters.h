#pragma once

#include <QSerialPort>
#include <QString>

namespace zmt::transport {

// The module's line is fixed but for its port and bit rate; the setup dialog
// shows the rest locked.
inline constexpr QSerialPort::DataBits kDataBits = QSerialPort::Data8;
inline constexpr QSerialPort::Parity kParity = QSerialPort::NoParity;
inline constexpr QSerialPort::StopBits kStopBits = QSerialPort::OneStop;
// Output waits for CTS and the driver drives RTS, so a sender is held back
// instead of overrunning a full input buffer; DSR takes no part in it.
inline constexpr QSerialPort::FlowControl kFlowControl = QSerialPort::HardwareControl;
inline constexpr bool kDtrOnOpen = true;
inline constexpr int kBufferBytes = 512;
// Reading is event-driven and takes only what is present, so no read ever
// waits; the read time-out is the line's nominal setting.
inline constexpr int kReadTimeoutMs = 3000;
inline constexpr int kWriteTimeoutMs = 3000;

inline constexpr int kDefaultBitRate = 19200;

struct PortParameters
{
    QString portName = QStringLiteral("COM1");
    int bitRate = kDefaultBitRate;
    // How long written characters may wait for the line before the rest is
    // discarded and the transmitter counts as empty again; 0 waits for ever.
    int writeTimeoutMs = kWriteTimeoutMs;
};

} // namespace zmt::transport
