/*
 * Builds an Air Monitor page of its own, restores a graph file on it and hands out the chart that
 * shows it. show() has to run before chart(), which goes by the mode stored there; until then it
 * returns the frequency chart.
 */
#include "graphfiles/widgets/GraphFileChart.h"

#include "airmonitor/GraphFileContent.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/TimeChart.h"
#include "airmonitor/widgets/TimePage.h"
#include "core/GraphColours.h"

namespace zmt::graphfiles {

// m_page is handed m_pacer, so m_pacer must stay declared before it: members are constructed in
// that order.
GraphFileChart::GraphFileChart(airmonitor::AirMonitor &monitor, const core::CHPlan &plan)
    : m_page(monitor, plan, m_pacer)
{
    m_page.setColours(core::GraphColours());
}

void GraphFileChart::show(const airmonitor::GraphFileContent &content, const QString &fileName,
                          const QString &modelName)
{
    m_time = content.mode == airmonitor::GraphMode::Time;
    m_page.setModelName(modelName);
    // The page the file is shown on starts at its threshold of -100.
    m_page.pageShown(m_time ? core::AirPage::Time : core::AirPage::Frequency);
    m_page.restoreGraphFile(content, fileName);
    m_pacer.flush();
}

airmonitor::RssiChart &GraphFileChart::chart()
{
    if (m_time)
        return *m_page.timePage()->chart();
    return *m_page.frequencyPage()->chart();
}

} // namespace zmt::graphfiles
