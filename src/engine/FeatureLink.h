#pragma once

#include "engine/Clock.h"
#include "engine/DispatchTable.h"
#include "engine/EngineState.h"

#include <QByteArray>
#include <QString>
#include <initializer_list>

namespace zmt::engine {

class EngineContext;

// What a feature of the terminal (console lines, port I/O test, issue rate,
// send time calculator, frequency scan, time sampling) may do with the
// engine: queue commands, listen to responses, read the shared state and
// change it through the operations named here, and talk to the user through
// the console and the alerts. It never sees the ring, the parser or the pump.
// User-interface thread only.
class FeatureLink
{
public:
    using Handler = DispatchTable::Handler;

    explicit FeatureLink(EngineContext &context) : m_context(context) {}
    FeatureLink(const FeatureLink &) = delete;
    FeatureLink &operator=(const FeatureLink &) = delete;

    // Replaces the queue with `commands`, written in the order given.
    void CommandOut(std::initializer_list<QByteArray> commands);
    // The send action of a command input line: in command mode the command
    // is outstanding and may go at once; in a data mode the text is only
    // queued, as data.
    void sendConsoleCommand(const QByteArray &text);
    // Bytes straight to the port, past the queue (the characters typed in
    // the second data mode); false when the port refused them.
    bool writeDirect(QByteArrayView bytes);

    // The handler runs for every response of the type until the subscription
    // goes; an observer runs after all handlers of the type.
    [[nodiscard]] Subscription subscribe(int type, Handler handler);
    [[nodiscard]] Subscription observe(int type, Handler handler);

    const EngineState &state() const;
    void setReadyToSend();
    // Frees the pump to send although the port has not reported its transmit
    // buffer empty (a measurement's stop).
    void setTxDone();
    void setMeasureState(MeasureState measureState);
    void setAirMonitorActive(bool active);
    void setConsoleSubTab(ConsoleSubTab tab);
    void setRssiChannel(quint8 channel);
    void setActiveChannel(int channel);

    // Text into the console as it stands.
    void monitorWrite(const QString &text);
    // One of the terminal's own messages: ">" + text + CR LF.
    void writeMessage(const QString &text);
    // Characters the user typed straight to the port, echoed as data-mode
    // traffic is.
    void echoTyped(QByteArrayView chars);
    void setStatusPanel(int panel, const QString &text);
    void beep();
    // A warning beep and a message the user must acknowledge.
    void warn(const QString &message);
    // The clock the engine waits on at this moment.
    Clock &clock();

private:
    EngineContext &m_context;
};

} // namespace zmt::engine
