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
    wake();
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
    if (state.isDataMode())
        m_context.monitor->echoReceived(chars, true);
    else if (state.measureState == MeasureState::Console)
        m_context.monitor->echoReceived(chars, false);
}

void Engine::pumpPass()
{
    m_inbox.drain();
    m_pump.pass();
}

void Engine::resetLink()
{
    EngineState &state = m_context.state;
    state.TxDone = true;
    state.ReadyToSend = true;
    state.commMode = CommMode::Command;
    m_context.queue.clear();
    m_context.ClearRingBuf();
    m_parser.reset();
}

void Engine::wake()
{
    if (m_context.wake)
        m_context.wake();
}

} // namespace zmt::engine
