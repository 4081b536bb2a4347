#pragma once

#include <QtGlobal>

namespace zmt::sim {

// The settable values of the module. The module holds two copies: the
// working values, and the non-volatile ones that "/w" writes and that a
// power cycle restores.
struct ModuleParameters
{
    quint8 channel = 0x1B;
    quint8 modemMode = 0x03; // 00 FSK binary, 01 FSK command, 02 LoRa binary, 03 LoRa command
    quint16 userId = 0x0000;
    quint8 groupId = 0x00;
    quint8 equipmentId = 0x01;
    quint8 destinationId = 0x01;
    quint8 spreadingFactor = 0x00; // 00..05 for SF 7..12
    quint8 portDirection = 0xFF;   // bit i = DIO(i+1); 0 = output
    quint8 portOutput = 0xFF;      // output latch
    quint8 portMode = 0x00;        // 00 off, 10 one-way continuous, 20 two-way continuous
    quint8 portRetention = 0x00;
    quint32 ownId = 0x000000; // six hexadecimal digits

    bool operator==(const ModuleParameters &) const = default;
};

} // namespace zmt::sim
