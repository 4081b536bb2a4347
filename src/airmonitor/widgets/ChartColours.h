#pragma once

#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/TimeChart.h"

namespace zmt::core {
class GraphColours;
}

namespace zmt::airmonitor {

// What each chart paints in, from the colour set of the options dialog.
FrequencyChartColours frequencyChartColours(const core::GraphColours &colours);
TimeChartColours timeChartColours(const core::GraphColours &colours);

} // namespace zmt::airmonitor
