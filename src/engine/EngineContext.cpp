/*
 * Points each seam at its null object on construction, then offers the shared ways to queue
 * commands, hold the pump and print messages.
 */
#include "engine/EngineContext.h"

namespace zmt::engine {

// The null members are declared after these pointers and not yet constructed, so only their
// addresses may be used here.
EngineContext::EngineContext()
    : port(&m_nullPort), lineControl(&m_nullLineControl), monitor(&m_nullMonitor),
      status(&m_nullStatus), alerts(&m_nullAlerts), topBar(&m_nullTopBar), clock(&m_nullClock)
{}

void EngineContext::CommandOut(std::initializer_list<QByteArray> commands)
{
    queue.CommandOut(commands);
    if (wake)
        wake();
}

void EngineContext::WaitTime(int milliseconds, Clock::Task then)
{
    // The hooks are looked up when the wait ends, so one set meanwhile counts.
    pumpWait.start(*clock, milliseconds, std::move(then), [this] {
        if (resume)
            resume();
        else if (wake)
            wake();
    });
}

void EngineContext::writeMessage(const QString &text)
{
    monitor->write(QLatin1Char('>') + text + QStringLiteral("\r\n"));
}

} // namespace zmt::engine
