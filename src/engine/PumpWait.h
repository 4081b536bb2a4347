#pragma once

#include "engine/Clock.h"

namespace zmt::engine {

// A wait of the pump (the pause before a write, the pause after "RI", the
// restart announcement's): a state, not a loop. Until its time has passed
// the pump neither parses nor sends, and what arrives meanwhile stays in the
// ring; the first pass after it does what was to follow the wait, then goes
// on as usual.
class PumpWait
{
public:
    using Task = Clock::Task;

    // `ended` tells the pump that it may run again. One wait at a time.
    void start(Clock &clock, int milliseconds, Task then, Task ended);
    // The time has not passed yet.
    bool isActive() const { return m_end.isPending(); }
    // Active, or over with what follows it not yet done.
    bool isPending() const { return isActive() || m_then; }
    // What is to follow, once the time has passed; nothing before.
    Task takeContinuation();
    // Forgets the wait and what was to follow it.
    void cancel();

private:
    Deferral m_end;
    Task m_then;
};

} // namespace zmt::engine
