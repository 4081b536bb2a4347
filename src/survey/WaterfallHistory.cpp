/*
 * Adds each sweep at the front, so that a row's index is its age in sweeps.
 */
#include "survey/WaterfallHistory.h"

namespace zmt::survey {

void WaterfallHistory::add(Sweep sweep)
{
    m_rows.push_front(std::move(sweep));
    if (m_rows.size() > std::size_t(kCapacity))
        m_rows.pop_back();
    ++m_added;
}

void WaterfallHistory::clear()
{
    m_rows.clear();
}

} // namespace zmt::survey
