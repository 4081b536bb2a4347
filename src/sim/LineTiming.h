#pragma once

#include <QtGlobal>

namespace zmt::sim {

// The module's serial line: 19200 bit/s, and a start bit, eight data bits
// and a stop bit per byte.
inline constexpr qint64 kLineBitsPerSecond = 19200;
inline constexpr qint64 kBitsPerByte = 10;

// How long `bytes` bytes take on the line, in microseconds.
constexpr qint64 lineTimeUs(qint64 bytes)
{
    return bytes * kBitsPerByte * 1000000 / kLineBitsPerSecond;
}

} // namespace zmt::sim
