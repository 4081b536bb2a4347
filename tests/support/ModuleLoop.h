#pragma once

#include "EngineFakes.h"
#include "sim/VirtualModule.h"

#include <QByteArray>
#include <QList>
#include <utility>

namespace zmt::testing {

// An engine on the virtual module, answering at once and without a port
// thread: what the module sends comes back after the pump pass that wrote
// the command, as a port delivers it, and the transmit buffer empties at
// the next step. The pauses before each write take no time.
struct ModuleLoop
{
    struct Port final : engine::PortWriter, engine::LineControl
    {
        sim::VirtualModule *module = nullptr;
        QList<QByteArray> lines;
        bool written = false;

        bool writeLine(QByteArrayView line) override
        {
            lines.append(line.toByteArray());
            written = true;
            module->receive(line);
            return true;
        }
        void clearBuffers() override {}
        void setDtr(bool on) override { module->setDtr(on); }
    };

    explicit ModuleLoop(const sim::VirtualModuleConfig &config = {}) : module(config)
    {
        port.module = &module;
        rig.engine.setPortWriter(&port);
        rig.engine.setLineControl(&port);
        QObject::connect(&module, &sim::VirtualModule::transmit, &module,
                         [this](const QByteArray &bytes) { pending += bytes; });
    }

    engine::Engine &engine() { return rig.engine; }
    engine::EngineState &state() { return rig.engine.state(); }

    // One step of the line and the pump; false when nothing is left to do.
    bool step()
    {
        if (std::exchange(port.written, false))
            engine().portThread().transmitEmpty();
        if (!pending.isEmpty()) {
            const qsizetype taken = engine().portThread().receive(pending);
            pending.remove(0, taken);
        }
        rig.clock.endWaits();
        const engine::EngineState &s = state();
        const bool canSend =
            (s.ReadyToSend && s.TxDone && engine().queue().count() > 0) || engine().isWaiting();
        if (engine().ring().isEmpty() && !canSend && pending.isEmpty()) {
            engine().inbox().drain();
            return false;
        }
        engine().pumpPass();
        return true;
    }
    // Runs until nothing is left to do or `done` holds; false when neither
    // came within the step budget.
    template <typename Done> bool runUntil(Done done, int budget = 5'000'000)
    {
        for (int i = 0; i < budget; ++i) {
            if (done() || !step())
                return true;
        }
        return false;
    }
    bool run()
    {
        return runUntil([] { return false; });
    }

    EngineRig rig;
    sim::VirtualModule module;
    Port port;
    QByteArray pending;
};

} // namespace zmt::testing
