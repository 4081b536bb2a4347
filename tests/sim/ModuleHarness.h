#pragma once

#include "sim/VirtualModule.h"

#include <QByteArray>
#include <QObject>
#include <memory>

// A virtual module with everything it sent collected in order.
class ModuleHarness
{
    Q_DISABLE_COPY_MOVE(ModuleHarness)

public:
    explicit ModuleHarness(const zmt::sim::VirtualModuleConfig &config = {})
        : module(std::make_unique<zmt::sim::VirtualModule>(config))
    {
        QObject::connect(module.get(), &zmt::sim::VirtualModule::transmit, module.get(),
                         [this](const QByteArray &bytes) { output += bytes; });
    }

    // Sends bytes and returns what came out since the last call.
    QByteArray exchange(const QByteArray &bytes)
    {
        module->receive(bytes);
        return take();
    }

    QByteArray take()
    {
        QByteArray taken;
        taken.swap(output);
        return taken;
    }

    std::unique_ptr<zmt::sim::VirtualModule> module;
    QByteArray output;
};

inline zmt::sim::VirtualModuleConfig manualConfig()
{
    zmt::sim::VirtualModuleConfig config;
    config.manualClock = true;
    return config;
}
