/*
 * Puts the simulated module behind the port interface: written bytes go straight into the module,
 * and what it transmits gathers in m_received until read() takes it. The module's signals are
 * connected once, in the constructor, and m_open decides whether they are passed on. Notices of
 * arrived and written bytes are queued on the event loop, so their slots run after write() has
 * returned.
 */
#include "core/VirtualPortDevice.h"

#include "sim/VirtualModule.h"
#include "transport/LineErrors.h"
#include "transport/PortCatalog.h"

namespace zmt::core {
namespace {

// Translated flag by flag, so neither side relies on the other's bit values; several may be set at
// once.
int linkFlags(int moduleFlags)
{
    using sim::VirtualModule;
    int flags = 0;
    if (moduleFlags & int(VirtualModule::LineError::Framing))
        flags |= transport::FramingError;
    if (moduleFlags & int(VirtualModule::LineError::Parity))
        flags |= transport::ParityError;
    if (moduleFlags & int(VirtualModule::LineError::Overrun))
        flags |= transport::OverrunError;
    if (moduleFlags & int(VirtualModule::LineError::Break))
        flags |= transport::BreakCondition;
    return flags;
}

} // namespace

VirtualPortDevice::VirtualPortDevice(const sim::VirtualModuleConfig &config, QObject *parent)
    : PortDevice(parent), m_module(new sim::VirtualModule(config, this))
{
    connect(m_module, &sim::VirtualModule::transmit, this, &VirtualPortDevice::onTransmit);
    connect(m_module, &sim::VirtualModule::dsrChanged, this, [this](bool on) {
        if (m_open)
            emit dsrChanged(on);
    });
    connect(m_module, &sim::VirtualModule::ctsChanged, this, [this](bool on) {
        if (m_open)
            emit ctsChanged(on);
    });
    connect(m_module, &sim::VirtualModule::lineError, this, [this](int flags) {
        if (m_open)
            emit lineError(linkFlags(flags));
    });
    connect(m_module, &sim::VirtualModule::vanished, this, [this] {
        if (!m_open)
            return;
        // Cleared before the signal, so a slot on gone() already finds the port closed. A later
        // close() then returns at once, and bytes received earlier stay readable until the next
        // open().
        m_open = false;
        emit gone(QStringLiteral("The virtual module stopped answering."));
    });
}

VirtualPortDevice::~VirtualPortDevice() = default;

transport::PortOpenResult VirtualPortDevice::open(const transport::PortParameters &)
{
    if (m_module->hasVanished())
        m_module->powerCycle();
    m_received.clear();
    m_open = true;
    // Must follow m_open = true: whatever the module emits from inside this call would otherwise
    // be dropped.
    setModuleDtrFromLine(transport::kDtrOnOpen);
    return {};
}

void VirtualPortDevice::close()
{
    if (!m_open)
        return;
    // Lowered while the port still counts as open, so a line change the module signals from inside
    // this call is passed on; bytes it sends then go with the clear below.
    setModuleDtrFromLine(false);
    m_open = false;
    m_received.clear();
}

bool VirtualPortDevice::write(QByteArrayView bytes)
{
    if (!m_open)
        return false;
    m_module->receive(bytes);
    // Nothing waits in a transmit buffer: the bytes have left at once.
    QMetaObject::invokeMethod(
        this, [this, size = bytes.size()] { emit bytesWritten(size); }, Qt::QueuedConnection);
    return true;
}

QByteArray VirtualPortDevice::read(qint64 maxSize)
{
    // A request beyond the end takes what there is: with 3 bytes waiting, read(10) returns 3.
    const QByteArray chunk = m_received.left(maxSize);
    m_received.remove(0, chunk.size());
    return chunk;
}

void VirtualPortDevice::clear(transport::PortBuffers buffers)
{
    if (int(buffers) & int(transport::PortBuffers::Input))
        m_received.clear();
}

std::optional<bool> VirtualPortDevice::dsr() const
{
    return m_module->dsr();
}

std::optional<bool> VirtualPortDevice::cts() const
{
    return m_module->cts();
}

void VirtualPortDevice::setDtr(bool on)
{
    setModuleDtrFromLine(on);
}

void VirtualPortDevice::takeDtrFromAdapter(bool pin)
{
    // From here on open(), close() and setDtr() leave the module's DTR alone; nothing sets the
    // flag back.
    m_dtrFromLine = false;
    m_module->setDtr(pin);
}

void VirtualPortDevice::setModuleDtrFromLine(bool on)
{
    if (m_dtrFromLine)
        m_module->setDtr(on);
}

void VirtualPortDevice::onTransmit(const QByteArray &bytes)
{
    if (!m_open)
        return;
    // Only the step from empty to filled is announced: 4 bytes and then 3 more before a read give
    // one readyRead with 7 waiting. A reader that leaves bytes behind hears nothing of later ones,
    // so it must read until empty.
    const bool announce = m_received.isEmpty();
    m_received += bytes;
    // Announced from the event loop, as a real port does: the module may
    // answer from inside write(), and the reader must not run inside it.
    if (announce)
        QMetaObject::invokeMethod(this, &VirtualPortDevice::readyRead, Qt::QueuedConnection);
}

void registerVirtualModule(transport::PortCatalog &catalog, const VirtualModuleSettings &settings,
                           VirtualDeviceHook hook)
{
    sim::VirtualModuleConfig config;
    config.seed = settings.seed;
    config.answerLatencyMs = settings.latencyMs;
    config.linePacing = settings.linePacing;
    config.lossRate = settings.lossRate;
    catalog.registerPort(QString::fromLatin1(VirtualPortDevice::kPortName),
                         QStringLiteral("Virtual ZMT module (built in, no hardware needed)"),
                         [config, hook = std::move(hook)] {
                             // Each call builds a new device and module from the same captured
                             // settings, seed included.
                             auto device = std::make_unique<VirtualPortDevice>(config);
                             if (hook)
                                 hook(*device);
                             return device;
                         });
}

} // namespace zmt::core
