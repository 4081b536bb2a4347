/*
 * Computes a signal level for a channel and a time without storing any history. The constructor
 * fixes what stays constant per channel: the noise floor, and for the busy ones the burst timing.
 * levelAt() then hashes the seed, the channel and a time slot to get jitter and bursts, so queries
 * may come in any order and do not influence each other.
 */
#include "sim/RadioEnvironment.h"

#include "sim/Prng.h"

#include <algorithm>
#include <numeric>

namespace zmt::sim {

namespace {

// Keys that keep the derived values of one channel independent of each other.
enum Key : quint64 { kFloorKey = 1, kJitterKey, kBurstOnKey, kBurstLevelKey, kLayoutKey };

constexpr int kJitterTickMs = 10;
constexpr int kJitterDb = 3;
constexpr int kFloorLow = -120;
constexpr int kFloorHigh = -105;
constexpr int kBurstLow = -90;
constexpr int kBurstHigh = -40;

qint64 slotOf(qint64 timeMs, int slotMs)
{
    // Floor division, so negative times (never produced, but queryable) stay continuous.
    return timeMs >= 0 ? timeMs / slotMs : -((-timeMs + slotMs - 1) / slotMs);
}

} // namespace

RadioEnvironment::RadioEnvironment(quint64 seed, int busyChannelCount) : m_seed(seed)
{
    for (int ch = 0; ch < kChannelCount; ++ch)
        m_channels[ch].noiseFloor =
            mapToRange(hashKeys(seed, {kFloorKey, quint64(ch)}), kFloorLow, kFloorHigh);

    std::array<int, kChannelCount> order{};
    std::iota(order.begin(), order.end(), 0);
    Prng layout(hashKeys(seed, {kLayoutKey}));
    // A Fisher-Yates shuffle: taking the first entries of the result picks busy channels without
    // repeats. For one seed, a higher count keeps the channels chosen by a lower one, with the
    // same burst values, because their draws come first.
    for (int i = kChannelCount - 1; i > 0; --i)
        std::swap(order[i], order[layout.uniformInt(0, i)]);

    const int busy = std::clamp(busyChannelCount, 0, kChannelCount);
    for (int i = 0; i < busy; ++i) {
        Channel &channel = m_channels[order[i]];
        channel.busy = true;
        channel.burstSlotMs = layout.uniformInt(40, 400);
        channel.burstDuty = 0.2 + 0.4 * layout.uniform();
    }
}

bool RadioEnvironment::inPlan(int channel) const
{
    return channel >= 0 && channel < kChannelCount;
}

int RadioEnvironment::levelAt(int channel, qint64 timeMs) const
{
    if (!inPlan(channel))
        return kMinLevel;
    const Channel &c = m_channels[channel];
    const quint64 ch = quint64(channel);
    const quint64 tick = quint64(slotOf(timeMs, kJitterTickMs));
    int level =
        c.noiseFloor + mapToRange(hashKeys(m_seed, {kJitterKey, ch, tick}), -kJitterDb, kJitterDb);
    if (c.busy) {
        // Whether a burst is on, and its base level, hold for a whole slot: with burstSlotMs at
        // 100, the times 200 to 299 share slot 2. Jitter still changes every 10 ms within it.
        const quint64 slot = quint64(slotOf(timeMs, c.burstSlotMs));
        if (mapToUnit(hashKeys(m_seed, {kBurstOnKey, ch, slot})) < c.burstDuty) {
            const int burst =
                mapToRange(hashKeys(m_seed, {kBurstLevelKey, ch, slot}), kBurstLow, kBurstHigh) +
                mapToRange(hashKeys(m_seed, {kJitterKey, ch, tick, 1}), -kJitterDb, kJitterDb);
            level = std::max(level, burst);
        }
    }
    return std::clamp(level, kMinLevel, kMaxLevel);
}

int RadioEnvironment::noiseFloor(int channel) const
{
    return inPlan(channel) ? m_channels[channel].noiseFloor : kMinLevel;
}

bool RadioEnvironment::isBusy(int channel) const
{
    return inPlan(channel) && m_channels[channel].busy;
}

QList<int> RadioEnvironment::busyChannels() const
{
    QList<int> result;
    for (int ch = 0; ch < kChannelCount; ++ch) {
        if (m_channels[ch].busy)
            result.append(ch);
    }
    return result;
}

} // namespace zmt::sim
