#pragma once

#include "core/TerminalSettings.h"
#include "sim/VirtualModuleConfig.h"
#include "transport/PortDevice.h"

#include <QByteArray>
#include <functional>

namespace zmt::sim {
class VirtualModule;
}
namespace zmt::transport {
class PortCatalog;
}

namespace zmt::core {

// The virtual module behind the serial link's port interface, so the window
// opens it like any port. Like every port device it lives on the port's
// thread, and so does the module inside it.
class VirtualPortDevice final : public transport::PortDevice
{
    Q_OBJECT
public:
    static constexpr const char *kPortName = "VIRTUAL";

    explicit VirtualPortDevice(const sim::VirtualModuleConfig &config, QObject *parent = nullptr);
    ~VirtualPortDevice() override;

    transport::PortOpenResult open(const transport::PortParameters &parameters) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    bool write(QByteArrayView bytes) override;
    qint64 bytesToWrite() const override { return 0; }
    qint64 bytesAvailable() const override { return m_received.size(); }
    QByteArray read(qint64 maxSize) override;
    void clear(transport::PortBuffers buffers) override;
    std::optional<bool> dsr() const override;
    std::optional<bool> cts() const override;
    void setDtr(bool on) override;

    sim::VirtualModule &module() { return *m_module; }

    // Behind a LAN adapter the module's DTR is wired to the adapter's pin,
    // which stands at `pin` now: the serial line's DTR no longer reaches it.
    // Before the device moves to the port's thread.
    void takeDtrFromAdapter(bool pin);

private:
    void onTransmit(const QByteArray &bytes);
    void setModuleDtrFromLine(bool on);

    sim::VirtualModule *m_module;
    QByteArray m_received;
    bool m_open = false;
    bool m_dtrFromLine = true;
};

// Each device as it is made, before it moves to the port's thread.
using VirtualDeviceHook = std::function<void(VirtualPortDevice &device)>;

// Offers the virtual module in the port list, beside the real ports.
void registerVirtualModule(transport::PortCatalog &catalog, const VirtualModuleSettings &settings,
                           VirtualDeviceHook hook = {});

} // namespace zmt::core
