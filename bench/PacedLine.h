#pragma once

#include "LineTally.h"
#include "sim/VirtualModule.h"
#include "transport/PortDevice.h"

#include <QElapsedTimer>
#include <QTimer>
#include <deque>
#include <memory>

// The virtual module at the far end of a line that carries both directions
// at 19200 bit/s, ten bits a byte: a command reaches the module when its
// last byte has crossed, the answer comes back a byte at a time, and the
// transmit buffer empties when the last byte is out. The times are kept to
// the microsecond, so the line costs what a real one does and no more. What
// crosses it is counted in the tally.
class PacedLine final : public zmt::transport::PortDevice
{
public:
    static constexpr double kBitsPerSecond = 19200;
    static constexpr double kBitsPerByte = 10;

    PacedLine(zmt::sim::VirtualModuleConfig config, std::shared_ptr<LineTally> tally);

    zmt::transport::PortOpenResult open(const zmt::transport::PortParameters &) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool write(QByteArrayView bytes) override;
    qint64 bytesToWrite() const override;
    qint64 bytesAvailable() const override { return m_received.size(); }
    QByteArray read(qint64 maxSize) override;
    void clear(zmt::transport::PortBuffers buffers) override;
    std::optional<bool> dsr() const override { return m_module->dsr(); }
    std::optional<bool> cts() const override { return m_module->cts(); }
    void setDtr(bool on) override { m_module->setDtr(on); }

private:
    struct OnLine
    {
        QByteArray bytes;
        qint64 dueNs;
    };

    static qint64 lineNs(qsizetype bytes);
    void onModuleOutput(const QByteArray &bytes);
    void run();
    void arm();

    // Children, so they follow the device to the port's thread.
    zmt::sim::VirtualModule *m_module;
    QTimer m_timer{this};
    QElapsedTimer m_clock;
    std::deque<OnLine> m_toModule;
    std::deque<OnLine> m_toHost;
    qint64 m_inboundFreeNs = 0;
    qint64 m_outboundFreeNs = 0;
    QByteArray m_received;
    std::shared_ptr<LineTally> m_tally;
    bool m_open = false;
};
