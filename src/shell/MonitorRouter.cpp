#include "shell/MonitorRouter.h"

#include "airmonitor/RssiResponseList.h"
#include "console/MonitorPanel.h"

namespace zmt::shell {

MonitorRouter::MonitorRouter(console::MonitorPanel &monitor, airmonitor::RssiResponseList &rssi)
    : m_monitor(monitor), m_rssi(rssi)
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

void MonitorRouter::writeRssi(const QString &line)
{
    m_rssi.append(line);
}

} // namespace zmt::shell
