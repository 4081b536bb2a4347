#pragma once

#include "engine/EngineContext.h"
#include "engine/ResponseParser.h"

namespace zmt::engine {

// One idle pass moves the engine forward by at most one character and at
// most one command: parse (or, in a data mode, discard) one waiting
// character (or, where nothing is echoed, decode a value whose characters
// are all in), send the next queued command once the last one was answered,
// and apply the start-up bookkeeping the handlers asked for. While the
// pump's wait runs a pass does nothing; the first one after it begins with
// what the wait held back (the write it paced, the restart's query).
class IdlePump
{
public:
    IdlePump(EngineContext &context, ResponseParser &parser);

    void pass();
    // True while a pass runs. A modal message box raised inside a pass (a
    // failed write's) runs the event loop, and nothing may start another
    // pass then.
    bool isRunning() const { return m_running; }

private:
    void countIdle(bool ringEmpty);
    void sendNext();
    void write(const QByteArray &line);
    void applyStartupBookkeeping();
    void reportLostCharacters();

    EngineContext &m_context;
    ResponseParser &m_parser;
    bool m_running = false;
};

} // namespace zmt::engine
