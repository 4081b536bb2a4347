#include "lan/AdapterConnection.h"

namespace zmt::lan {

AdapterConnection::AdapterConnection(engine::FeatureLink &link, NoticeBoard &notices)
    : m_sinks(link)
{
    m_control.setMonitor(&m_sinks);
    m_control.setAlerts(&m_sinks);
    m_control.setNotices(&notices);
}

void AdapterConnection::connectToAdapter(const QString &host, quint16 port)
{
    m_control.connectToAdapter(host, port);
}

bool AdapterConnection::isConnected() const
{
    return m_control.isConnected() || m_control.isConnecting();
}

void AdapterConnection::disconnectLink()
{
    m_control.disconnectFromAdapter();
}

// Without a connection there is no line to drive; the failure that ended it
// has been told already.
void AdapterConnection::setDtr(bool on)
{
    m_control.setDtr(on);
}

} // namespace zmt::lan
