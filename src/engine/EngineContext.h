#pragma once

#include "engine/Clock.h"
#include "engine/CommandQueue.h"
#include "engine/DispatchTable.h"
#include "engine/EngineState.h"
#include "engine/PumpWait.h"
#include "engine/RxRing.h"
#include "engine/Seams.h"

#include <functional>

namespace zmt::engine {

// What the pump, the parser and the engine's handlers work on: the shared
// state, the ring, the queue, the handler table, the pump's wait and the
// seams to the outside. Seams not supplied stay null objects.
class EngineContext
{
public:
    EngineContext();

    EngineState state;
    RxRing ring;
    CommandQueue queue;
    DispatchTable dispatch;
    PumpWait pumpWait;

    PortWriter *port;
    LineControl *lineControl;
    MonitorSink *monitor;
    StatusSink *status;
    AlertSink *alerts;
    TopBarSink *topBar;
    Clock *clock;

    // Called whenever there is work for the pump; may be called from any
    // thread.
    std::function<void()> wake;
    // Called when the pump's wait ends, from the clock's task on the
    // engine's thread; without it the end wakes the pump like any work.
    std::function<void()> resume;

    // Each setter takes nothing to mean "no one": the seam falls back to its
    // null object, so the engine never calls through a pointer that is gone.
    void setPort(PortWriter *writer) { port = writer ? writer : &m_nullPort; }
    void setLineControl(LineControl *line) { lineControl = line ? line : &m_nullLineControl; }
    void setMonitor(MonitorSink *sink) { monitor = sink ? sink : &m_nullMonitor; }
    void setStatus(StatusSink *sink) { status = sink ? sink : &m_nullStatus; }
    void setAlerts(AlertSink *sink) { alerts = sink ? sink : &m_nullAlerts; }
    void setTopBar(TopBarSink *sink) { topBar = sink ? sink : &m_nullTopBar; }
    void setClock(Clock *c) { clock = c ? c : &m_nullClock; }

    void CommandOut(std::initializer_list<QByteArray> commands);
    void ClearRingBuf() { ring.discardUnread(); }
    // Holds the pump for `milliseconds`; its first pass after that runs
    // `then` (the rest of what the wait interrupted).
    void WaitTime(int milliseconds, Clock::Task then = {});
    void writeMessage(const QString &text);

private:
    NullPortWriter m_nullPort;
    NullLineControl m_nullLineControl;
    NullMonitorSink m_nullMonitor;
    NullStatusSink m_nullStatus;
    NullAlertSink m_nullAlerts;
    NullTopBarSink m_nullTopBar;
    NullClock m_nullClock;
};

} // namespace zmt::engine
