#include "engine/EngineContext.h"

namespace zmt::engine {

EngineContext::EngineContext()
    : port(&m_nullPort), lineControl(&m_nullLineControl), monitor(&m_nullMonitor),
      status(&m_nullStatus), alerts(&m_nullAlerts), topBar(&m_nullTopBar), waiter(&m_nullWaiter)
{}

void EngineContext::CommandOut(std::initializer_list<QByteArray> commands)
{
    queue.CommandOut(commands);
    if (wake)
        wake();
}

void EngineContext::writeMessage(const QString &text)
{
    monitor->write(QLatin1Char('>') + text + QStringLiteral("\r\n"));
}

} // namespace zmt::engine
