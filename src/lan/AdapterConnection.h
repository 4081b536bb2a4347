#pragma once

#include "core/ControlConnection.h"
#include "lan/FeatureSinks.h"
#include "lan/XPortControl.h"

namespace zmt::lan {

class NoticeBoard;

// The LAN adapter's control connection as the terminal uses it: the DTR
// control of a LAN model goes to the adapter, and its lines, beeps and
// notices go to the terminal's console, alerts and notice window.
class AdapterConnection final : public core::ControlConnection
{
public:
    AdapterConnection(engine::FeatureLink &link, NoticeBoard &notices);

    XPortControl &control() { return m_control; }
    // The engine's clock, for the pause of the address dialog's notice.
    engine::Clock &clock() { return m_sinks; }

    void connectToAdapter(const QString &host, quint16 port);

    // A connection being made counts: its packets wait for it, and closing
    // the port abandons it.
    bool isConnected() const override;
    bool isBusy() const override { return m_control.isBusy(); }
    void disconnectLink() override;
    void setDtr(bool on) override;

private:
    FeatureSinks m_sinks;
    // Declared after the sinks it reports to, so it goes first.
    XPortControl m_control;
};

} // namespace zmt::lan
