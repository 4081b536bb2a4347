#pragma once

#include <QtGlobal>
#include <deque>
#include <optional>

namespace zmt::sim {

// One RSSI level the module reported ("@RA" or "@AM"), with the virtual time
// it was taken at: the truth a test compares the terminal's readings with.
struct RssiMeasurement
{
    qint64 index = 0; // counted from 0 since the module was made
    int channel = 0;
    qint64 timeMs = 0;
    int level = 0;

    bool operator==(const RssiMeasurement &) const = default;
};

// The most recent measurements; the oldest are let go beyond kCapacity so a
// long-running module keeps a bounded memory.
class MeasurementLog
{
public:
    static constexpr qsizetype kCapacity = 65536;

    const RssiMeasurement &record(int channel, qint64 timeMs, int level);

    qint64 count() const;
    std::optional<RssiMeasurement> at(qint64 index) const;
    std::optional<RssiMeasurement> last() const;
    std::optional<RssiMeasurement> lastOnChannel(int channel) const;

private:
    std::deque<RssiMeasurement> m_entries;
    qint64 m_count = 0;
};

} // namespace zmt::sim
