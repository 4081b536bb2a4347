#pragma once

#include "core/TerminalSettings.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>

namespace zmt::core {
class Terminal;
}

namespace zmt::cli {

// The last command has been answered, nothing waits to be sent and the
// engine is not pausing.
bool settled(core::Terminal &terminal);

// Sleeps in the event loop until done() holds or the time is up; only the
// events that may change done() (the port's, the pump's, the timers') wake
// it, so a module that keeps quiet costs no processor time.
template <typename Done> bool waitFor(Done done, int timeoutMs)
{
    bool expired = false;
    QTimer expiry;
    expiry.setTimerType(Qt::PreciseTimer);
    expiry.setSingleShot(true);
    QObject::connect(&expiry, &QTimer::timeout, [&expired] { expired = true; });
    expiry.start(timeoutMs);
    while (!done()) {
        if (expired)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Settled, or false when the time was up or the port closed first.
bool waitUntilSettled(core::Terminal &terminal, int timeoutMs);

// Opens the port the way the "COM Port" button does and waits until the
// opening is over; the port VIRTUAL is the built-in module, made to answer
// at once with the given radio environment. Failures are told through the
// terminal's alerts.
bool openToolPort(core::Terminal &terminal, const QString &port,
                  core::VirtualModuleSettings virtualModule = {});

} // namespace zmt::cli
