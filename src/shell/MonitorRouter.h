#pragma once

#include "engine/Seams.h"

namespace zmt::airmonitor {
class RssiResponseList;
}
namespace zmt::console {
class MonitorPanel;
}

namespace zmt::shell {

// Sends the engine's console traffic to the monitor panel and its RSSI
// lines to the Air Monitor's list.
class MonitorRouter final : public engine::MonitorSink
{
public:
    MonitorRouter(console::MonitorPanel &monitor, airmonitor::RssiResponseList &rssi);

    void echoReceived(QByteArrayView chars, bool dataMode) override;
    void echoSent(QByteArrayView line) override;
    void write(const QString &text) override;
    void writeRssi(const QString &line) override;

private:
    console::MonitorPanel &m_monitor;
    airmonitor::RssiResponseList &m_rssi;
};

} // namespace zmt::shell
