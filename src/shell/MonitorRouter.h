#pragma once

#include "engine/RssiListLine.h"
#include "engine/Seams.h"

namespace zmt::airmonitor {
class RssiResponseList;
}
namespace zmt::console {
class MonitorPanel;
}
namespace zmt::engine {
class Engine;
}

namespace zmt::shell {

// Sends the engine's console traffic to the monitor panel and the line of
// every RSSI answer to the Air Monitor's list.
class MonitorRouter final : public engine::MonitorSink
{
public:
    MonitorRouter(console::MonitorPanel &monitor, airmonitor::RssiResponseList &rssi,
                  engine::Engine &engine);

    void echoReceived(QByteArrayView chars, bool dataMode) override;
    void echoSent(QByteArrayView line) override;
    void write(const QString &text) override;

private:
    console::MonitorPanel &m_monitor;
    engine::RssiListFeed m_rssiFeed;
};

} // namespace zmt::shell
