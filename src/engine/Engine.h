#pragma once

#include "engine/EngineContext.h"
#include "engine/IdlePump.h"
#include "engine/PortInbox.h"
#include "engine/ResponseParser.h"

namespace zmt::engine {

// The response engine of one terminal: ring, queue, parser, dispatch and
// pump, wired to the seams its owner supplies. Everything but receive() and
// transmitEmpty() runs on the user-interface thread.
class Engine
{
public:
    Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    EngineContext &context() { return m_context; }
    EngineState &state() { return m_context.state; }
    RxRing &ring() { return m_context.ring; }
    CommandQueue &queue() { return m_context.queue; }
    DispatchTable &dispatch() { return m_context.dispatch; }
    ResponseParser &parser() { return m_parser; }
    IdlePump &pump() { return m_pump; }
    PortInbox &inbox() { return m_inbox; }

    void setPortWriter(PortWriter *port) { m_context.port = port; }
    void setMonitor(MonitorSink *monitor) { m_context.monitor = monitor; }
    void setStatus(StatusSink *status) { m_context.status = status; }
    void setAlerts(AlertSink *alerts) { m_context.alerts = alerts; }
    void setTopBar(TopBarSink *topBar) { m_context.topBar = topBar; }
    void setWaiter(Waiter *waiter) { m_context.waiter = waiter; }
    void setWakeHook(std::function<void()> wake) { m_context.wake = std::move(wake); }

    void CommandOut(int count, std::initializer_list<QByteArray> commands)
    {
        m_context.CommandOut(count, commands);
    }
    void ClearRingBuf() { m_context.ClearRingBuf(); }
    bool WaitTime(int milliseconds) { return m_context.WaitTime(milliseconds); }

    // The port's receive event, on the port's thread: stores as many of the
    // characters as the ring has room for and returns how many it took; the
    // caller keeps the rest for later, so nothing is lost while the
    // user-interface thread is busy. Their echo follows through the inbox.
    qsizetype receive(QByteArrayView chars);
    // The port's transmit-empty event, on the port's thread.
    void transmitEmpty();
    // Runs a task on the user-interface thread in order with the echoes.
    void postToUi(PortInbox::Task task);

    // One idle pass: the port's pending events first, then the pump.
    void pumpPass();
    bool isIdle() const { return m_context.state.IdleDone; }

    // The resets that start-up, opening and closing the port share: nothing
    // queued, nothing half-parsed, ready to send, command mode.
    void resetLink();
    // Asks the pump to capture the next channel and equipment ID reports;
    // the equipment ID of an earlier opening is forgotten at once.
    void requestRestart()
    {
        m_context.state.restartRequested = true;
        m_context.state.InitialEquipmentId.reset();
    }

private:
    void echoReceived(const QByteArray &chars);
    void wake();

    EngineContext m_context;
    ResponseParser m_parser{m_context};
    IdlePump m_pump{m_context, m_parser};
    PortInbox m_inbox;
};

} // namespace zmt::engine
