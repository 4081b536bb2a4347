#pragma once

#include <QtGlobal>
#include <array>
#include <optional>

namespace zmt::survey {

// How often each whole-dBm level was seen, from -256 dBm (the lowest an RSSI
// answer can carry) to 0 dBm. The counts answer every question the survey
// asks of a set of levels, for any threshold: the share at or above a
// threshold is exact after the threshold moves, without going back to the
// levels themselves.
class LevelHistogram
{
public:
    static constexpr qint32 kLowest = -256;
    static constexpr qint32 kHighest = 0;

    // A level outside kLowest..kHighest counts as the nearer end.
    void add(qint32 level);
    void clear();

    qint64 count() const { return m_count; }
    std::optional<qint32> minimum() const;
    std::optional<qint32> maximum() const;
    std::optional<double> mean() const;
    // 0 to 1; nothing while no level was added.
    std::optional<double> shareAtOrAbove(qint32 threshold) const;

private:
    static constexpr int kBins = kHighest - kLowest + 1;

    std::array<quint32, kBins> m_bins{};
    qint64 m_count = 0;
    qint64 m_sum = 0;
    qint32 m_minimum = kHighest;
    qint32 m_maximum = kLowest;
};

} // namespace zmt::survey
