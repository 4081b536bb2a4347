#pragma once

#include "LineTally.h"
#include "sim/VirtualModule.h"
#include "transport/PortDevice.h"

#include <QSocketNotifier>
#include <deque>
#include <memory>

// The virtual module at the far end of a line that carries both directions
// at 19200 bit/s, ten bits a byte: a command reaches the module when its
// last byte has crossed, the answer comes back a byte at a time from then
// on, and the transmit buffer empties when the last byte is out. The times
// are kept to the microsecond on a kernel timer, so the line costs what a
// real one does and no more. What crosses it is counted in the tally, and
// so are the bytes that arrived within the terminal's pause before the next
// command (the line end behind a value whose response is complete without
// it): no command goes out sooner than kPauseMs after the answer it waited
// for, so those were not waited for.
class PacedLine final : public zmt::transport::PortDevice
{
public:
    static constexpr double kBitsPerSecond = 19200;
    static constexpr double kBitsPerByte = 10;
    static constexpr int kPauseMs = 5;

    PacedLine(zmt::sim::VirtualModuleConfig config, std::shared_ptr<LineTally> tally);
    ~PacedLine() override;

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

    static qint64 now();
    static qint64 lineNs(qsizetype bytes);
    void onModuleOutput(const QByteArray &bytes);
    void run();
    void arm();

    // Children, so they follow the device to the port's thread.
    zmt::sim::VirtualModule *m_module;
    int m_timer;
    QSocketNotifier *m_due;
    std::deque<OnLine> m_toModule;
    std::deque<OnLine> m_toHost;
    qint64 m_inboundFreeNs = 0;
    qint64 m_outboundFreeNs = 0;
    // While the module takes a command: the time its last byte arrived.
    qint64 m_moduleTimeNs = -1;
    QByteArray m_received;
    // When each byte delivered since the last command arrived.
    std::deque<qint64> m_arrivedNs;
    std::shared_ptr<LineTally> m_tally;
    bool m_open = false;
};
