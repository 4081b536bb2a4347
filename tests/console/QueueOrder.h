#pragma once

#include "EngineFakes.h"

#include <QByteArrayList>

namespace zmt::testing {

// What waits in the command queue, in the order the pump will write it.
inline QByteArrayList wireOrder(EngineRig &rig)
{
    QByteArrayList commands;
    const engine::CommandQueue &queue = rig.engine.queue();
    for (int slot = queue.count(); slot >= 1; --slot)
        commands.append(queue.slot(slot));
    return commands;
}

} // namespace zmt::testing
