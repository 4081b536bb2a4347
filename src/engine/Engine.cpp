#include "engine/Engine.h"

#include "engine/EngineHandlers.h"

#include <algorithm>

namespace zmt::engine {

Engine::Engine()
{
    registerEngineHandlers(m_context);
}

qsizetype Engine::receive(QByteArrayView chars)
{
    const qsizetype taken = std::min<qsizetype>(chars.size(), m_context.ring.freeSpace());
    if (taken <= 0)
        return 0;
    const QByteArray accepted(chars.data(), taken);
    // The echo is queued before the characters reach the ring, so the pump
    // can never parse a character whose echo is not yet waiting ahead of it.
    m_inbox.post([this, accepted] { echoReceived(accepted); });
    m_context.ring.push(accepted.constData(), static_cast<int>(taken));
    m_context.state.IdleDone = false;
    wakeForArrival();
    return taken;
}

void Engine::transmitEmpty()
{
    m_context.state.TxDone = true;
    wake();
}

void Engine::postToUi(Task task)
{
    m_inbox.post(std::move(task));
    wake();
}

void Engine::echoReceived(const QByteArray &chars)
{
    const EngineState &state = m_context.state;
    if (state.echoesReceived())
        m_context.monitor->echoReceived(chars, state.isDataMode());
}

void Engine::pumpPass()
{
    m_inbox.drain();
    m_pump.pass();
    offerRoom();
}

void Engine::setRoomWake(Task wake)
{
    std::lock_guard lock(m_roomMutex);
    m_roomWake = std::move(wake);
}

// The port asks, then looks at the ring again; the consumer empties the
// ring, then looks at the request. With a fence between each one's write and
// read, at least one of them sees the other's: the port finds room, or the
// consumer finds the request, and the port never waits for a wake that does
// not come.
bool Engine::waitForRoom()
{
    m_roomWanted.store(true, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return m_context.ring.freeSpace() <= 0;
}

void Engine::offerRoom()
{
    const bool empty = m_context.ring.isEmpty();
    if (empty)
        std::atomic_thread_fence(std::memory_order_seq_cst);
    if (!m_roomWanted.load(std::memory_order_relaxed))
        return;
    if (!empty && m_context.ring.freeSpace() < RxRing::kCells / 2)
        return;
    if (!m_roomWanted.exchange(false))
        return;
    std::lock_guard lock(m_roomMutex);
    if (m_roomWake)
        m_roomWake();
}

bool Engine::isAtRest() const
{
    const EngineState &state = m_context.state;
    return state.ReadyToSend && state.TxDone && m_context.queue.count() <= 0 &&
           !m_context.pumpWait.isPending();
}

// The same handshake as the room's: the port stores, then looks at the
// promise; the owner ends the promise, then looks at the ring. One of them
// sees the other's write, so no character waits for a look that never
// comes.
bool Engine::endArrivalBatch()
{
    m_batchingArrivals.store(false, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return !m_context.ring.isEmpty() || m_inbox.hasPending();
}

void Engine::wakeForArrival()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (m_batchingArrivals.load(std::memory_order_relaxed) &&
        m_context.ring.count() < RxRing::kCells / 2)
        return;
    wake();
}

void Engine::resetLink()
{
    EngineState &state = m_context.state;
    state.TxDone = true;
    state.ReadyToSend = true;
    state.commMode = CommMode::Command;
    m_context.queue.clear();
    // A write paced for the link that was reset never goes out.
    m_context.pumpWait.cancel();
    m_context.ClearRingBuf();
    m_parser.reset();
}

void Engine::wake()
{
    if (m_context.wake)
        m_context.wake();
}

} // namespace zmt::engine
