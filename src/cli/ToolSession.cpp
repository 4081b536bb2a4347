#include "cli/ToolSession.h"

#include "core/Terminal.h"
#include "core/VirtualPortDevice.h"
#include "transport/SerialLink.h"

namespace zmt::cli {

bool settled(core::Terminal &terminal)
{
    const engine::EngineState &state = terminal.state();
    return terminal.engine().queue().count() == 0 && state.ReadyToSend && !state.AwaitingResponse;
}

bool waitUntilSettled(core::Terminal &terminal, int timeoutMs)
{
    return waitFor([&terminal] { return settled(terminal) || !terminal.isPortOpen(); },
                   timeoutMs) &&
           settled(terminal);
}

bool openToolPort(core::Terminal &terminal, const QString &port,
                  core::VirtualModuleSettings virtualModule)
{
    transport::PortParameters parameters;
    parameters.portName = port;
    if (port == QLatin1String(core::VirtualPortDevice::kPortName)) {
        // Answers at once: nothing here is worth waiting for.
        virtualModule.latencyMs = 0;
        virtualModule.linePacing = false;
        core::registerVirtualModule(terminal.link().catalog(), virtualModule);
    }
    return terminal.openPort(parameters) == core::Terminal::OpenResult::Opened;
}

} // namespace zmt::cli
