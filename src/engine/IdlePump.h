#pragma once

#include "engine/EngineContext.h"
#include "engine/ResponseParser.h"

namespace zmt::engine {

// One idle pass moves the engine forward by at most one character and at
// most one command: parse (or, in a data mode, discard) one waiting
// character, send the next queued command once the last one was answered,
// and apply the start-up bookkeeping the handlers asked for.
class IdlePump
{
public:
    IdlePump(EngineContext &context, ResponseParser &parser);

    void pass();
    // True while a pass runs: a wait inside a pass processes events, and
    // nothing may start another pass then.
    bool isRunning() const { return m_running; }

private:
    void countIdle(bool ringEmpty);
    void sendNext();
    void applyStartupBookkeeping();
    void reportLostCharacters();

    EngineContext &m_context;
    ResponseParser &m_parser;
    bool m_running = false;
};

} // namespace zmt::engine
