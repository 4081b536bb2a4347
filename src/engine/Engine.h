#pragma once

#include "engine/EngineContext.h"
#include "engine/FeatureLink.h"
#include "engine/FrameBeat.h"
#include "engine/IdlePump.h"
#include "engine/PortInbox.h"
#include "engine/PortSide.h"
#include "engine/ResponseParser.h"

#include <atomic>
#include <mutex>

namespace zmt::engine {

// The response engine of one terminal: ring, queue, parser, dispatch and
// pump, wired to the seams its owner supplies. Everything but the port-thread
// calls (portThread()) runs on the user-interface thread.
class Engine final : private PortThread
{
public:
    Engine();
    Engine(const Engine &) = delete;
    Engine &operator=(const Engine &) = delete;

    EngineContext &context() { return m_context; }
    EngineState &state() { return m_context.state; }
    const EngineState &state() const { return m_context.state; }
    RxRing &ring() { return m_context.ring; }
    CommandQueue &queue() { return m_context.queue; }
    DispatchTable &dispatch() { return m_context.dispatch; }
    ResponseParser &parser() { return m_parser; }
    IdlePump &pump() { return m_pump; }
    // The one interface the features get.
    FeatureLink &features() { return m_features; }
    PortInbox &inbox() { return m_inbox; }

    // Nothing restores the seam's null object.
    void setPortWriter(PortWriter *port) { m_context.setPort(port); }
    void setLineControl(LineControl *line) { m_context.setLineControl(line); }
    void setMonitor(MonitorSink *monitor) { m_context.setMonitor(monitor); }
    void setStatus(StatusSink *status) { m_context.setStatus(status); }
    void setAlerts(AlertSink *alerts) { m_context.setAlerts(alerts); }
    void setTopBar(TopBarSink *topBar) { m_context.setTopBar(topBar); }
    void setClock(Clock *clock)
    {
        m_context.setClock(clock);
        m_frames.setClock(*m_context.clock);
    }
    void setWakeHook(std::function<void()> wake) { m_context.wake = std::move(wake); }
    void setResumeHook(std::function<void()> resume) { m_context.resume = std::move(resume); }

    void CommandOut(std::initializer_list<QByteArray> commands) { m_context.CommandOut(commands); }
    void ClearRingBuf() { m_context.ClearRingBuf(); }
    // The clock of the engine's waits, which the terminal's own paced
    // sequences share.
    Clock &clock() { return *m_context.clock; }
    // The display's frames on that clock, which the pump's intake of unasked
    // traffic and the window's displays share.
    FrameBeat &frames() { return m_frames; }

    // What the port's thread may call: the receive and transmit-empty events
    // and posting to this thread.
    PortThread &portThread() { return *this; }

    // One idle pass: the port's pending events first, then the pump.
    void pumpPass();
    // What the ring's consumer does after taking characters (pumpPass does
    // it): wakes a port that waits for room, once half the ring is free or
    // all of it.
    void offerRoom();
    bool isIdle() const { return m_context.state.IdleDone; }
    // Nothing is queued, awaited or held back: characters that arrive now
    // are traffic nobody asked for, and change nothing that is to be sent.
    bool isAtRest() const;
    // While on, characters arriving at rest do not wake the pump: its owner
    // promises to look at the ring soon (a display frame) by calling
    // endArrivalBatch(). A ring half full wakes it all the same.
    void startArrivalBatch() { m_batchingArrivals.store(true, std::memory_order_relaxed); }
    // Ends the promise; true when characters arrived meanwhile and wait.
    bool endArrivalBatch();
    // The pump's wait runs: passes do nothing until it ends and wakes the
    // pump.
    bool isPaused() const { return m_context.pumpWait.isActive(); }
    // The pump's wait runs, or what it held back is still to be done.
    bool isWaiting() const { return m_context.pumpWait.isPending(); }

    // The resets that start-up, opening and closing the port share: nothing
    // queued, nothing half-parsed, no wait, ready to send, command mode.
    void resetLink();
    // Asks the pump to capture the next channel and equipment ID reports;
    // the equipment ID of an earlier opening is forgotten at once.
    void requestRestart()
    {
        m_context.state.restartRequested = true;
        m_context.state.InitialEquipmentId.reset();
    }

private:
    // PortThread. The characters' echo follows through the inbox.
    qsizetype receive(QByteArrayView chars) override;
    int freeSpace() const override { return m_context.ring.freeSpace(); }
    void setRoomWake(Task wake) override;
    bool waitForRoom() override;
    void transmitEmpty() override;
    void postToUi(Task task) override;

    void echoReceived(const QByteArray &chars);
    void wake();
    void wakeForArrival();

    EngineContext m_context;
    ResponseParser m_parser{m_context};
    IdlePump m_pump{m_context, m_parser};
    PortInbox m_inbox;
    FeatureLink m_features{m_context};
    FrameBeat m_frames{*m_context.clock};
    std::atomic<bool> m_roomWanted{false};
    std::atomic<bool> m_batchingArrivals{false};
    std::mutex m_roomMutex;
    Task m_roomWake;
};

} // namespace zmt::engine
