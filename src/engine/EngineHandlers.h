#pragma once

#include "engine/EngineContext.h"

namespace zmt::engine {

// Registers the handlers that serve the engine itself and the top bar:
// channel, equipment ID bookkeeping, communication mode, modem mode,
// transmission result and "RI".
void registerEngineHandlers(EngineContext &context);

} // namespace zmt::engine
