#pragma once

#include "airmonitor/FreqRssiTable.h"
#include "airmonitor/TimeSamples.h"

#include <QList>
#include <QString>

namespace zmt::airmonitor {

// What a graph file's "Mode" says it restores: a frequency-domain scan
// ("FreqMode"), a time-domain sampling ("TimeMode"), or, for any other text,
// only the user texts and the model selection.
enum class GraphMode { Frequency, Time, Other };

// What both kinds of graph file hold besides the measurement.
struct GraphFileHeader
{
    // Position of the selected model in the model list; -1 when none.
    int modelNumber = -1;
    // The User Memo and the Date/Time fields.
    QString text1;
    QString text2;

    bool operator==(const GraphFileHeader &) const = default;
};

// The whole content of one graph file. A frequency file (.AMF) holds the
// levels of the channels minCh..maxCh, a time file (.AMT) the samples of
// indexes 0..maxTm (its first index, "MinTm", is always 0).
struct GraphFileContent
{
    GraphFileHeader header;
    GraphMode mode = GraphMode::Other;

    qint32 minCh = 0;
    qint32 maxCh = -1;
    // The texts of the start and end channel selectors.
    QString startCh;
    QString endCh;
    // current and peak of minCh..maxCh, in dBm.
    QList<qint32> current;
    QList<qint32> peak;

    // The sampling points setting.
    qint32 maxTm = 0;
    // The text of the measuring channel selector.
    QString channel;
    // TimeSamples of indexes 0..maxTm, in dBm.
    QList<qint32> samples;

    bool operator==(const GraphFileContent &) const = default;
};

// What the frequency page saves: the levels of the current model's channels
// minCh..maxCh (the whole plan, not only the scanned range), which must lie
// inside the table.
GraphFileContent frequencyFileContent(const GraphFileHeader &header, const FreqRssiTable &table,
                                      qint32 minCh, qint32 maxCh, const QString &startCh,
                                      const QString &endCh);

// What the time page saves: the samples of indexes 0 to `points` (10 to
// 5000), index 0 included although sampling never writes it.
GraphFileContent timeFileContent(const GraphFileHeader &header, const TimeSamples &samples,
                                 qint32 points, const QString &channel);

// What a frequency file sets on the page besides the levels: the model's
// channel range becomes the file's, the scan range the selectors' numbers.
struct FrequencyRestore
{
    qint32 minCh;
    qint32 maxCh;
    qint32 scanStart;
    qint32 scanEnd;
};

// Restores the file's levels, current and peak, over the file's own channels
// minCh..maxCh; every other channel keeps its levels. For a content that
// loadGraphFile() accepted in "FreqMode".
FrequencyRestore applyFrequencyFile(const GraphFileContent &content, FreqRssiTable &table);

// What a time file sets on the page besides the samples: the sampling points
// setting (the chart's last index; the first is always 0) and the measuring
// channel.
struct TimeRestore
{
    qint32 points;
    qint32 channel;
};

// Restores the samples of indexes 0..maxTm; those above keep theirs. For a
// content that loadGraphFile() accepted in "TimeMode".
TimeRestore applyTimeFile(const GraphFileContent &content, TimeSamples &samples);

} // namespace zmt::airmonitor
