#pragma once

#include "transport/PortDevice.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace zmt::transport {

struct PortInfo
{
    // What the user picks and the settings file stores: the device's path
    // for a real port.
    QString name;
    QString description;
    QString manufacturer;
    bool registered = false;
};

// The ports the user may pick: those present on the machine and the entries
// registered beside them (an in-process virtual module, a test's device).
class PortCatalog
{
public:
    using Factory = std::function<std::unique_ptr<PortDevice>()>;

    // An entry of the same name is replaced.
    void registerPort(const QString &name, const QString &description, Factory factory);
    void unregisterPort(const QString &name);

    // Registered entries first, then the machine's ports in the system's order.
    QList<PortInfo> ports() const;
    // The device for a name: its registered entry's, else a real serial port.
    // The device has no parent, so it can be moved to the port's thread.
    std::unique_ptr<PortDevice> create(const QString &name) const;

private:
    struct Entry
    {
        QString name;
        QString description;
        Factory factory;
    };

    QList<Entry> m_entries;
};

} // namespace zmt::transport
