#pragma once

#include <QtGlobal>
#include <optional>

namespace zmt::tools {

enum class AirMode { LoRa, Fsk };

inline constexpr int kMinSpreadingFactor = 7;
inline constexpr int kMaxSpreadingFactor = 12;
inline constexpr qint64 kMaxDataSize = 1000000;

// The time one data transmission of the module takes on air, and that time
// plus the module's turnaround allowance: the interval at which a repeated
// transmission can follow the last one.
struct SendTime
{
    qint64 sendMs = 0;
    qint64 totalMs = 0;

    bool operator==(const SendTime &) const = default;
};

// The fixed turnaround the module needs around a transmission.
qint64 allowanceMs(AirMode mode);

// The send time of `size` data bytes. LoRa packets carry at most 235 bytes;
// a larger size takes a first full packet and a second for the rest. The
// spreading factor counts for LoRa only. Nothing for a spreading factor
// outside 7 to 12 (LoRa) or a size outside 0 to 1000000.
std::optional<SendTime> sendTime(AirMode mode, int spreadingFactor, qint64 size);

// The nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
double roundHalfEven(double value);

} // namespace zmt::tools
