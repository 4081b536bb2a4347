#pragma once

#include "engine/Clock.h"
#include "engine/FeatureLink.h"
#include "engine/Seams.h"

namespace zmt::lan {

// The console, the alerts and the clock of the engine, through its feature
// link, for the LAN link's pieces that take the engine's seams. Each call
// reaches what the engine has at that moment, so nothing here keeps a window
// that has gone.
class FeatureSinks final : public engine::MonitorSink,
                           public engine::AlertSink,
                           public engine::Clock
{
public:
    explicit FeatureSinks(engine::FeatureLink &link) : m_link(link) {}

    // The LAN link only writes lines of its own; it echoes no traffic.
    void echoReceived(QByteArrayView, bool) override {}
    void echoSent(QByteArrayView) override {}
    void write(const QString &text) override { m_link.monitorWrite(text); }

    void beep() override { m_link.beep(); }
    void warn(const QString &message) override { m_link.warn(message); }

    engine::Deferral after(int milliseconds, Task task) override
    {
        return m_link.clock().after(milliseconds, std::move(task));
    }
    qint64 now() const override { return m_link.clock().now(); }

private:
    engine::FeatureLink &m_link;
};

} // namespace zmt::lan
