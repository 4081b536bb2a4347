#pragma once

#include "engine/Seams.h"

namespace zmt::engine {

// Waits the given time on a precise timer inside a local event loop, so the
// application keeps handling its events meanwhile and a 5 ms pause really
// lasts about 5 ms (sleeping in fixed slices would stretch it to the slice).
class EventLoopWaiter final : public Waiter
{
public:
    bool WaitTime(int milliseconds) override;
};

} // namespace zmt::engine
