/*
 * Describes each colour in one fixed table row and fills a set of live colour values from it. The
 * enum, the table and a set's array share one order, so an enum value indexes both. A new set
 * takes the start-up column; the "current" column is copied in later, one chart group at a time.
 */
#include "core/GraphColours.h"

namespace zmt::core {

namespace {

constexpr char kConsole[] = "ContWin color";
constexpr char kGraph[] = "Graph color";

using enum ColourGroup;

// Rows must stand in enum order; a missing one would still compile and leave an empty last row.
// Values are decimal 0x00BBGGRR: 16711680 is 0xFF0000, blue, and 255 is red.
constexpr std::array<GraphColourSpec, kGraphColourCount> kSpecs = {{
    {Console, " Font colour ", kConsole, "Font", 16777215, std::nullopt},
    {Console, " Back ground colour ", kConsole, "Back", 8388608, std::nullopt},
    {FrequencyDomain, "Graduation end", kGraph, "c1End", 16777215, 16777215},
    {FrequencyDomain, "Graduation  start", kGraph, "c1Start", 12897490, 12897490},
    {FrequencyDomain, "Main bar normal", kGraph, "c1Main", 15780518, 15780518},
    {FrequencyDomain, "Main bar over", kGraph, "c1Over", 16711680, 16711680},
    {FrequencyDomain, "Peak bar  normal", kGraph, "c1Peak", 8421504, 12632256},
    {FrequencyDomain, "Threshold line", kGraph, "c1ThreLine", 16711680, 16711680},
    {FrequencyDomain, "Analyse line  Main", kGraph, "c1AnaLine1", 255, 255},
    {FrequencyDomain, "Analyse line  Peak", kGraph, "c1AnaLine2", 8421376, 8421376},
    {FrequencyDomain, "Center line", kGraph, "c1CenterLine", 8421504, 8421504},
    {TimeDomain, "Graduation end", kGraph, "c2End", 16777215, 16777215},
    {TimeDomain, "Graduation  start", kGraph, "c2Start", 12897490, 12897490},
    {TimeDomain, "Main bar normal", kGraph, "c2Main", 15780518, 15780518},
    {TimeDomain, "Main bar over", kGraph, "c2Over", 16711680, 16711680},
    {TimeDomain, "Threshold line", kGraph, "c2ThreLine", 16711680, 16711680},
    {TimeDomain, "Analyse line  Main", kGraph, "c2AnaLine", 255, 255},
    {TimeDomain, " Centre line", kGraph, "c2CenterLine", 8421504, 8421504},
    {TimeDomain, " Point ", kGraph, "c2Point", 16711680, 16776960},
    {TimeDomain, "Data lines", kGraph, "c2AreaLine", 0, 0},
}};

} // namespace

const GraphColourSpec &graphColourSpec(GraphColour colour)
{
    return kSpecs[std::size_t(colour)];
}

GraphColours::GraphColours()
{
    for (std::size_t i = 0; i < kSpecs.size(); ++i)
        m_colours[i] = kSpecs[i].startupDefault;
}

void GraphColours::setColour(GraphColour which, quint32 bgr)
{
    // Without a stray top byte, sets with equal colours also compare equal.
    m_colours[index(which)] = bgr & 0xFFFFFFu;
}

void GraphColours::applyCurrent(ColourGroup group)
{
    for (std::size_t i = 0; i < kSpecs.size(); ++i) {
        // Tests that a value exists, not that it is nonzero: the 0 (black) of c2AreaLine is
        // applied too.
        if (kSpecs[i].group == group && kSpecs[i].current)
            m_colours[i] = *kSpecs[i].current;
    }
}

} // namespace zmt::core
