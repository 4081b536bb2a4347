#include "shell/BuiltInLanAdapter.h"

#include "core/CHPlan.h"
#include "core/VirtualPortDevice.h"
#include "sim/VirtualModule.h"

namespace zmt::shell {

BuiltInLanAdapter::BuiltInLanAdapter(const core::CHPlan &plan) : m_plan(plan) {}

// The device moves to the port's thread after this; the pin reaches its
// module there, queued behind what the module is doing.
void BuiltInLanAdapter::attach(core::VirtualPortDevice &device)
{
    if (m_plan.CurrentModel().linkKind != core::LinkKind::TcpIp)
        return;
    device.takeDtrFromAdapter(m_adapter.value(sim::VirtualLanAdapter::PinStates) &
                              sim::VirtualLanAdapter::kDtrPin);
    m_module = &device.module();
    QObject::connect(&m_adapter, &sim::VirtualLanAdapter::dtrChanged, m_module.data(),
                     &sim::VirtualModule::setDtr);
}

} // namespace zmt::shell
