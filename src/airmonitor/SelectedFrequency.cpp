/*
 * Finds the current model's row among the offered models and asks the plan for that position's
 * frequency.
 */
#include "airmonitor/SelectedFrequency.h"

#include "core/CHPlan.h"

namespace zmt::airmonitor {

QString selectedFrequency(const core::CHPlan &plan, int channel)
{
    // With no match indexOf gives -1, and ChannelFrequency is asked with that index.
    const int index = int(plan.OfferedModels().indexOf(plan.CurrentModel().Row));
    return plan.ChannelFrequency(index, channel);
}

} // namespace zmt::airmonitor
