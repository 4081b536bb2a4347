#pragma once

#include <QObject>
#include <QString>

namespace zmt::core {
class CHPlan;
}
namespace zmt::ui {
class UserDialogs;
}
namespace zmt::airmonitor {
class AirMonitor;
class AirMonitorPage;
} // namespace zmt::airmonitor

namespace zmt::survey {

class ChartTextLayer;
class MarkerLayer;
class Survey;
class SurveyMenu;
class SurveyTraceLayer;
class WaterfallPane;

// The survey tool on the Air Monitor tab: the "Survey" submenu at the end of
// the chart menu, and what it shows inside the charts. The frequency chart
// gets the traces, the markers and the waterfall pane, the time chart the
// sample statistics; all start off, so the charts look as without the tool
// until an entry is chosen. It follows the survey model: the traces and the
// markers' levels change once per completed sweep and show at the chart's
// next frame.
class SurveyView final : public QObject
{
    Q_OBJECT
public:
    // `fileFolder`: where the overlay and log dialogs start at first.
    SurveyView(Survey &survey, airmonitor::AirMonitor &monitor, airmonitor::AirMonitorPage &page,
               const core::CHPlan &plan, ui::UserDialogs &dialogs, const QString &fileFolder,
               QObject *parent = nullptr);

    Survey &model() const { return m_survey; }
    SurveyMenu *menu() const { return m_menu; }
    WaterfallPane *waterfall() const { return m_waterfall; }
    SurveyTraceLayer *traces() const { return m_traces; }
    MarkerLayer *markers() const { return m_markers; }

    // The running average's window, as the settings file gives it.
    void setAverageSweeps(int sweeps);
    // What "Overlay graph data" and "Log sweeps to CSV file..." do once the
    // file is chosen; a refusal is told to the user.
    bool overlayGraphData(const QString &path);
    bool startLog(const QString &path);

private:
    void connectMenu();
    void connectSurvey();
    void chooseOverlay();
    void chooseLog(bool on);
    void updateTraces();
    void updateMarkers();
    void showOccupancyAxis(bool on);
    void markerMoved(bool moved);
    QStringList sampleStatisticsText() const;
    QString frequencyOf(int channel) const;

    airmonitor::AirMonitor &m_monitor;
    Survey &m_survey;
    airmonitor::AirMonitorPage &m_page;
    const core::CHPlan &m_plan;
    ui::UserDialogs &m_dialogs;
    QString m_folder;
    SurveyMenu *m_menu;
    SurveyTraceLayer *m_traces;
    MarkerLayer *m_markers;
    WaterfallPane *m_waterfall;
    ChartTextLayer *m_statistics;
};

} // namespace zmt::survey
