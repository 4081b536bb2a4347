/*
 * Translates the options' colour set into the colour structures of the two charts. Each entry goes
 * through colour(), so the change of byte order is made in one place.
 */
#include "airmonitor/widgets/ChartColours.h"

#include "core/GraphColours.h"

namespace zmt::airmonitor {
namespace {

using core::GraphColour;

QColor colour(const core::GraphColours &colours, GraphColour which)
{
    // QColor::fromRgb() expects red in the high byte of the three, while the set keeps blue there:
    // pure red is 0x0000FF as stored and would paint as blue if passed on unconverted.
    return QColor::fromRgb(core::bgrToRgb(colours.colour(which)));
}

} // namespace

FrequencyChartColours frequencyChartColours(const core::GraphColours &c)
{
    FrequencyChartColours chart;
    chart.main = colour(c, GraphColour::C1Main);
    chart.over = colour(c, GraphColour::C1Over);
    chart.peak = colour(c, GraphColour::C1Peak);
    chart.threshold = colour(c, GraphColour::C1ThreLine);
    // The first analyse line colour belongs to the level and the second to the peak; swapping them
    // still compiles.
    chart.analyseLevel = colour(c, GraphColour::C1AnaLine1);
    chart.analysePeak = colour(c, GraphColour::C1AnaLine2);
    chart.centre = colour(c, GraphColour::C1CenterLine);
    chart.gradientStart = colour(c, GraphColour::C1Start);
    chart.gradientEnd = colour(c, GraphColour::C1End);
    return chart;
}

TimeChartColours timeChartColours(const core::GraphColours &c)
{
    TimeChartColours chart;
    chart.main = colour(c, GraphColour::C2Main);
    chart.over = colour(c, GraphColour::C2Over);
    chart.threshold = colour(c, GraphColour::C2ThreLine);
    // This chart has one analyse colour where the frequency chart has two.
    chart.analyse = colour(c, GraphColour::C2AnaLine);
    chart.centre = colour(c, GraphColour::C2CenterLine);
    chart.gradientStart = colour(c, GraphColour::C2Start);
    chart.gradientEnd = colour(c, GraphColour::C2End);
    chart.marker = colour(c, GraphColour::C2Point);
    chart.areaLine = colour(c, GraphColour::C2AreaLine);
    return chart;
}

} // namespace zmt::airmonitor
