/*
 * Ranks the local maxima of a sweep by level and steps through that ranking from a given channel.
 * Each search builds the sorted list of peaks anew and compares with the order it was sorted by,
 * so stepping keeps no state and also works from a channel that is no peak.
 */
#include "survey/PeakSearch.h"

#include "airmonitor/FreqRssiTable.h"

#include <algorithm>

namespace zmt::survey {
namespace {

// The order of the ranking: higher levels first, then lower channels.
bool rankedBefore(const Sweep &sweep, int a, int b)
{
    const qint32 la = sweep.level(a);
    const qint32 lb = sweep.level(b);
    return la != lb ? la > lb : a < b;
}

} // namespace

QList<int> peakChannels(const Sweep &sweep)
{
    QList<int> peaks;
    const int last = sweep.last();
    int runStart = sweep.first;
    while (runStart <= last) {
        const qint32 level = sweep.level(runStart);
        int runEnd = runStart;
        // Equal neighbours form one run: levels -90, -70, -70, -80 from channel 5 on give the
        // single peak 6.
        while (runEnd < last && sweep.level(runEnd + 1) == level)
            ++runEnd;
        const bool aboveLeft = runStart == sweep.first || sweep.level(runStart - 1) < level;
        const bool aboveRight = runEnd == last || sweep.level(runEnd + 1) < level;
        if (aboveLeft && aboveRight && level > airmonitor::kNoLevel)
            peaks.append(runStart);
        runStart = runEnd + 1;
    }
    std::sort(peaks.begin(), peaks.end(),
              [&sweep](int a, int b) { return rankedBefore(sweep, a, b); });
    return peaks;
}

std::optional<int> strongestChannel(const Sweep &sweep)
{
    const QList<int> peaks = peakChannels(sweep);
    return peaks.isEmpty() ? std::nullopt : std::optional(peaks.first());
}

std::optional<int> nextPeak(const Sweep &sweep, int channel)
{
    const QList<int> peaks = peakChannels(sweep);
    if (!sweep.covers(channel))
        return peaks.isEmpty() ? std::nullopt : std::optional(peaks.first());
    // The list runs strongest first, so the first peak ranked after the channel is the nearest
    // one. A channel never ranks before itself, which passes over a peak it already stands on.
    for (const int peak : peaks) {
        if (rankedBefore(sweep, channel, peak))
            return peak;
    }
    return std::nullopt;
}

std::optional<int> previousPeak(const Sweep &sweep, int channel)
{
    if (!sweep.covers(channel))
        return std::nullopt;
    const QList<int> peaks = peakChannels(sweep);
    // Going up from the weakest peak makes the first match the closest one above the channel.
    for (auto peak = peaks.rbegin(); peak != peaks.rend(); ++peak) {
        if (rankedBefore(sweep, *peak, channel))
            return *peak;
    }
    return std::nullopt;
}

} // namespace zmt::survey
