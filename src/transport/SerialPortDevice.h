#pragma once

#include "transport/LineErrors.h"
#include "transport/PortDevice.h"

#include <QSerialPort>
#include <QTimer>
#include <array>

namespace zmt::transport {

// A real serial port. The port does not raise events for line errors and
// modem line changes, so a timer on the port's thread polls the driver for
// them; the same poll notices a device that has gone.
class SerialPortDevice final : public PortDevice
{
    Q_OBJECT
public:
    static constexpr int kLinePollMs = 20;

    explicit SerialPortDevice(QObject *parent = nullptr);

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
    void pollLines();
    void pollCounters();
    void updateLine(bool &line, bool on, void (PortDevice::*changed)(bool));
    void onError(QSerialPort::SerialPortError error);
    bool hasHungUp(QString *reason) const;
    void vanish(const QString &reason);

    QSerialPort m_port{this};
    QTimer m_linePoll{this};
    bool m_opening = false;
    bool m_gone = false;
    bool m_modemLines = false;
    bool m_dsr = false;
    bool m_cts = false;
    bool m_hasCounters = false;
    InterruptCounts m_counts;
};

} // namespace zmt::transport
