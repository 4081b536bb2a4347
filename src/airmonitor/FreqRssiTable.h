#pragma once

#include <QtGlobal>
#include <array>

namespace zmt::airmonitor {

// -140 dBm stands for "not measured".
inline constexpr qint32 kNoLevel = -140;

// The levels of the frequency-domain scan, by channel 0 to 127, in whole
// dBm: the last measured level and the highest since the last clear.
struct FreqRssiTable
{
    static constexpr int kChannels = 128;

    FreqRssiTable()
    {
        current.fill(kNoLevel);
        peak.fill(kNoLevel);
    }

    std::array<qint32, kChannels> current;
    std::array<qint32, kChannels> peak;

    bool operator==(const FreqRssiTable &) const = default;
};

} // namespace zmt::airmonitor
