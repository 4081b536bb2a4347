/*
 * Forwards the engine's console output unchanged to the monitor panel, while a separate feed,
 * built on the engine's context, appends lines to the RSSI list.
 */
#include "shell/MonitorRouter.h"

#include "airmonitor/RssiResponseList.h"
#include "console/MonitorPanel.h"
#include "engine/Engine.h"

namespace zmt::shell {

// The panel and the list are held by reference, so both must outlive the router.
MonitorRouter::MonitorRouter(console::MonitorPanel &monitor, airmonitor::RssiResponseList &rssi,
                             engine::Engine &engine)
    : m_monitor(monitor),
      m_rssiFeed(engine.context(), [&rssi](const QString &line) { rssi.append(line); })
{}

void MonitorRouter::echoReceived(QByteArrayView chars, bool dataMode)
{
    m_monitor.echoReceived(chars, dataMode);
}

void MonitorRouter::echoSent(QByteArrayView line)
{
    m_monitor.echoSent(line);
}

void MonitorRouter::write(const QString &text)
{
    m_monitor.MonitorWrite(text);
}

} // namespace zmt::shell
