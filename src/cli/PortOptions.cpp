/*
 * Turns the parsed --port, --sim and --timeout options into values, reporting a problem through
 * `error`, which is left untouched on success.
 */
#include "cli/PortOptions.h"

#include "core/VirtualPortDevice.h"

namespace zmt::cli {

QString portOf(const CommandLine &line, QString &error)
{
    // Equal flags mean both options were given or neither was; exactly one is required.
    if (line.isSet(kPortName) == line.isSet(kSimName)) {
        error = QStringLiteral("give either --port DEVICE or --sim");
        return {};
    }
    if (line.isSet(kSimName))
        return QString::fromLatin1(core::VirtualPortDevice::kPortName);
    // An unset variable in a script must not quietly pick some port.
    const QString port = line.value(kPortName);
    if (port.isEmpty())
        error = QStringLiteral("--port needs a device name (VIRTUAL for the built-in virtual "
                               "module)");
    return port;
}

// Text that is no integer, "0" and "-5" all end in the error.
int timeoutOf(const CommandLine &line, QString &error)
{
    bool ok = false;
    const int timeoutMs = line.value(kTimeoutName).toInt(&ok);
    if (ok && timeoutMs > 0)
        return timeoutMs;
    error = QStringLiteral("--timeout needs a positive number of milliseconds");
    return 0;
}

} // namespace zmt::cli
