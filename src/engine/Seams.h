#pragma once

#include "engine/PortSide.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The narrow interfaces through which the engine reaches the outside world.
// The window, the command-line tool and the tests each supply their own; the
// null objects at the end stand in for whatever a user of the engine does not
// need.

namespace zmt::engine {

class MonitorSink
{
public:
    virtual ~MonitorSink() = default;
    // Received characters, in the form of the mode they arrived in.
    virtual void echoReceived(QByteArrayView chars, bool dataMode) = 0;
    // A command line just before it goes on the wire, CR LF included.
    virtual void echoSent(QByteArrayView line) = 0;
    // Inserts text into the console as it stands (the terminal's own messages
    // start with ">" and end with CR LF).
    virtual void write(const QString &text) = 0;
};

class StatusSink
{
public:
    virtual ~StatusSink() = default;
    virtual void setPanel(int panel, const QString &text) = 0;
};

class AlertSink
{
public:
    virtual ~AlertSink() = default;
    virtual void beep() = 0;
    // A warning beep and a message the user must acknowledge.
    virtual void warn(const QString &message) = 0;
};

// What the engine's own handlers show in the top bar of the window.
class TopBarSink
{
public:
    virtual ~TopBarSink() = default;
    virtual void showChannel(int channel) = 0;
    virtual void showModemMode(int mode) = 0;
    virtual void commModeChanged(int mode) = 0;
};

class NullMonitorSink final : public MonitorSink
{
public:
    void echoReceived(QByteArrayView, bool) override {}
    void echoSent(QByteArrayView) override {}
    void write(const QString &) override {}
};

class NullStatusSink final : public StatusSink
{
public:
    void setPanel(int, const QString &) override {}
};

class NullAlertSink final : public AlertSink
{
public:
    void beep() override {}
    void warn(const QString &) override {}
};

class NullTopBarSink final : public TopBarSink
{
public:
    void showChannel(int) override {}
    void showModemMode(int) override {}
    void commModeChanged(int) override {}
};

} // namespace zmt::engine
