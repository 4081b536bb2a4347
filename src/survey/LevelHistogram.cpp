/*
 * Counts levels in one bin per dBm and keeps count, sum and extremes beside the bins, so only the
 * share at a threshold has to walk them.
 */
#include "survey/LevelHistogram.h"

#include <algorithm>
#include <numeric>

namespace zmt::survey {

void LevelHistogram::add(qint32 level)
{
    level = std::clamp(level, kLowest, kHighest);
    ++m_bins[std::size_t(level - kLowest)];
    ++m_count;
    m_sum += level;
    // The minimum starts at 0 and the maximum at -256, so the first clamped level sets both.
    m_minimum = std::min(m_minimum, level);
    m_maximum = std::max(m_maximum, level);
}

void LevelHistogram::clear()
{
    *this = LevelHistogram();
}

std::optional<qint32> LevelHistogram::minimum() const
{
    return m_count ? std::optional(m_minimum) : std::nullopt;
}

std::optional<qint32> LevelHistogram::maximum() const
{
    return m_count ? std::optional(m_maximum) : std::nullopt;
}

std::optional<double> LevelHistogram::mean() const
{
    return m_count ? std::optional(double(m_sum) / double(m_count)) : std::nullopt;
}

std::optional<double> LevelHistogram::shareAtOrAbove(qint32 threshold) const
{
    if (!m_count)
        return std::nullopt;
    // One past kHighest is allowed, so a threshold above 0 starts at the end of the bins and gives
    // 0.
    const qint32 from = std::clamp(threshold, kLowest, kHighest + 1);
    const qint64 atOrAbove =
        std::accumulate(m_bins.begin() + (from - kLowest), m_bins.end(), qint64(0));
    return double(atOrAbove) / double(m_count);
}

} // namespace zmt::survey
