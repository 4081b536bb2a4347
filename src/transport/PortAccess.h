#pragma once

#include "transport/PortDevice.h"

#include <QSerialPort>
#include <QString>

// What the system lets the terminal do with a port, and the terminal's own
// monitor lines that tell the user about it (each starts with ">" and ends
// with CR LF).

namespace zmt::transport {

// The device file a port name stands for.
QString systemLocation(const QString &portName);

// The group that owns the device file; empty when unknown.
QString deviceGroup(const QString &location);

// Why the port could not be opened, from the port's error and, where the
// system tells, from the caller's access to the device file.
PortOpenResult classifyOpenFailure(const QString &location, QSerialPort::SerialPortError error,
                                   const QString &errorText);

QString openFailureText(const QString &portName, const PortOpenResult &result);
// The same words for a message box, without the monitor line's framing.
QString portGoneReport(const QString &portName, const QString &reason);
QString portGoneText(const QString &portName, const QString &reason);
QString writeTimeoutText(int milliseconds);
// For a port without modem lines, whose DSR check is skipped.
QString noModemLinesNote(const QString &portName);

} // namespace zmt::transport
