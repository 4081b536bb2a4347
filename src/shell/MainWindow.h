#pragma once

#include "core/AppPaths.h"
#include "core/CHPlan.h"
#include "core/GraphColours.h"
#include "core/TerminalSettings.h"
#include "engine/Seams.h"
#include "graphimages/widgets/ChartClipboard.h"
#include "transport/PortParameters.h"
#include "ui/DisplayPacer.h"
#include "ui/EnableGroups.h"
#include "ui/ExeDirPlace.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QLabel;
class QMenu;
class QTabWidget;

namespace zmt::core {
class SettingsFile;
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
namespace zmt::lan {
class AdapterConnection;
class TTcpIpForm;
} // namespace zmt::lan
namespace zmt::tools {
class ToolsModel;
class ToolsPanel;
} // namespace zmt::tools

namespace zmt::shell {

class ComPortDialog;
class RunningTimeCounter;
class TCaution1Form;
class TopBar;

// The terminal's one window: top bar, the Control & Test and Air Monitor
// tabs, the menu, the status bar. It assembles the panels and carries the
// user's actions to the terminal; what the module says comes back through
// the engine's seams it implements.
class MainWindow : public QMainWindow, public engine::TopBarSink, public engine::StatusSink
{
    Q_OBJECT
public:
    static constexpr int kStatusPanels = 4;

    MainWindow(core::Terminal &terminal, ui::UserDialogs &dialogs,
               const core::SettingsFile &settings, const core::AppPaths &paths,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    void setCautionDialog(TCaution1Form *caution) { m_caution = caution; }
    // The control connection a LAN model's port opens with, and the dialog
    // that asks for the adapter's address.
    void setAdapterLink(lan::AdapterConnection *connection, lan::TTcpIpForm *form)
    {
        m_adapterConnection = connection;
        m_tcpIpForm = form;
    }
    // Re-applies the colour set to the console and the charts.
    void setColor();

    core::GraphColours &colours() { return m_colours; }
    const core::StartupSettings &startup() const { return m_startup; }
    core::LinkKind linkKind() const;
    // The model selector's index at the last successful opening of the port.
    int OpenedModelIndex() const { return m_openedModelIndex; }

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

    // A port chosen on the command line: used for this run, not stored.
    void usePortForThisRun(const QString &portName);
    void pressComPort();
    void pressComSetting();
    // Appends the monitor's traffic to `path` from now on; false with the
    // reason in *error when the file cannot be opened.
    bool startMonitorLog(const QString &path, QString *error = nullptr);
    QAction *monitorLogAction() const { return m_logAction; }

    // The graph data files, image files, clipboard, printer and image viewer
    // of the Air Monitor, and where their dialogs start.
    graphfiles::GraphDataFiles *graphDataFiles() const { return m_graphData; }
    graphimages::GraphImages *graphImages() const { return m_graphImages; }
    graphimages::TImageSelectForm1 *imageTypeForm() const { return m_imageType; }
    graphimages::TImageViewForm1 *imageViewer() const { return m_imageViewer; }
    QAction *imageViewerAction() const { return m_viewerAction; }
    const ui::ExeDirPlace &exeDir() const { return m_exeDir; }
    // The options dialog's clipboard image type, asked at each copy.
    void setClipboardImageTypeSource(std::function<graphimages::ClipboardImageType()> source)
    {
        m_clipboardImageType = std::move(source);
    }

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
    void chooseMonitorLog(bool on);
    void connectModes();
    void connectAirMonitor();
    void placeSurvey();
    void placeChartFiles();
    void rememberDialogPlace();
    void showImageViewer();
    void selectModelOfFile(int index);
    void showModelCaption(const QString &item);
    void readSettings();
    void fillModelList();
    void onModelSelected(int index);
    bool connectAdapterFirst();
    void onPortOpened();
    void onPortClosed();
    void setAirMonitorOffered(bool offered);

    core::Terminal &m_terminal;
    ui::UserDialogs &m_dialogs;
    const core::SettingsFile &m_settings;
    core::AppPaths m_paths;
    core::StartupSettings m_startup;
    core::GraphColours m_colours;
    transport::PortParameters m_port;
    int m_openedModelIndex = -1;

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
    RunningTimeCounter *m_runningTime;
    ComPortDialog *m_comPortDialog;
    TCaution1Form *m_caution = nullptr;
    lan::AdapterConnection *m_adapterConnection = nullptr;
    lan::TTcpIpForm *m_tcpIpForm = nullptr;
    QAction *m_comPortAction = nullptr;
    QAction *m_logAction = nullptr;
    QAction *m_viewerAction = nullptr;
    ui::ExeDirPlace m_exeDir;
    graphimages::TImageSelectForm1 *m_imageType = nullptr;
    graphimages::TImageViewForm1 *m_imageViewer = nullptr;
    graphfiles::GraphDataFiles *m_graphData = nullptr;
    graphimages::GraphImages *m_graphImages = nullptr;
    std::function<graphimages::ClipboardImageType()> m_clipboardImageType;
    QString m_logPath;
    ui::EnableGroups m_enableGroups;
    ui::DisplayPacer *m_pacer = new ui::DisplayPacer(this);
};

} // namespace zmt::shell
