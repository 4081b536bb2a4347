#pragma once

#include "core/ModeController.h"

#include <QWidget>

class QTabWidget;

namespace zmt::core {
class CHPlan;
class GraphColours;
} // namespace zmt::core
namespace zmt::ui {
class DisplayPacer;
class EnableGroups;
} // namespace zmt::ui

namespace zmt::airmonitor {

class AirMonitor;
class ChartMenu;
struct GraphFileContent;
class FrequencyPage;
class RssiChart;
class RssiResponseList;
class StampPanel;
class TimePage;

// The " Air Monitor   " tab: the RSSI response list at the left, the
// "Frequency Domain" and "Time Domain" inner pages, the stamp panel under
// them and the chart menu. The window places it, reports its page changes
// to the mode controller and pops the chart menu up on it.
class AirMonitorPage : public QWidget
{
    Q_OBJECT
public:
    AirMonitorPage(AirMonitor &monitor, const core::CHPlan &plan, ui::DisplayPacer &pacer,
                   QWidget *parent = nullptr);

    RssiResponseList *rssiList() const { return m_rssiList; }
    QTabWidget *pages() const { return m_pages; }
    core::AirPage currentPage() const;
    FrequencyPage *frequencyPage() const { return m_frequency; }
    TimePage *timePage() const { return m_time; }
    StampPanel *stampPanel() const { return m_stamp; }
    ChartMenu *chartMenu() const { return m_menu; }
    // The chart of the page that owns the RSSI answers; none while the
    // console owns them.
    RssiChart *activeChart() const;

    // Both Start buttons and both threshold sliders.
    void joinEnableGroups(ui::EnableGroups &groups);
    // The model selector's text, which "Log" stamps.
    void setModelName(const QString &name);
    // The chart resets for the model just selected.
    void resetFrequencyChart();
    void resetTimeChart();
    void setColours(const core::GraphColours &colours);
    // The page became the one shown: its threshold starts at -100.
    void pageShown(core::AirPage page);
    // A graph file read back, its model selected already: the stamp fields
    // take its texts and the name of the file, the page of its mode shows
    // (the window hands that change to the mode controller as any other)
    // with its measurement and titles, and both Start buttons stay off until
    // the port opens again or a measurement mode is clicked. A file of no
    // known mode restores the stamp fields only.
    void restoreGraphFile(const GraphFileContent &content, const QString &fileName);

signals:
    void pageChanged(zmt::core::AirPage page);
    void optionRequested();

private:
    void connectMenu();
    void stampActiveChart();
    void forgetClickedPoints();

    AirMonitor &m_monitor;
    RssiResponseList *m_rssiList;
    QTabWidget *m_pages;
    FrequencyPage *m_frequency;
    TimePage *m_time;
    StampPanel *m_stamp;
    ChartMenu *m_menu;
    QString m_modelName;
};

} // namespace zmt::airmonitor
