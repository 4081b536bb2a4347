/*
 * Keeps a list of registered ports, merges it with the ports Qt finds on the machine, and makes
 * the device for a chosen name. Names are the only key, compared exactly, in the list as in
 * create().
 */
#include "transport/PortCatalog.h"

#include "transport/SerialPortDevice.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace zmt::transport {

void PortCatalog::registerPort(const QString &name, const QString &description, Factory factory)
{
    unregisterPort(name);
    m_entries.append({name, description, std::move(factory)});
}

void PortCatalog::unregisterPort(const QString &name)
{
    m_entries.removeIf([&name](const Entry &entry) { return entry.name == name; });
}

QList<PortInfo> PortCatalog::ports() const
{
    QList<PortInfo> list;
    for (const Entry &entry : m_entries)
        list.append({entry.name, entry.description, QString(), true});
    const QList<QSerialPortInfo> present = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : present) {
        const QString name = port.systemLocation();
        // A registered entry hides a real port of the same full path: one named /dev/ttyS0 does,
        // one named ttyS0 does not.
        const bool shadowed =
            std::any_of(m_entries.cbegin(), m_entries.cend(),
                        [&name](const Entry &entry) { return entry.name == name; });
        if (!shadowed)
            list.append({name, port.description(), port.manufacturer(), false});
    }
    return list;
}

std::unique_ptr<PortDevice> PortCatalog::create(const QString &name) const
{
    for (const Entry &entry : m_entries) {
        if (entry.name == name)
            return entry.factory();
    }
    // An unknown name is not refused here; a wrong one shows up when the device is opened.
    return std::make_unique<SerialPortDevice>();
}

} // namespace zmt::transport
