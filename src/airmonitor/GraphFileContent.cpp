/*
 * Copies measurements between the fixed-size arrays of the pages and the lists of a graph file's
 * content. Saving brings the bounds inside the array and then takes a slice; restoring writes the
 * slice back from its first index and returns the settings for the page. Selector texts are stored
 * as they are and become numbers only on restoring.
 */
#include "airmonitor/GraphFileContent.h"

#include <algorithm>

namespace zmt::airmonitor {

namespace {

// Both ends are included, hence the + 1: first 10 and last 12 give three levels. The bounds are
// not checked here, so callers must clamp them and rule out a reversed range.
template <std::size_t N>
QList<qint32> levelsOf(const std::array<qint32, N> &levels, qint32 first, qint32 last)
{
    return QList<qint32>(levels.begin() + first, levels.begin() + last + 1);
}

// Copies `levels` to `target` from index `first` on, as far as both reach.
template <std::size_t N>
void restoreLevels(const QList<qint32> &levels, qint32 first, std::array<qint32, N> &target)
{
    for (qsizetype i = 0; i < levels.size(); ++i) {
        // Worked out in 64 bits and checked for each level: with first 126 and four levels,
        // channels 126 and 127 are written and the other two are dropped.
        const qint64 index = first + i;
        if (index >= 0 && index < qint64(N))
            target[std::size_t(index)] = levels[i];
    }
}

} // namespace

GraphFileContent frequencyFileContent(const GraphFileHeader &header, const FreqRssiTable &table,
                                      qint32 minCh, qint32 maxCh, const QString &startCh,
                                      const QString &endCh)
{
    // A range reaching outside the table keeps only the channels inside it.
    minCh = std::max(minCh, 0);
    maxCh = std::min(maxCh, FreqRssiTable::kChannels - 1);
    GraphFileContent content;
    content.header = header;
    content.mode = GraphMode::Frequency;
    content.minCh = minCh;
    content.maxCh = maxCh;
    content.startCh = startCh;
    content.endCh = endCh;
    // Clamping can leave no channel at all: 130 to 140 becomes 130 to 127, and both lists stay
    // empty.
    if (minCh <= maxCh) {
        content.current = levelsOf(table.current, minCh, maxCh);
        content.peak = levelsOf(table.peak, minCh, maxCh);
    }
    return content;
}

GraphFileContent timeFileContent(const GraphFileHeader &header, const TimeSamples &samples,
                                 qint32 points, const QString &channel)
{
    // The setting is a last index, not a count, so 10 points give 11 samples and the largest value
    // allowed is one below the array size.
    points = std::clamp(points, 0, TimeSamples::kSize - 1);
    GraphFileContent content;
    content.header = header;
    content.mode = GraphMode::Time;
    content.maxTm = points;
    content.channel = channel;
    content.samples = levelsOf(samples.levels, 0, points);
    return content;
}

FrequencyRestore applyFrequencyFile(const GraphFileContent &content, FreqRssiTable &table)
{
    restoreLevels(content.current, content.minCh, table.current);
    restoreLevels(content.peak, content.minCh, table.peak);
    // toInt() gives 0 for a text that is not a number, so a bad selector text would show up as
    // channel 0.
    return {.minCh = content.minCh,
            .maxCh = content.maxCh,
            .scanStart = content.startCh.toInt(),
            .scanEnd = content.endCh.toInt()};
}

TimeRestore applyTimeFile(const GraphFileContent &content, TimeSamples &samples)
{
    restoreLevels(content.samples, 0, samples.levels);
    return {.points = content.maxTm, .channel = content.channel.toInt()};
}

} // namespace zmt::airmonitor
