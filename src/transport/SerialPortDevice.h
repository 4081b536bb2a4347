#pragma once

#include "transport/LineErrors.h"
#include "transport/PortDevice.h"

#include <QSerialPort>
#include <QTimer>
#include <memory>

namespace zmt::transport {

class ModemLineWaiter;

// A real serial port. The port raises no events for modem line changes and
// line errors, so the device asks the driver:
// - the modem lines (DSR, CTS) after each change, which a thread of the
//   device's own waits for (ModemLineWaiter). A driver that cannot wait for
//   its lines has them read every kSlowLinePollMs instead: seldom enough to
//   cost nothing, often enough that a lost DSR is told within a moment.
// - the driver's error counts with every arrival of characters and every
//   line change: the conditions they count (framing, parity, overrun, break,
//   buffer overflow) come with received characters, so each shows once.
// A device that cannot report modem lines (a pseudo-terminal) is asked
// nothing while the port is open: it wakes no one until characters arrive.
// A device that has gone shows in its reads and waits failing.
class SerialPortDevice final : public PortDevice
{
    Q_OBJECT
public:
    static constexpr int kSlowLinePollMs = 250;

    explicit SerialPortDevice(QObject *parent = nullptr);
    ~SerialPortDevice() override;

    PortOpenResult open(const PortParameters &parameters) override;
    void close() override;
    bool isOpen() const override { return m_port.isOpen(); }

    bool write(QByteArrayView bytes) override;
    qint64 bytesToWrite() const override { return m_port.bytesToWrite(); }
    qint64 bytesAvailable() const override { return m_port.bytesAvailable(); }
    QByteArray read(qint64 maxSize) override;
    void clear(PortBuffers buffers) override;

    std::optional<bool> dsr() const override;
    std::optional<bool> cts() const override;
    void setDtr(bool on) override;

private:
    void watchLines();
    void startWaiting();
    void onReadyRead();
    void pollLines();
    void pollCounters();
    void updateLine(bool &line, bool on, void (PortDevice::*changed)(bool));
    void onError(QSerialPort::SerialPortError error);
    bool hasHungUp(QString *reason) const;
    void vanish(const QString &reason);

    QSerialPort m_port{this};
    QTimer m_linePoll{this};
    std::unique_ptr<ModemLineWaiter> m_waiter;
    bool m_opening = false;
    bool m_gone = false;
    bool m_modemLines = false;
    bool m_dsr = false;
    bool m_cts = false;
    bool m_hasCounters = false;
    InterruptCounts m_counts;
};

} // namespace zmt::transport
