#pragma once

#include "survey/Sweep.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace zmt::survey {

// The two markers of the frequency chart, by channel: the first, and the
// second, which reads out its difference to the first (the delta marker).
// Peak search and next and previous peak move the active marker: the second
// while the delta marker is on, the first otherwise. A marker stays on its
// channel from sweep to sweep and reads the channel's level in the last one.
class SurveyMarkers
{
public:
    static constexpr int kFirst = 0;
    static constexpr int kSecond = 1;

    std::optional<int> channel(int marker) const { return m_channels[std::size_t(marker)]; }
    int active() const { return m_delta ? kSecond : kFirst; }

    // Each returns false and leaves the markers as they were when the sweep
    // has no such peak.
    bool peakSearch(const Sweep &sweep);
    bool nextPeak(const Sweep &sweep);
    bool previousPeak(const Sweep &sweep);
    // On: the first marker goes to the strongest peak if it has no channel
    // yet, the second to the next peak below the first (or onto the first
    // when there is none). Off: the second marker goes.
    void setDelta(bool on, const Sweep *sweep);
    void clear();

    using FrequencyOf = std::function<QString(int channel)>;
    // One line per marker shown, then the difference while both are shown:
    // "M1  12ch  433.2250MHz  -85dBm", "M2-M1  +8ch  +0.1000MHz  -12dB".
    // A channel the last sweep did not measure reads "--dBm".
    QStringList readout(const Sweep *sweep, const FrequencyOf &frequencyOf) const;

private:
    bool move(std::optional<int> to);

    std::array<std::optional<int>, 2> m_channels{};
    bool m_delta = false;
};

} // namespace zmt::survey
