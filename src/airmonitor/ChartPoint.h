#pragma once

#include "airmonitor/FreqRssiTable.h"

namespace zmt::airmonitor {

// One point of a chart series as it is shown: its level, and whether it was
// at or above the page's threshold when it was last coloured (the "over"
// colour) or below it (the "main" colour).
struct ChartPoint
{
    qint32 level = kNoLevel;
    bool over = false;

    friend bool operator==(const ChartPoint &, const ChartPoint &) = default;
};

} // namespace zmt::airmonitor
