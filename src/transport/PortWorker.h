#pragma once

#include "transport/PortDevice.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

namespace zmt::engine {
class PortThread;
}

namespace zmt::transport {

// What the port's events mean to the user interface. Called on the
// user-interface thread, in order with the echoes of the received characters.
// A session numbers one opening of the port, so the user interface can tell
// news of a port it has closed since.
class PortEvents
{
public:
    virtual ~PortEvents() = default;
    virtual void lineErrorEvent(int flags) = 0;
    virtual void dsrEvent(quint64 session, bool on) = 0;
    virtual void ctsEvent(quint64 session, bool on) = 0;
    virtual void goneEvent(quint64 session, const QString &reason) = 0;
    virtual void writeTimeoutEvent(int milliseconds) = 0;
};

// The half of the serial link that lives on the port's thread: it owns the
// device, feeds the receive ring as fast as the ring has room and no faster,
// and reports the device's events through the engine's inbox. Characters
// the ring has no room for wait until the engine says it has made room.
class PortWorker : public QObject
{
    Q_OBJECT
public:
    using Event = std::function<void(PortEvents &)>;
    // Carries an event over to the user-interface thread.
    using Post = std::function<void(Event)>;

    PortWorker(engine::PortThread &engine, Post post);
    ~PortWorker() override;

    // The device is opened here and kept only if it opens.
    PortOpenResult open(std::unique_ptr<PortDevice> device, const PortParameters &parameters,
                        quint64 session);
    // Drops everything not yet delivered and closes the device.
    void close();
    void write(const QByteArray &bytes);
    void clearBuffers();
    void setDtr(bool on);
    std::optional<bool> dsr() const;
    std::optional<bool> cts() const;

private:
    // A device may be deleted while one of its own signals is being handled.
    struct DeleteLater
    {
        void operator()(QObject *object) const { object->deleteLater(); }
    };

    void deliver();
    bool hasUndelivered() const;
    void armWriteWatch();
    void onBytesWritten();
    void onWriteTimeout();
    void onGone(const QString &reason);
    void dropDevice();

    engine::PortThread &m_engine;
    Post m_post;
    std::unique_ptr<PortDevice, DeleteLater> m_device;
    // Characters read but not yet taken by the ring: what a vanished device
    // still held.
    QByteArray m_pending;
    QTimer m_writeWatch{this};
    quint64 m_session = 0;
    int m_writeTimeoutMs = kWriteTimeoutMs;
};

} // namespace zmt::transport
