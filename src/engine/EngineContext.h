#pragma once

#include "engine/CommandQueue.h"
#include "engine/DispatchTable.h"
#include "engine/EngineState.h"
#include "engine/RxRing.h"
#include "engine/Seams.h"

#include <functional>

namespace zmt::engine {

// What the pump, the parser and the engine's handlers work on: the shared
// state, the ring, the queue, the handler table and the seams to the outside.
// Seams not supplied stay null objects.
class EngineContext
{
public:
    EngineContext();

    EngineState state;
    RxRing ring;
    CommandQueue queue;
    DispatchTable dispatch;

    PortWriter *port;
    MonitorSink *monitor;
    StatusSink *status;
    AlertSink *alerts;
    TopBarSink *topBar;
    Waiter *waiter;

    // Called whenever there is work for the pump; may be called from any
    // thread.
    std::function<void()> wake;

    void CommandOut(int count, std::initializer_list<QByteArray> commands);
    void ClearRingBuf() { ring.discardUnread(); }
    bool WaitTime(int milliseconds) { return waiter->WaitTime(milliseconds); }
    void writeMessage(const QString &text);

private:
    NullPortWriter m_nullPort;
    NullMonitorSink m_nullMonitor;
    NullStatusSink m_nullStatus;
    NullAlertSink m_nullAlerts;
    NullTopBarSink m_nullTopBar;
    NullWaiter m_nullWaiter;
};

} // namespace zmt::engine
