#pragma once

#include "airmonitor/FreqRssiTable.h"
#include "survey/LevelHistogram.h"
#include "survey/Sweep.h"

#include <array>
#include <deque>
#include <optional>

namespace zmt::survey {

// The survey's traces over the frequency scan, per channel, fed once per
// completed sweep: the lowest level since the last clear (minimum hold), the
// mean of the last N levels (a running average over the last N sweeps that
// measured the channel, in dBm), and how the levels since the last restart
// are spread, which gives the share of sweeps at or above any threshold
// (occupancy). A channel no sweep has measured has none of them.
class SweepStatistics
{
public:
    static constexpr int kChannels = airmonitor::FreqRssiTable::kChannels;
    static constexpr int kDefaultAverageSweeps = 10;
    static constexpr int kMaxAverageSweeps = 1000;

    void add(const Sweep &sweep);

    std::optional<qint32> minimum(int channel) const;
    std::optional<double> average(int channel) const;
    // 0 to 1.
    std::optional<double> occupancy(int channel, qint32 threshold) const;
    qint64 occupancySweeps(int channel) const;

    int averageSweeps() const { return m_averageSweeps; }
    // 1 to kMaxAverageSweeps; a smaller window keeps the newest levels.
    void setAverageSweeps(int sweeps);

    void clearMinimum();
    void clearAverage();
    void clearOccupancy();
    void clear();

private:
    struct Window
    {
        std::deque<qint32> levels;
        qint64 sum = 0;
    };

    static bool valid(int channel) { return channel >= 0 && channel < kChannels; }
    void trim(Window &window) const;

    std::array<std::optional<qint32>, kChannels> m_minimum{};
    std::array<Window, kChannels> m_windows{};
    std::array<LevelHistogram, kChannels> m_occupancy{};
    int m_averageSweeps = kDefaultAverageSweeps;
};

} // namespace zmt::survey
