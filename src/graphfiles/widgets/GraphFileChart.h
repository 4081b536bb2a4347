#pragma once

#include "airmonitor/widgets/AirMonitorPage.h"
#include "ui/DisplayPacer.h"

namespace zmt::core {
class CHPlan;
}

namespace zmt::airmonitor {
class AirMonitor;
class RssiChart;
struct GraphFileContent;
} // namespace zmt::airmonitor

namespace zmt::graphfiles {

// A graph file's chart as the window shows it after "Read graph data ",
// for the command line: the Air Monitor's tab built off screen over the
// models, at the colours the terminal starts with, the file restored by the
// window's own code.
class GraphFileChart
{
public:
    // The chart's size in the window as it opens.
    static constexpr QSize kSize{1024, 600};

    GraphFileChart(airmonitor::AirMonitor &monitor, const core::CHPlan &plan);

    // The file's model is the plan's selected one, `modelName` its name in
    // the model list.
    void show(const airmonitor::GraphFileContent &content, const QString &fileName,
              const QString &modelName);
    // The chart of the file's mode.
    airmonitor::RssiChart &chart();

private:
    ui::DisplayPacer m_pacer;
    airmonitor::AirMonitorPage m_page;
    bool m_time = false;
};

} // namespace zmt::graphfiles
