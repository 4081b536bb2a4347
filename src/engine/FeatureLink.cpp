/*
 * Carries the features' requests to the engine context, where the state, queue, dispatch table and
 * seams live. It keeps nothing but the reference, so a seam exchanged in the context takes effect
 * with the next call. Only queueing a command and the two setters that free the pump to send also
 * wake it.
 */
#include "engine/FeatureLink.h"

#include "engine/EngineContext.h"

namespace zmt::engine {

void FeatureLink::CommandOut(std::initializer_list<QByteArray> commands)
{
    m_context.CommandOut(commands);
}

void FeatureLink::sendConsoleCommand(const QByteArray &text)
{
    EngineState &state = m_context.state;
    // The flags are set before CommandOut(), which calls the wake hook, so that a pass started
    // from there already finds them. AwaitingResponse is also what lets onCommMode() accept an
    // "MD" answer. In a data mode both flags stay as they are.
    if (!state.isDataMode()) {
        state.AwaitingResponse = true;
        state.ReadyToSend = true;
    }
    m_context.CommandOut({text});
}

bool FeatureLink::writeDirect(QByteArrayView bytes)
{
    return m_context.port->writeLine(bytes);
}

Subscription FeatureLink::subscribe(int type, Handler handler)
{
    return m_context.dispatch.subscribe(type, std::move(handler));
}

Subscription FeatureLink::observe(int type, Handler handler)
{
    return m_context.dispatch.observe(type, std::move(handler));
}

const EngineState &FeatureLink::state() const
{
    return m_context.state;
}

void FeatureLink::setReadyToSend()
{
    // The flag comes before the wake, so the pass it causes sees it. The hook may be unset, and
    // calling an empty std::function throws.
    m_context.state.ReadyToSend = true;
    if (m_context.wake)
        m_context.wake();
}

void FeatureLink::setTxDone()
{
    m_context.state.TxDone = true;
    if (m_context.wake)
        m_context.wake();
}

void FeatureLink::setMeasureState(MeasureState measureState)
{
    // In command mode this also decides whether received characters are echoed: only Console shows
    // them.
    m_context.state.measureState = measureState;
}

void FeatureLink::setAirMonitorActive(bool active)
{
    m_context.state.airMonitorActive = active;
}

void FeatureLink::setConsoleSubTab(ConsoleSubTab tab)
{
    m_context.state.consoleSubTab = tab;
}

void FeatureLink::setRssiChannel(quint8 channel)
{
    m_context.state.RssiChannel = channel;
}

void FeatureLink::setActiveChannel(int channel)
{
    m_context.state.ActiveChannel = channel;
}

void FeatureLink::monitorWrite(const QString &text)
{
    m_context.monitor->write(text);
}

void FeatureLink::writeMessage(const QString &text)
{
    m_context.writeMessage(text);
}

void FeatureLink::echoTyped(QByteArrayView chars)
{
    m_context.monitor->echoReceived(chars, true);
}

void FeatureLink::setStatusPanel(int panel, const QString &text)
{
    m_context.status->setPanel(panel, text);
}

void FeatureLink::beep()
{
    m_context.alerts->beep();
}

void FeatureLink::warn(const QString &message)
{
    m_context.alerts->warn(message);
}

Clock &FeatureLink::clock()
{
    // The reference stays with the present clock, so ask again after the clock was exchanged.
    return *m_context.clock;
}

} // namespace zmt::engine
