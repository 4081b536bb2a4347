#pragma once

#include "transport/PortDevice.h"

#include <QList>
#include <QMutex>
#include <functional>
#include <memory>

// A scripted port device. It lives on the link's port thread; the test
// drives it from its own thread, and every event it raises is raised on the
// device's thread, as a real port raises them.
class FakePortDevice final : public zmt::transport::PortDevice
{
    Q_OBJECT
public:
    struct Setup
    {
        zmt::transport::PortOpenResult openResult;
        bool modemLines = true;
        bool dsr = true;
    };

    // What went out on the line; it outlives the device, which the link
    // deletes when it closes the port.
    struct Wire
    {
        QByteArray written() const;
        QList<bool> dtrChanges() const;

        mutable QMutex mutex;
        QByteArray bytes;
        QList<bool> dtr;
    };

    explicit FakePortDevice(const Setup &setup);
    std::shared_ptr<const Wire> wire() const { return m_wire; }

    // The test's side.
    void feed(const QByteArray &bytes);
    void raiseLineError(int flags);
    void setDsrLine(bool on);
    // `times` reports of the same loss, as a driver may give.
    void vanish(const QString &reason, int times = 1);
    // Held output stays in bytesToWrite() until released.
    void holdOutput(bool hold);
    QByteArray written() const;
    QByteArray heldOutput() const;
    QList<bool> dtrChanges() const;

    // The link's side.
    zmt::transport::PortOpenResult open(const zmt::transport::PortParameters &parameters) override;
    void close() override;
    bool isOpen() const override;
    bool write(QByteArrayView bytes) override;
    qint64 bytesToWrite() const override;
    qint64 bytesAvailable() const override;
    QByteArray read(qint64 maxSize) override;
    void clear(zmt::transport::PortBuffers buffers) override;
    std::optional<bool> dsr() const override;
    std::optional<bool> cts() const override;
    void setDtr(bool on) override;

private:
    void later(std::function<void()> action);

    const Setup m_setup;
    mutable QMutex m_mutex;
    bool m_open = false;
    bool m_dsr;
    bool m_hold = false;
    QByteArray m_input;
    std::shared_ptr<Wire> m_wire = std::make_shared<Wire>();
    QByteArray m_held;
};
