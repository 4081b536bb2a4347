#pragma once

#include <QList>
#include <QtGlobal>
#include <array>

namespace zmt::sim {

// The radio environment around the virtual module: per channel a noise floor
// with a few dB of jitter, and on a few busy channels bursts of strong signals
// that come and go. The level is a pure function of the seed, the channel and
// the virtual time, so any level the module reported can be looked up again.
class RadioEnvironment
{
public:
    static constexpr int kChannelCount = 117;
    static constexpr int kMinLevel = -140;
    static constexpr int kMaxLevel = -10;

    explicit RadioEnvironment(quint64 seed, int busyChannelCount = 8);

    // Whole dBm, kMinLevel..kMaxLevel; a channel outside the plan reads kMinLevel.
    int levelAt(int channel, qint64 timeMs) const;

    int noiseFloor(int channel) const;
    bool isBusy(int channel) const;
    QList<int> busyChannels() const;

private:
    struct Channel
    {
        int noiseFloor = -120;
        bool busy = false;
        int burstSlotMs = 0;
        double burstDuty = 0.0;
    };

    bool inPlan(int channel) const;

    quint64 m_seed;
    std::array<Channel, kChannelCount> m_channels{};
};

} // namespace zmt::sim
