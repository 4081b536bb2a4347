#include "cli/ToolSession.h"

#include "core/Terminal.h"
#include "core/VirtualPortDevice.h"
#include "transport/SerialLink.h"

#include <optional>

namespace zmt::cli {

namespace {

// The opening ends by itself, within its pauses; this only bounds a fault.
constexpr int kOpeningLimitMs = 10000;

} // namespace

// The pump's wait belongs to the last answer: it is not settled before the
// wait is over.
bool settled(core::Terminal &terminal)
{
    const engine::EngineState &state = terminal.state();
    return terminal.engine().queue().count() == 0 && state.ReadyToSend && !state.AwaitingResponse &&
           !terminal.engine().isWaiting();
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
    std::optional<core::Terminal::OpenResult> result;
    const QMetaObject::Connection ended =
        QObject::connect(&terminal, &core::Terminal::openingEnded,
                         [&result](core::Terminal::OpenResult r) { result = r; });
    terminal.openPort(parameters);
    waitFor([&result] { return result.has_value(); }, kOpeningLimitMs);
    QObject::disconnect(ended);
    return result == core::Terminal::OpenResult::Opened;
}

} // namespace zmt::cli
