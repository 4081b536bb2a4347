#pragma once

#include "transport/PortParameters.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <optional>

namespace zmt::transport {

enum class OpenFailure { None, PermissionDenied, NotFound, Busy, Other };

struct PortOpenResult
{
    OpenFailure failure = OpenFailure::None;
    // The system's own words for the failure.
    QString reason;

    bool ok() const { return failure == OpenFailure::None; }
};

enum class PortBuffers { Input = 1, Output = 2, Both = 3 };

// One serial port as the link sees it. An object lives on the port's thread,
// is used only there and raises its signals there.
class PortDevice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual PortOpenResult open(const PortParameters &parameters) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Queues the bytes for sending; bytesWritten() follows as they leave.
    virtual bool write(QByteArrayView bytes) = 0;
    virtual qint64 bytesToWrite() const = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray read(qint64 maxSize) = 0;
    virtual void clear(PortBuffers buffers) = 0;

    // nullopt when the device cannot report its modem lines (a pseudo-terminal).
    virtual std::optional<bool> dsr() const = 0;
    virtual std::optional<bool> cts() const = 0;
    virtual void setDtr(bool on) = 0;

signals:
    void readyRead();
    void bytesWritten(qint64 bytes);
    void dsrChanged(bool on);
    void ctsChanged(bool on);
    // LineError flags.
    void lineError(int flags);
    // The device vanished (an adapter unplugged); it can do nothing more.
    void gone(const QString &reason);
};

} // namespace zmt::transport
