#pragma once

#include "core/CHPlan.h"
#include "core/GraphColours.h"
#include "engine/Seams.h"
#include "ui/DisplayPacer.h"
#include "ui/EnableGroups.h"
#include "ui/ExeDirPlace.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QLabel;
class QMenu;
class QTabWidget;

namespace zmt::core {
struct AppPaths;
class SettingsFile;
struct StartupSettings;
class Terminal;
} // namespace zmt::core
namespace zmt::ui {
class StatusPanel;
class UserDialogs;
} // namespace zmt::ui
namespace zmt::airmonitor {
class AirMonitor;
class AirMonitorPage;
class RssiResponseList;
} // namespace zmt::airmonitor
namespace zmt::graphfiles {
class GraphDataFiles;
}
namespace zmt::graphimages {
class GraphImages;
class TImageSelectForm1;
class TImageViewForm1;
} // namespace zmt::graphimages
namespace zmt::survey {
class SurveyView;
}
namespace zmt::console {
class CommandPanel;
class Console;
class InputLinesPanel;
class MonitorPanel;
} // namespace zmt::console
namespace zmt::tools {
class ToolsModel;
class ToolsPanel;
} // namespace zmt::tools

namespace zmt::shell {

class ChartFiles;
class MonitorLogItem;
class ModelSelection;
class PortControls;
class RunningTimeCounter;
class TopBar;

// The terminal's one window: top bar, the Control & Test and Air Monitor
// tabs, the menu, the status bar. It assembles the panels and carries the
// user's actions to the terminal; what the module says comes back through
// the engine's seams it implements. The rules it applies are the terminal's
// and the features'.
class MainWindow : public QMainWindow, public engine::TopBarSink, public engine::StatusSink
{
    Q_OBJECT
public:
    static constexpr int kStatusPanels = 4;

    // `startup` is what the settings file gave at start.
    MainWindow(core::Terminal &terminal, ui::UserDialogs &dialogs,
               const core::SettingsFile &settings, const core::StartupSettings &startup,
               const core::AppPaths &paths, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Re-applies the colour set to the console and the charts.
    void setColor();

    core::GraphColours &colours() { return m_colours; }
    core::LinkKind linkKind() const;
    // The model selector's index at the last successful opening of the port.
    int OpenedModelIndex() const;

    TopBar *topBar() const { return m_topBar; }
    console::MonitorPanel *monitor() const { return m_monitor; }
    console::InputLinesPanel *inputLines() const { return m_inputLines; }
    console::CommandPanel *commandPanel() const { return m_commandPanel; }
    console::Console &console() { return *m_console; }
    tools::ToolsModel &tools() { return *m_tools; }
    tools::ToolsPanel *toolsPanel() const { return m_toolsPanel; }
    airmonitor::RssiResponseList *rssiList() const;
    airmonitor::AirMonitorPage *airMonitor() const { return m_airMonitor; }
    airmonitor::AirMonitor *airMonitorModel() const { return m_airModel; }
    survey::SurveyView *survey() const { return m_survey; }
    ui::EnableGroups &enableGroups() { return m_enableGroups; }
    // Engine-driven displays update through it, at most once a frame.
    ui::DisplayPacer &pacer() { return *m_pacer; }
    QTabWidget *mainTabs() const { return m_mainTabs; }
    RunningTimeCounter *runningTime() const { return m_runningTime; }
    QString statusPanel(int panel) const;

    // engine::TopBarSink
    void showChannel(int channel) override;
    void showModemMode(int mode) override;
    void commModeChanged(int mode) override;
    // engine::StatusSink
    void setPanel(int panel, const QString &text) override;

    // The port buttons, the port's lamps and the port chosen.
    PortControls &portControls() { return *m_portControls; }
    void pressComPort();
    // Appends the monitor's traffic to `path` from now on; false with the
    // reason in *error when the file cannot be opened.
    bool startMonitorLog(const QString &path, QString *error = nullptr);
    QAction *monitorLogAction() const { return m_logAction; }

    // The graph data files, image files, clipboard, printer and image viewer
    // of the Air Monitor, and where their dialogs start.
    graphfiles::GraphDataFiles *graphDataFiles() const;
    graphimages::GraphImages *graphImages() const;
    graphimages::TImageSelectForm1 *imageTypeForm() const;
    graphimages::TImageViewForm1 *imageViewer() const;
    QAction *imageViewerAction() const { return m_viewerAction; }
    const ui::ExeDirPlace &exeDir() const;
    ChartFiles &chartFiles() { return *m_chartFiles; }

signals:
    void optionRequested();
    void versionRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    QWidget *buildControlPage();
    void connectConsole();
    void placeTools();
    void connectModes();
    void connectAirMonitor();
    void placeSurvey();
    void connectContextMenus();
    void onPortOpened();
    void onPortClosed();
    void showAirMonitorOffer();

    core::Terminal &m_terminal;
    ui::UserDialogs &m_dialogs;
    const core::SettingsFile &m_settings;
    core::GraphColours m_colours;

    std::unique_ptr<console::Console> m_console;
    TopBar *m_topBar;
    console::MonitorPanel *m_monitor;
    console::InputLinesPanel *m_inputLines;
    console::CommandPanel *m_commandPanel;
    std::unique_ptr<tools::ToolsModel> m_tools;
    tools::ToolsPanel *m_toolsPanel = nullptr;
    airmonitor::AirMonitor *m_airModel;
    airmonitor::AirMonitorPage *m_airMonitor;
    survey::SurveyView *m_survey = nullptr;
    QTabWidget *m_mainTabs;
    QLabel *m_closedHint;
    std::array<ui::StatusPanel *, kStatusPanels> m_panels{};
    // The latest text of each panel, shown at the pacer's next frame.
    std::array<QString, kStatusPanels> m_panelTexts;
    RunningTimeCounter *m_runningTime;
    PortControls *m_portControls;
    QAction *m_comPortAction = nullptr;
    QAction *m_logAction = nullptr;
    QAction *m_viewerAction = nullptr;
    MonitorLogItem *m_log = nullptr;
    ChartFiles *m_chartFiles = nullptr;
    ModelSelection *m_models = nullptr;
    ui::EnableGroups m_enableGroups;
    ui::DisplayPacer *m_pacer;
};

} // namespace zmt::shell
