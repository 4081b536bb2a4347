#include "transport/PortWorker.h"

#include "engine/PortSide.h"

#include <algorithm>

namespace zmt::transport {

PortWorker::PortWorker(engine::PortThread &engine, Post post)
    : m_engine(engine), m_post(std::move(post))
{
    m_engine.setRoomWake([this] {
        QMetaObject::invokeMethod(
            this, [this] { deliver(); }, Qt::QueuedConnection);
    });
    m_writeWatch.setSingleShot(true);
    connect(&m_writeWatch, &QTimer::timeout, this, &PortWorker::onWriteTimeout);
}

// Deleted when the port's thread finishes, after the link has closed the
// device; one still open goes at once, since nothing runs later.
PortWorker::~PortWorker()
{
    m_engine.setRoomWake({});
    if (!m_device)
        return;
    m_device->disconnect(this);
    m_device->close();
    delete m_device.release();
}

PortOpenResult PortWorker::open(std::unique_ptr<PortDevice> device,
                                const PortParameters &parameters, quint64 session)
{
    close();
    const PortOpenResult result = device->open(parameters);
    if (!result.ok())
        return result;
    m_session = session;
    m_writeTimeoutMs = parameters.writeTimeoutMs;
    m_device.reset(device.release());
    PortDevice *port = m_device.get();
    connect(port, &PortDevice::readyRead, this, &PortWorker::deliver);
    connect(port, &PortDevice::bytesWritten, this, &PortWorker::onBytesWritten);
    connect(port, &PortDevice::gone, this, &PortWorker::onGone);
    connect(port, &PortDevice::lineError, this, [this](int flags) {
        m_post([flags](PortEvents &events) { events.lineErrorEvent(flags); });
    });
    connect(port, &PortDevice::dsrChanged, this, [this](bool on) {
        m_post([session = m_session, on](PortEvents &events) { events.dsrEvent(session, on); });
    });
    connect(port, &PortDevice::ctsChanged, this, [this](bool on) {
        m_post([session = m_session, on](PortEvents &events) { events.ctsEvent(session, on); });
    });
    // Characters may have arrived while opening, before anyone listened.
    deliver();
    return result;
}

void PortWorker::close()
{
    m_writeWatch.stop();
    m_pending.clear();
    if (!m_device)
        return;
    m_device->clear(PortBuffers::Both);
    dropDevice();
}

void PortWorker::write(const QByteArray &bytes)
{
    if (!m_device)
        return;
    // A refused write is reported by the device as a line error.
    if (m_device->write(bytes) && m_device->bytesToWrite() > 0)
        armWriteWatch();
    // A device may hold the answer as the write returns (the virtual module
    // answers inside it): it goes to the ring now, not after another turn of
    // this thread's event loop that every command of a scan would wait for.
    deliver();
}

void PortWorker::clearBuffers()
{
    m_pending.clear();
    if (!m_device)
        return;
    const bool wasSending = m_device->bytesToWrite() > 0;
    m_device->clear(PortBuffers::Both);
    if (wasSending) {
        m_writeWatch.stop();
        m_engine.transmitEmpty();
    }
}

void PortWorker::setDtr(bool on)
{
    if (m_device)
        m_device->setDtr(on);
}

std::optional<bool> PortWorker::dsr() const
{
    return m_device ? m_device->dsr() : std::nullopt;
}

std::optional<bool> PortWorker::cts() const
{
    return m_device ? m_device->cts() : std::nullopt;
}

// Takes no more than the ring has room for; the rest stays in the device,
// whose full buffer holds the sender back, and is offered again when the
// engine has made room.
void PortWorker::deliver()
{
    while (hasUndelivered()) {
        const int room = m_engine.freeSpace();
        if (room <= 0) {
            if (m_engine.waitForRoom())
                return;
            continue;
        }
        if (!m_pending.isEmpty()) {
            const qsizetype offered = std::min<qsizetype>(room, m_pending.size());
            const qsizetype taken = m_engine.receive(QByteArrayView(m_pending).first(offered));
            if (taken <= 0)
                return;
            m_pending.remove(0, taken);
            continue;
        }
        const QByteArray chunk = m_device->read(room);
        if (chunk.isEmpty())
            return;
        const qsizetype taken = m_engine.receive(chunk);
        if (taken < chunk.size())
            m_pending.append(chunk.sliced(taken));
    }
}

bool PortWorker::hasUndelivered() const
{
    return !m_pending.isEmpty() || (m_device && m_device->bytesAvailable() > 0);
}

void PortWorker::onBytesWritten()
{
    if (!m_device)
        return;
    if (m_device->bytesToWrite() > 0) {
        armWriteWatch();
        return;
    }
    m_writeWatch.stop();
    m_engine.transmitEmpty();
}

// Restarted by every progress: the time-out counts from the last character
// the port took. No time-out means a write may wait for ever.
void PortWorker::armWriteWatch()
{
    if (m_writeTimeoutMs > 0)
        m_writeWatch.start(m_writeTimeoutMs);
}

// A write the line does not take in time gives up, as a timed-out write on
// the port would: the rest is discarded and the next command may go.
void PortWorker::onWriteTimeout()
{
    if (!m_device || m_device->bytesToWrite() == 0)
        return;
    m_device->clear(PortBuffers::Output);
    m_post([ms = m_writeTimeoutMs](PortEvents &events) { events.writeTimeoutEvent(ms); });
    m_engine.transmitEmpty();
}

void PortWorker::onGone(const QString &reason)
{
    if (!m_device)
        return;
    m_pending.append(m_device->read(m_device->bytesAvailable()));
    m_writeWatch.stop();
    dropDevice();
    m_post(
        [session = m_session, reason](PortEvents &events) { events.goneEvent(session, reason); });
    deliver();
}

void PortWorker::dropDevice()
{
    m_device->disconnect(this);
    m_device->close();
    m_device.reset();
}

} // namespace zmt::transport
