/*
 * Keeps a bounded queue whose indexes rise by one from front to back, so a lookup by index is a
 * subtraction, while the search by channel walks back from the newest entry.
 */
#include "sim/MeasurementLog.h"

namespace zmt::sim {

const RssiMeasurement &MeasurementLog::record(int channel, qint64 timeMs, int level)
{
    if (qsizetype(m_entries.size()) == kCapacity)
        m_entries.pop_front();
    m_entries.push_back({m_count++, channel, timeMs, level});
    return m_entries.back();
}

qint64 MeasurementLog::count() const
{
    return m_count;
}

std::optional<RssiMeasurement> MeasurementLog::at(qint64 index) const
{
    if (m_entries.empty())
        return std::nullopt;
    const qint64 first = m_entries.front().index;
    if (index < first || index >= m_count)
        return std::nullopt;
    // After 65537 records the front has index 1, so index 5 is at position 4 and index 0 is gone.
    return m_entries[size_t(index - first)];
}

std::optional<RssiMeasurement> MeasurementLog::last() const
{
    if (m_entries.empty())
        return std::nullopt;
    return m_entries.back();
}

std::optional<RssiMeasurement> MeasurementLog::lastOnChannel(int channel) const
{
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->channel == channel)
            return *it;
    }
    return std::nullopt;
}

} // namespace zmt::sim
