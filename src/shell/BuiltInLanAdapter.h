#pragma once

#include "sim/VirtualLanAdapter.h"

#include <QPointer>

namespace zmt::core {
class CHPlan;
class VirtualPortDevice;
} // namespace zmt::core
namespace zmt::sim {
class VirtualModule;
}

namespace zmt::shell {

// A virtual LAN adapter in front of the built-in virtual module, for a build
// with LAN variants: a LAN model can then be tried without hardware, with
// the address 127.0.0.1 in the address dialog. While a LAN model's port is
// the VIRTUAL one, the module's DTR follows the adapter's pin, not the
// serial line. It serves the loopback address only.
class BuiltInLanAdapter
{
public:
    explicit BuiltInLanAdapter(const core::CHPlan &plan);

    sim::VirtualLanAdapter &adapter() { return m_adapter; }
    // For each virtual port device as it is made.
    void attach(core::VirtualPortDevice &device);
    // The module the adapter drives; it lives on the port's thread.
    QPointer<sim::VirtualModule> module() const { return m_module; }

private:
    const core::CHPlan &m_plan;
    sim::VirtualLanAdapter m_adapter{nullptr};
    QPointer<sim::VirtualModule> m_module;
};

} // namespace zmt::shell
