#pragma once

#include "airmonitor/FreqRssiTable.h"

#include <array>

namespace zmt::airmonitor {

// The levels of the time-domain sampling in whole dBm: sample n (1 to the
// number of points) at index n; index 0 is never written by sampling.
struct TimeSamples
{
    static constexpr int kSize = 5001;

    TimeSamples() { levels.fill(kNoLevel); }

    std::array<qint32, kSize> levels;

    bool operator==(const TimeSamples &) const = default;
};

} // namespace zmt::airmonitor
