#pragma once

#include <QString>

namespace zmt::core {
class CHPlan;
}

namespace zmt::airmonitor {

// The channel's frequency in the selected model's plan, as stored ("434.5250");
// empty before a model is selected or outside its plan.
QString selectedFrequency(const core::CHPlan &plan, int channel);

} // namespace zmt::airmonitor
