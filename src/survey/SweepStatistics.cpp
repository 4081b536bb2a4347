/*
 * Folds each sweep into three separate per-channel records: a minimum, a window of recent levels
 * with its running sum, and a histogram. add() feeds all three in one pass, while clearing one
 * leaves the others and the window length alone. The getters answer with nothing, or a count of 0,
 * for a channel outside the table.
 */
#include "survey/SweepStatistics.h"

#include <algorithm>

namespace zmt::survey {

void SweepStatistics::add(const Sweep &sweep)
{
    // Channels of the sweep outside the table are skipped, as they would index past the arrays.
    for (int channel = std::max(sweep.first, 0); channel <= std::min(sweep.last(), kChannels - 1);
         ++channel) {
        const qint32 level = sweep.level(channel);
        const std::size_t i = std::size_t(channel);
        m_minimum[i] = m_minimum[i] ? std::min(*m_minimum[i], level) : level;
        Window &window = m_windows[i];
        window.levels.push_back(level);
        window.sum += level;
        trim(window);
        m_occupancy[i].add(level);
    }
}

void SweepStatistics::trim(Window &window) const
{
    // A loop, since setAverageSweeps() can shorten the window by more than one: going from 10
    // levels to 3 drops the seven oldest.
    while (window.levels.size() > std::size_t(m_averageSweeps)) {
        window.sum -= window.levels.front();
        window.levels.pop_front();
    }
}

std::optional<qint32> SweepStatistics::minimum(int channel) const
{
    return valid(channel) ? m_minimum[std::size_t(channel)] : std::nullopt;
}

std::optional<double> SweepStatistics::average(int channel) const
{
    if (!valid(channel))
        return std::nullopt;
    const Window &window = m_windows[std::size_t(channel)];
    if (window.levels.empty())
        return std::nullopt;
    return double(window.sum) / double(window.levels.size());
}

std::optional<double> SweepStatistics::occupancy(int channel, qint32 threshold) const
{
    return valid(channel) ? m_occupancy[std::size_t(channel)].shareAtOrAbove(threshold)
                          : std::nullopt;
}

qint64 SweepStatistics::occupancySweeps(int channel) const
{
    return valid(channel) ? m_occupancy[std::size_t(channel)].count() : 0;
}

void SweepStatistics::setAverageSweeps(int sweeps)
{
    // At least 1, so trim() leaves the newest level and average() has something to divide by.
    m_averageSweeps = std::clamp(sweeps, 1, kMaxAverageSweeps);
    for (Window &window : m_windows)
        trim(window);
}

void SweepStatistics::clearMinimum()
{
    m_minimum.fill(std::nullopt);
}

void SweepStatistics::clearAverage()
{
    m_windows.fill(Window{});
}

void SweepStatistics::clearOccupancy()
{
    for (LevelHistogram &histogram : m_occupancy)
        histogram.clear();
}

void SweepStatistics::clear()
{
    clearMinimum();
    clearAverage();
    clearOccupancy();
}

} // namespace zmt::survey
