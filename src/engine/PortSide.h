#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <functional>

// What a port and the engine may ask of each other. A port lives on a thread
// of its own: PortThread holds the only calls it may make from there. The
// user-interface thread writes through PortWriter and drives the module's
// mode line through LineControl.

namespace zmt::engine {

// Thread-safe: called from the port's own thread while the user-interface
// thread runs the pump.
class PortThread
{
public:
    using Task = std::function<void()>;

    virtual ~PortThread() = default;
    // Stores as many of the characters as the receive ring has room for and
    // returns how many it took; the port keeps the rest and offers them again.
    virtual qsizetype receive(QByteArrayView chars) = 0;
    virtual int freeSpace() const = 0;
    // For a port that stops for want of room: `wake` runs, on the
    // user-interface thread, once the ring has room again after
    // waitForRoom(). An empty task stops it.
    virtual void setRoomWake(Task wake) = 0;
    // Asks for the wake; false when the ring has room already, and the port
    // goes on delivering.
    virtual bool waitForRoom() = 0;
    // The port's transmit buffer has run empty.
    virtual void transmitEmpty() = 0;
    // Runs the task on the user-interface thread, in order with the echoes of
    // the characters received before it.
    virtual void postToUi(Task task) = 0;
};

// User-interface thread.
class PortWriter
{
public:
    virtual ~PortWriter() = default;
    // Writes the bytes as they are (a command line carries its CR LF); false
    // when the port refused them.
    virtual bool writeLine(QByteArrayView line) = 0;
    virtual void clearBuffers() = 0;
};

// The line the module watches to leave a data mode: DTR on a serial link, a
// control packet to the adapter of a LAN model. User-interface thread.
class LineControl
{
public:
    virtual ~LineControl() = default;
    virtual void setDtr(bool on) = 0;
};

class NullPortWriter final : public PortWriter
{
public:
    bool writeLine(QByteArrayView) override { return true; }
    void clearBuffers() override {}
};

class NullLineControl final : public LineControl
{
public:
    void setDtr(bool) override {}
};

} // namespace zmt::engine
