#include "PacedLine.h"

#include "transport/PortParameters.h"

#include <algorithm>
#include <thread>

namespace {

zmt::sim::VirtualModuleConfig answeringAtOnce(zmt::sim::VirtualModuleConfig config)
{
    // The line below does the pacing.
    config.answerLatencyMs = 0;
    config.linePacing = false;
    return config;
}

} // namespace

PacedLine::PacedLine(zmt::sim::VirtualModuleConfig config, std::shared_ptr<LineTally> tally)
    : m_module(new zmt::sim::VirtualModule(answeringAtOnce(config), this)),
      m_tally(std::move(tally))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PacedLine::run);
    connect(m_module, &zmt::sim::VirtualModule::transmit, this, &PacedLine::onModuleOutput);
    m_clock.start();
}

qint64 PacedLine::lineNs(qsizetype bytes)
{
    return qint64(double(bytes) * kBitsPerByte / kBitsPerSecond * 1e9);
}

zmt::transport::PortOpenResult PacedLine::open(const zmt::transport::PortParameters &)
{
    m_toModule.clear();
    m_toHost.clear();
    m_received.clear();
    m_open = true;
    m_module->setDtr(zmt::transport::kDtrOnOpen);
    return {};
}

void PacedLine::close()
{
    m_open = false;
    m_module->setDtr(false);
    m_timer.stop();
}

bool PacedLine::write(QByteArrayView bytes)
{
    if (!m_open)
        return false;
    m_inboundFreeNs = std::max(m_clock.nsecsElapsed(), m_inboundFreeNs) + lineNs(bytes.size());
    m_toModule.push_back({bytes.toByteArray(), m_inboundFreeNs});
    m_tally->written(bytes.size());
    arm();
    return true;
}

qint64 PacedLine::bytesToWrite() const
{
    qint64 waiting = 0;
    for (const OnLine &command : m_toModule)
        waiting += command.bytes.size();
    return waiting;
}

QByteArray PacedLine::read(qint64 maxSize)
{
    const QByteArray chunk = m_received.left(maxSize);
    m_received.remove(0, chunk.size());
    return chunk;
}

void PacedLine::clear(zmt::transport::PortBuffers buffers)
{
    if (int(buffers) & int(zmt::transport::PortBuffers::Output))
        m_toModule.clear();
    if (int(buffers) & int(zmt::transport::PortBuffers::Input))
        m_received.clear();
}

void PacedLine::onModuleOutput(const QByteArray &bytes)
{
    for (char byte : bytes) {
        m_outboundFreeNs = std::max(m_clock.nsecsElapsed(), m_outboundFreeNs) + lineNs(1);
        m_toHost.push_back({QByteArray(1, byte), m_outboundFreeNs});
    }
    arm();
}

// The timer wakes to the millisecond; the rest of the way is slept.
void PacedLine::run()
{
    qint64 next = std::numeric_limits<qint64>::max();
    if (!m_toModule.empty())
        next = m_toModule.front().dueNs;
    if (!m_toHost.empty())
        next = std::min(next, m_toHost.front().dueNs);
    const qint64 early = next - m_clock.nsecsElapsed();
    if (early > 0 && early < 2'000'000)
        std::this_thread::sleep_for(std::chrono::nanoseconds(early));

    const qint64 now = m_clock.nsecsElapsed();
    while (!m_toModule.empty() && m_toModule.front().dueNs <= now) {
        const OnLine command = std::move(m_toModule.front());
        m_toModule.pop_front();
        m_module->receive(command.bytes);
        emit bytesWritten(command.bytes.size());
    }
    bool arrived = false;
    while (!m_toHost.empty() && m_toHost.front().dueNs <= now) {
        m_received += m_toHost.front().bytes;
        m_tally->received(m_toHost.front().bytes.size());
        m_toHost.pop_front();
        arrived = true;
    }
    if (arrived && m_open)
        emit readyRead();
    arm();
}

void PacedLine::arm()
{
    if (m_timer.isActive())
        return;
    qint64 next = -1;
    if (!m_toModule.empty())
        next = m_toModule.front().dueNs;
    if (!m_toHost.empty())
        next = next < 0 ? m_toHost.front().dueNs : std::min(next, m_toHost.front().dueNs);
    if (next < 0)
        return;
    const qint64 waitNs = std::max<qint64>(0, next - m_clock.nsecsElapsed());
    m_timer.start(int(waitNs / 1'000'000));
}
