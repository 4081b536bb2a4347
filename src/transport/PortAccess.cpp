/*
 * Turns port failures into an OpenFailure kind and into ready-made text for the user.
 * classifyOpenFailure() settles the kind: on Unix it asks the system about the device file first
 * and falls back on the port's own error. openFailureText() then joins the reason with advice()
 * for that kind, which for a denied access looks up the group that owns the device. No state is
 * kept between calls.
 */
#include "transport/PortAccess.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zmt::transport {
namespace {

QString message(const QString &text)
{
    return QLatin1Char('>') + text + QStringLiteral("\r\n");
}

// System texts come with or without a final full stop.
QString sentence(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("the system gave no reason.");
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

QString accessAdvice(const QString &location)
{
    const QString group = deviceGroup(location);
    // Without a group name there is nothing to put into the command, and membership of root's
    // group is not suggested to a user.
    if (group.isEmpty() || group == QLatin1String("root"))
        return QStringLiteral("Ask the administrator for read and write access to the device.");
    // The single arg() fills both places of %1, so for group 'dialout' the command reads sudo
    // usermod -aG dialout $USER.
    return QStringLiteral("The device belongs to group '%1': add your user to it "
                          "(sudo usermod -aG %1 $USER) and log in again.")
        .arg(group);
}

QString advice(const QString &location, OpenFailure failure)
{
    switch (failure) {
    case OpenFailure::PermissionDenied:
        return accessAdvice(location);
    case OpenFailure::NotFound:
        return QStringLiteral("Check that the adapter is plugged in, then pick the port again "
                              "in COM Setting.");
    case OpenFailure::Busy:
        return QStringLiteral("Another program has the port open: close it and try again.");
    // The empty result makes openFailureText() end after the reason, without a trailing space.
    case OpenFailure::None:
    case OpenFailure::Other:
        break;
    }
    return {};
}

} // namespace

QString systemLocation(const QString &portName)
{
#ifdef Q_OS_UNIX
    // A bare name such as ttyUSB0 becomes /dev/ttyUSB0; a name with a slash is already a path and
    // stays as it is.
    if (!portName.contains(QLatin1Char('/')))
        return QStringLiteral("/dev/") + portName;
#endif
    return portName;
}

QString deviceGroup(const QString &location)
{
#ifdef Q_OS_UNIX
    struct stat info
    {
    };
    if (::stat(location.toLocal8Bit().constData(), &info) != 0)
        return {};
    // A group id without an entry in the group database falls through to the empty result.
    if (const group *entry = ::getgrgid(info.st_gid))
        return QString::fromLocal8Bit(entry->gr_name);
#else
    Q_UNUSED(location);
#endif
    return {};
}

PortOpenResult classifyOpenFailure(const QString &location, QSerialPort::SerialPortError error,
                                   const QString &errorText)
{
#ifdef Q_OS_UNIX
    // The port reports a lock held by another program and a device the user
    // may not open with the same error; access() tells them apart.
    if (::access(location.toLocal8Bit().constData(), R_OK | W_OK) != 0) {
        // Copied at once, because later calls may overwrite errno.
        const int code = errno;
        const QString reason = qt_error_string(code);
        switch (code) {
        case EACCES:
        case EPERM:
        case EROFS:
            return {OpenFailure::PermissionDenied, reason};
        case ENOENT:
        case ENOTDIR:
        case ENODEV:
        case ENXIO:
            return {OpenFailure::NotFound, reason};
        default:
            return {OpenFailure::Other, reason};
        }
    }
#else
    Q_UNUSED(location);
#endif
    // On Unix this point is reached only when the user may read and write the device, so a
    // permission error here means that the port is held elsewhere: Busy.
    switch (error) {
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
        return {OpenFailure::Busy, errorText};
    case QSerialPort::DeviceNotFoundError:
        return {OpenFailure::NotFound, errorText};
    default:
        return {OpenFailure::Other, errorText};
    }
}

QString openFailureText(const QString &portName, const PortOpenResult &result)
{
    // Both values go in with one arg() call, so a %1 inside the reason is not taken for a place
    // marker.
    QString text = QStringLiteral("Cannot open %1: %2").arg(portName, sentence(result.reason));
    const QString hint = advice(systemLocation(portName), result.failure);
    if (!hint.isEmpty())
        text += QLatin1Char(' ') + hint;
    return message(text);
}

QString portGoneReport(const QString &portName, const QString &reason)
{
    return QStringLiteral("Port %1 is gone (%2). It was closed; open it again when the device is "
                          "back.")
        .arg(portName, reason);
}

QString portGoneText(const QString &portName, const QString &reason)
{
    return message(portGoneReport(portName, reason));
}

QString writeTimeoutText(int milliseconds)
{
    return message(QStringLiteral("Write timed out: the port took no data for %1 ms (is CTS off?). "
                                  "The unsent rest was discarded.")
                       .arg(milliseconds));
}

QString noModemLinesNote(const QString &portName)
{
    return message(QStringLiteral("%1 reports no modem lines (DSR, CTS): the DSR check is skipped.")
                       .arg(portName));
}

} // namespace zmt::transport
