/*
 * Plays a port from memory for the tests. Bytes given to feed() wait in m_input until read() takes
 * them, while written bytes go straight to the shared wire record or, while output is held, into
 * m_held. Signals are not emitted from the calling function but from actions queued on the
 * device's thread through later(). m_mutex guards the device's own state and the wire's mutex
 * guards the record; where both are needed, m_mutex is taken first, and that order must stay the
 * same to rule out a deadlock.
 */
#include "FakePortDevice.h"

using namespace zmt::transport;

FakePortDevice::FakePortDevice(const Setup &setup) : m_setup(setup), m_dsr(setup.dsr) {}

// Queued even when the caller is already on the device's thread, so a signal does not fire inside
// the call that caused it. With the device as context, actions still pending at its destruction
// are dropped.
void FakePortDevice::later(std::function<void()> action)
{
    QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
}

void FakePortDevice::feed(const QByteArray &bytes)
{
    {
        QMutexLocker lock(&m_mutex);
        m_input.append(bytes);
    }
    later([this] { emit readyRead(); });
}

void FakePortDevice::raiseLineError(int flags)
{
    later([this, flags] { emit lineError(flags); });
}

void FakePortDevice::setDsrLine(bool on)
{
    // Level and signal change together on the device's thread, so dsr() gives the old level until
    // this action runs. The lock ends before the emit, since a slot that calls dsr() directly
    // would block on the same non-recursive mutex.
    later([this, on] {
        {
            QMutexLocker lock(&m_mutex);
            m_dsr = on;
        }
        emit dsrChanged(on);
    });
}

void FakePortDevice::vanish(const QString &reason, int times)
{
    later([this, reason, times] {
        for (int i = 0; i < times; ++i)
            emit gone(reason);
    });
}

void FakePortDevice::holdOutput(bool hold)
{
    later([this, hold] {
        qint64 released = 0;
        {
            QMutexLocker lock(&m_mutex);
            m_hold = hold;
            if (!hold) {
                // Taken before the clear: 5 held bytes go to the wire and are reported as
                // bytesWritten(5) once both locks are gone.
                released = m_held.size();
                QMutexLocker wire(&m_wire->mutex);
                m_wire->bytes.append(m_held);
                m_held.clear();
            }
        }
        if (released > 0)
            emit bytesWritten(released);
    });
}

QByteArray FakePortDevice::Wire::written() const
{
    QMutexLocker lock(&mutex);
    return bytes;
}

QList<bool> FakePortDevice::Wire::dtrChanges() const
{
    QMutexLocker lock(&mutex);
    return dtr;
}

QByteArray FakePortDevice::written() const
{
    return m_wire->written();
}

QByteArray FakePortDevice::heldOutput() const
{
    QMutexLocker lock(&m_mutex);
    return m_held;
}

QList<bool> FakePortDevice::dtrChanges() const
{
    return m_wire->dtrChanges();
}

PortOpenResult FakePortDevice::open(const PortParameters &)
{
    QMutexLocker lock(&m_mutex);
    m_open = m_setup.openResult.ok();
    return m_setup.openResult;
}

void FakePortDevice::close()
{
    QMutexLocker lock(&m_mutex);
    m_open = false;
}

bool FakePortDevice::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_open;
}

bool FakePortDevice::write(QByteArrayView bytes)
{
    {
        QMutexLocker lock(&m_mutex);
        // Held bytes count as accepted, but bytesWritten() waits for their release.
        if (m_hold) {
            m_held.append(bytes);
            return true;
        }
        QMutexLocker wire(&m_wire->mutex);
        m_wire->bytes.append(bytes);
    }
    later([this, size = bytes.size()] { emit bytesWritten(size); });
    return true;
}

qint64 FakePortDevice::bytesToWrite() const
{
    QMutexLocker lock(&m_mutex);
    return m_held.size();
}

qint64 FakePortDevice::bytesAvailable() const
{
    QMutexLocker lock(&m_mutex);
    return m_input.size();
}

QByteArray FakePortDevice::read(qint64 maxSize)
{
    QMutexLocker lock(&m_mutex);
    // Capped at what is queued: asking for 10 with 4 left gives 4, and an empty queue gives an
    // empty array.
    const QByteArray chunk = m_input.first(std::min<qint64>(maxSize, m_input.size()));
    m_input.remove(0, chunk.size());
    return chunk;
}

void FakePortDevice::clear(PortBuffers buffers)
{
    QMutexLocker lock(&m_mutex);
    // Each condition excludes the opposite buffer, so a value that is neither Input nor Output
    // clears both. Held output dropped here does not reach the wire.
    if (buffers != PortBuffers::Output)
        m_input.clear();
    if (buffers != PortBuffers::Input)
        m_held.clear();
}

std::optional<bool> FakePortDevice::dsr() const
{
    QMutexLocker lock(&m_mutex);
    return m_setup.modemLines ? std::optional<bool>(m_dsr) : std::nullopt;
}

std::optional<bool> FakePortDevice::cts() const
{
    return m_setup.modemLines ? std::optional<bool>(true) : std::nullopt;
}

void FakePortDevice::setDtr(bool on)
{
    QMutexLocker lock(&m_wire->mutex);
    m_wire->dtr.append(on);
}
