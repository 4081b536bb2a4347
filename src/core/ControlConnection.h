#pragma once

#include "engine/PortSide.h"

namespace zmt::core {

// The control connection to the LAN adapter of a "TCP/IP" model. The window
// connects it before the port opens (it needs the user's address); while the
// model is a LAN variant it carries the DTR control, and the terminal drops
// it after the port has closed and when it goes.
class ControlConnection : public engine::LineControl
{
public:
    virtual bool isConnected() const = 0;
    // A control packet waits to go or its answer is being read.
    virtual bool isBusy() const = 0;
    virtual void disconnectLink() = 0;
};

} // namespace zmt::core
