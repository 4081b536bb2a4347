#include "engine/IdlePump.h"

namespace zmt::engine {
namespace {

// The pause between taking a command and writing it.
constexpr int kWritePacingMs = 5;

} // namespace

IdlePump::IdlePump(EngineContext &context, ResponseParser &parser)
    : m_context(context), m_parser(parser)
{}

void IdlePump::pass()
{
    if (m_running || m_context.pumpWait.isActive())
        return;
    m_running = true;
    if (const Clock::Task resume = m_context.pumpWait.takeContinuation())
        resume();
    EngineState &state = m_context.state;
    const bool ringEmpty = m_context.ring.isEmpty();
    countIdle(ringEmpty);
    if (!ringEmpty) {
        if (state.isDataMode())
            m_context.ring.pop();
        else
            m_parser.step();
    } else if (m_parser.holdsWholeValue() && !state.echoesReceived()) {
        // Where nothing echoes the received characters, a value is taken as
        // its last character comes, not with the line end behind it: on a
        // line at 19200 bit/s a scan's next pause starts half a millisecond
        // sooner. Where the echo shows, the line end's echo must come
        // before anything the handler writes.
        m_parser.step();
    } else if (m_context.ring.hasLost()) {
        reportLostCharacters();
    }
    if (state.isDataMode())
        state.ReadyToSend = true;
    sendNext();
    applyStartupBookkeeping();
    m_running = false;
}

void IdlePump::countIdle(bool ringEmpty)
{
    EngineState &state = m_context.state;
    if (ringEmpty) {
        if (++state.IdleCount > state.CPUpower) {
            state.IdleDone = true;
            state.IdleCount = 0;
        }
    } else {
        state.IdleDone = false;
        state.IdleCount = 0;
    }
}

void IdlePump::sendNext()
{
    EngineState &state = m_context.state;
    if (m_context.pumpWait.isPending() || !state.ReadyToSend || !state.TxDone ||
        m_context.queue.count() <= 0)
        return;
    state.ReadyToSend = false;
    state.TxDone = false;
    // Taken off the queue before the pause: the window's events run during
    // it, and a command queued there (a page change's) must stay queued
    // rather than be counted off by this write.
    QByteArray line = m_context.queue.next() + QByteArrayLiteral("\r\n");
    m_context.queue.dropNext();
    if (state.measureState == MeasureState::Console)
        m_context.monitor->echoSent(line);
    m_context.WaitTime(kWritePacingMs, [this, line = std::move(line)] { write(line); });
}

void IdlePump::write(const QByteArray &line)
{
    if (!m_context.port->writeLine(line))
        m_context.alerts->warn(
            QStringLiteral("Error occurred while receiving. Please push the restart button."));
}

void IdlePump::applyStartupBookkeeping()
{
    EngineState &state = m_context.state;
    if (state.restartRequested) {
        state.restartRequested = false;
        state.startupPhase = StartupPhase::AwaitChannel;
    }
    if (state.channelCaptured) {
        state.channelCaptured = false;
        state.ActiveChannel = state.InitialChannel;
        state.startupPhase = StartupPhase::AwaitEquipmentId;
    }
    if (state.stagedEquipmentId) {
        state.InitialEquipmentId = *state.stagedEquipmentId;
        state.stagedEquipmentId.reset();
        state.startupPhase = StartupPhase::Done;
    }
}

// Reported once the burst is over, so one overflow gives one line with its
// whole loss rather than a line per refused character.
void IdlePump::reportLostCharacters()
{
    const quint64 lost = m_context.ring.takeLost();
    m_context.writeMessage(QStringLiteral("Receive buffer overflow: ") + QString::number(lost) +
                           QStringLiteral(" characters lost."));
}

} // namespace zmt::engine
