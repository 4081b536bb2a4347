/*
 * Assembles the main window and links its controls with the engine, the mode controller and the
 * models. User actions leave through the port controls, the panels and the tab changes; the engine
 * reports back through this object, which registers as its status and top bar receiver. Opening
 * the port swaps a hint for the tabs, closing it swaps them back, and enable groups switch the
 * controls that depend on port, mode or page. The constructor's order matters, since later steps
 * dereference what earlier ones made. Closing the window can be put off until the closing commands
 * are written.
 */
#include "shell/MainWindow.h"

#include "airmonitor/AirMonitor.h"
#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/ChartMenu.h"
#include "airmonitor/widgets/RssiResponseList.h"
#include "console/Console.h"
#include "console/DataFrameCounter.h"
#include "console/InputLines.h"
#include "console/widgets/CommandPanel.h"
#include "console/widgets/ConsoleMenu.h"
#include "console/widgets/InputLinesPanel.h"
#include "console/widgets/MonitorPanel.h"
#include "core/Terminal.h"
#include "core/TerminalSettings.h"
#include "engine/Ticker.h"
#include "shell/ChartFiles.h"
#include "shell/MainMenu.h"
#include "shell/ModelSelection.h"
#include "shell/MonitorLogItem.h"
#include "shell/PortControls.h"
#include "shell/RunningTimeCounter.h"
#include "shell/TopBar.h"
#include "survey/Survey.h"
#include "survey/widgets/SurveyView.h"
#include "tools/ToolsModel.h"
#include "tools/widgets/ToolsPanel.h"
#include "ui/LedIndicator.h"
#include "ui/StatusPanel.h"
#include "ui/UserDialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zmt::shell {
namespace {

// The core::MainPage values serve as tab indexes here, so the constructor has to add the tabs in
// the matching order.
constexpr int kControlPage = int(core::MainPage::ControlTest);
constexpr int kAirMonitorPage = int(core::MainPage::AirMonitor);

} // namespace

// The destructor still uses the terminal's engine, so the terminal has to outlive the window.
// m_pacer is made in the initialisers because the top bar and both pages take it.
MainWindow::MainWindow(core::Terminal &terminal, ui::UserDialogs &dialogs,
                       const core::SettingsFile &settings, const core::StartupSettings &startup,
                       const core::AppPaths &paths, QWidget *parent)
    : QMainWindow(parent), m_terminal(terminal), m_dialogs(dialogs), m_settings(settings),
      m_colours(startup.colours), m_pacer(new ui::DisplayPacer(terminal.engine().frames(), this))
{
    setObjectName(QStringLiteral("MainWindow"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    m_topBar = new TopBar(*m_pacer, central);
    m_mainTabs = new QTabWidget(central);
    // This call also makes m_console, m_monitor and the command panel, which the engine setup, the
    // menu and the connections below rely on.
    m_mainTabs->addTab(buildControlPage(), QStringLiteral(" Control  && Test   "));
    m_airModel =
        new airmonitor::AirMonitor(m_terminal.features(), m_terminal.plan(), m_terminal.modes(),
                                   std::make_unique<engine::TimerTicker>(), this);
    // The page belongs to the tab widget once it is added, while the model is a child of the
    // window. The destructor deletes the central widget first, so the page goes before the model
    // it refers to.
    m_airMonitor = new airmonitor::AirMonitorPage(*m_airModel, m_terminal.plan(), *m_pacer);
    m_mainTabs->addTab(m_airMonitor, QStringLiteral(" Air Monitor   "));
    m_mainTabs->tabBar()->setCursor(Qt::PointingHandCursor);
    m_mainTabs->setVisible(false);
    // Stands in for the tabs while the port is closed.
    m_closedHint = new QLabel(
        QStringLiteral("Select the model, then press the port button to open the COM port."),
        central);
    m_closedHint->setAlignment(Qt::AlignCenter);
    m_closedHint->setEnabled(false);
    layout->addWidget(m_topBar);
    layout->addWidget(m_mainTabs, 1);
    // The tabs and the hint have the same stretch, but they are shown in turn, so the visible one
    // fills the space under the top bar.
    layout->addWidget(m_closedHint, 1);
    setCentralWidget(central);

    // The loop variable is a reference to the pointer, so each new panel is stored in m_panels
    // itself.
    for (ui::StatusPanel *&panel : m_panels) {
        panel = new ui::StatusPanel(this);
        statusBar()->addWidget(panel, 1);
    }
    m_runningTime = new RunningTimeCounter(this);
    // A permanent widget is not covered by the status bar's temporary messages.
    statusBar()->addPermanentWidget(m_runningTime);
    m_portControls = new PortControls(m_terminal, *m_topBar, m_dialogs, m_settings, *this);
    // Comes after the console and the port controls, whose log and slot it uses, and before the
    // steps that need m_viewerAction and m_comPortAction.
    buildMenu();

    engine::Engine &engine = m_terminal.engine();
    // From here on the engine can call into the console and this window; the destructor takes all
    // four receivers back.
    engine.setMonitor(&m_console->log());
    engine.setStatus(this);
    engine.setTopBar(this);
    engine.setAlerts(&m_dialogs);

    m_console->commands().setInitNumber(startup.initNumber);
    setColor();
    // m_models is made just below. The lambda reads the member when it is called, so no graph file
    // may be read before the constructor has passed that point.
    m_chartFiles = new ChartFiles(
        *m_airMonitor, *m_airModel, m_terminal, m_dialogs, m_settings, paths,
        [this](int index) { m_models->selectForFile(index); }, *this);
    connect(m_viewerAction, &QAction::triggered, m_chartFiles, &ChartFiles::showImageViewer);
    m_models = new ModelSelection(m_terminal, *m_topBar->modelSelector(), *m_airMonitor,
                                  m_enableGroups, *this, startup.formCaption);
    m_models->fill(startup.destination);

    connect(&m_terminal, &core::Terminal::portOpened, this, &MainWindow::onPortOpened);
    connect(&m_terminal, &core::Terminal::portClosed, this, &MainWindow::onPortClosed);
    // Repeats the close that closeEvent() refused while the commands were still going out.
    connect(&m_terminal, &core::Terminal::closingCommandsWritten, this, &QWidget::close);
    connectModes();
    connectConsole();
    connectAirMonitor();
    placeSurvey();
    connectContextMenus();

    // Done after the panels are built, because it reaches the widgets that exist now; one made
    // later keeps Qt's default duration. The value is in milliseconds, so a tool tip stays for
    // five seconds.
    for (QWidget *widget : findChildren<QWidget *>())
        widget->setToolTipDuration(5000);
    resize(1280, 820);
    move(0, 0);
}

MainWindow::~MainWindow()
{
    // The receivers are withdrawn before anything is deleted, so the engine keeps no pointer to a
    // console or window that is going away.
    engine::Engine &engine = m_terminal.engine();
    engine.setMonitor(nullptr);
    engine.setStatus(nullptr);
    engine.setTopBar(nullptr);
    engine.setAlerts(nullptr);
    // The panels go before the models they call into, which are members.
    const std::unique_ptr<QWidget> panels(takeCentralWidget());
}

// The monitor and the input lines at the left, the command panel at the
// right.
QWidget *MainWindow::buildControlPage()
{
    // Has no parent yet; addTab() takes it over.
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    m_monitor = new console::MonitorPanel(m_dialogs, *m_pacer, m_terminal.textEncoding(), page);
    // The console takes the monitor panel, and the input lines and the command panel take parts of
    // the console, which fixes the order of creation.
    m_console = std::make_unique<console::Console>(m_terminal.features(), *m_monitor,
                                                   m_terminal.textEncoding());
    m_inputLines = new console::InputLinesPanel(m_console->lines(), m_console->frames(), *m_pacer);
    left->addWidget(m_monitor, 1);
    left->addWidget(m_inputLines);
    m_commandPanel =
        new console::CommandPanel(m_console->commands(), m_console->portTest(), *m_pacer);
    layout->addLayout(left, 1);
    layout->addWidget(m_commandPanel, 1);
    // Needs the console, the input lines and the command panel, so it comes last.
    placeTools();
    return page;
}

// The test tools live in the console's "Tools" sub-tab; they send input line
// 1 and count the data frames that come back through the console.
void MainWindow::placeTools()
{
    m_tools = std::make_unique<tools::ToolsModel>(m_terminal.features(),
                                                  std::make_unique<engine::TimerTicker>());
    m_toolsPanel = new tools::ToolsPanel(*m_tools, m_terminal.textEncoding(), m_dialogs, *m_pacer);
    m_commandPanel->setToolsPage(m_toolsPanel);
    console::InputLines &lines = m_console->lines();
    m_tools->issueRate().setLineSource([&lines] { return lines.line1Bytes(); });
    connect(m_toolsPanel, &tools::ToolsPanel::line1Generated, m_inputLines,
            &console::InputLinesPanel::setLine1);
    // The readout is also the connection's context object, so the connection ends with the object
    // the lambda points to. The signal's second value is not used.
    connect(&m_console->frames(), &console::DataFrameCounter::counted, &m_tools->errorRate(),
            [readout = &m_tools->errorRate()](qint64 frames, qint64) {
                readout->setDataFrameCount(frames);
            });
}

void MainWindow::connectConsole()
{
    using console::InputLinesPanel;
    connect(m_monitor, &console::MonitorPanel::transmitLineRequested, m_inputLines,
            &InputLinesPanel::transmit);
    connect(m_monitor, &console::MonitorPanel::clearLineRequested, m_inputLines,
            &InputLinesPanel::clearLine);
    // Sending follows the port: onPortOpened() switches this group on and onPortClosed() switches
    // it off.
    m_enableGroups.add(ui::EnableGroup::MeasureAndSend, m_inputLines->sendButton(1));
    m_enableGroups.add(ui::EnableGroup::MeasureAndSend, m_inputLines->sendButton(2));
}

// The page changes go to the mode controller; what they do to the window's
// own controls comes back from it.
void MainWindow::connectModes()
{
    m_enableGroups.add(ui::EnableGroup::ComButtons, m_topBar->comPortButton());
    m_enableGroups.add(ui::EnableGroup::ComButtons, m_topBar->comSettingButton());
    // The menu entry joins the group that the two handlers below switch: off while the Air Monitor
    // shows, on again with the console.
    m_enableGroups.add(ui::EnableGroup::ComButtonsAndMenu, m_comPortAction);
    // The page's widget joins, not the tab; the group follows the model's controlPageEnabled
    // signal.
    m_enableGroups.add(ui::EnableGroup::ControlPage, m_mainTabs->widget(kControlPage));

    core::ModeController &modes = m_terminal.modes();
    // currentChanged also comes when code changes the tab, so a change that must not reach the
    // mode controller has to block it, as onPortOpened() does.
    connect(m_mainTabs, &QTabWidget::currentChanged, this,
            [&modes](int index) { modes.showMainPage(core::MainPage(index)); });
    connect(m_airMonitor, &airmonitor::AirMonitorPage::pageChanged, &modes,
            &core::ModeController::showAirPage);
    connect(&modes, &core::ModeController::consoleShown, this,
            [this] { m_enableGroups.setEnabled(ui::EnableGroup::ComButtonsAndMenu, true); });
    connect(&modes, &core::ModeController::airMonitorShown, this,
            [this] { m_enableGroups.setEnabled(ui::EnableGroup::ComButtonsAndMenu, false); });
}

// The measurements switch the Control & Test page off while they run; the
// charts' thresholds start at -100 whenever their page shows.
void MainWindow::connectAirMonitor()
{
    m_airMonitor->joinEnableGroups(m_enableGroups);
    connect(m_airModel, &airmonitor::AirMonitor::controlPageEnabled, this,
            [this](bool on) { m_enableGroups.setEnabled(ui::EnableGroup::ControlPage, on); });
    connect(&m_terminal.modes(), &core::ModeController::airMonitorShown, m_airMonitor,
            &airmonitor::AirMonitorPage::pageShown);
    // Passed on signal to signal; the menu's "Option" entry raises the same one, so a receiver
    // connects once for both.
    connect(m_airMonitor, &airmonitor::AirMonitorPage::optionRequested, this,
            &MainWindow::optionRequested);
    // The command panel's lists share the scan's channel-range check, and the
    // time page's channel shows in the panel's channel list.
    connect(m_commandPanel, &console::CommandPanel::settingListChanged, m_airModel,
            &airmonitor::AirMonitor::checkChannelRange);
    connect(m_airModel, &airmonitor::AirMonitor::channelDisplayRequested, m_commandPanel,
            &console::CommandPanel::showChannel);
}

// The survey tool's entries go at the end of the chart menu, all off.
void MainWindow::placeSurvey()
{
    // The survey's dialogs keep a folder of their own, starting where the
    // others start.
    auto *model = new survey::Survey(m_terminal.plan(), *m_airModel, this);
    // The folder is read once, at this moment, so ChartFiles must exist already and have restored
    // its remembered place.
    m_survey = new survey::SurveyView(*model, *m_airModel, *m_airMonitor, m_terminal.plan(),
                                      m_dialogs, m_chartFiles->exeDir().folder(), this);
    m_survey->setAverageSweeps(core::readSurveySettings(m_settings).averageSweeps);
}

// The console's menu serves the model selector always and the whole window
// while Control & Test is the page shown; the chart menu serves the Air
// Monitor tab.
void MainWindow::connectContextMenus()
{
    // The position arrives in the coordinates of the widget that was clicked, while popup() wants
    // screen coordinates. That widget therefore has to do the mapping.
    const auto popUpConsoleMenu = [this](QWidget *source, const QPoint &at) {
        m_monitor->contextMenu()->popup(source->mapToGlobal(at));
    };
    // Child widgets that do not handle a context menu request pass it up, so this one connection
    // also serves clicks on them.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, popUpConsoleMenu](const QPoint &at) {
                // The tabs are hidden while the port is closed, and a click on the window then
                // opens no menu.
                if (!m_mainTabs->isVisible())
                    return;
                if (m_mainTabs->currentIndex() == kControlPage)
                    popUpConsoleMenu(this, at);
                else
                    m_airMonitor->chartMenu()->popup(mapToGlobal(at));
            });
    QComboBox *selector = m_topBar->modelSelector();
    selector->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selector answers its own request, so its menu also opens while the tabs are hidden and
    // the model is still being chosen.
    connect(selector, &QWidget::customContextMenuRequested, this,
            [selector, popUpConsoleMenu](const QPoint &at) { popUpConsoleMenu(selector, at); });
}

graphfiles::GraphDataFiles *MainWindow::graphDataFiles() const
{
    return m_chartFiles->graphData();
}

graphimages::GraphImages *MainWindow::graphImages() const
{
    return m_chartFiles->graphImages();
}

graphimages::TImageSelectForm1 *MainWindow::imageTypeForm() const
{
    return m_chartFiles->imageType();
}

graphimages::TImageViewForm1 *MainWindow::imageViewer() const
{
    return m_chartFiles->imageViewer();
}

const ui::ExeDirPlace &MainWindow::exeDir() const
{
    return m_chartFiles->exeDir();
}

airmonitor::RssiResponseList *MainWindow::rssiList() const
{
    return m_airMonitor->rssiList();
}

void MainWindow::buildMenu()
{
    const MainMenu menu(*menuBar());
    m_viewerAction = menu.imageViewer();
    m_logAction = menu.monitorLog();
    m_comPortAction = menu.comPort();
    m_log =
        new MonitorLogItem(*m_logAction, m_console->log(), m_terminal.features(), m_dialogs, *this);
    // close() runs through closeEvent(), so leaving by the menu also writes the closing commands.
    connect(menu.close(), &QAction::triggered, this, &QWidget::close);
    connect(m_comPortAction, &QAction::triggered, m_portControls, &PortControls::pressComSetting);
    connect(menu.option(), &QAction::triggered, this, &MainWindow::optionRequested);
    connect(menu.version(), &QAction::triggered, this, &MainWindow::versionRequested);
}

bool MainWindow::startMonitorLog(const QString &path, QString *error)
{
    return m_log->start(path, error);
}

void MainWindow::setColor()
{
    // The stored colours have red in the low byte, while QColor::fromRgb() expects it in the high
    // one: pure red is 0x0000FF before the conversion and 0xFF0000 after it.
    m_monitor->setConsoleColours(
        QColor::fromRgb(core::bgrToRgb(m_colours.colour(core::GraphColour::Font))),
        QColor::fromRgb(core::bgrToRgb(m_colours.colour(core::GraphColour::Back))));
    // The page receives the whole colour set, the monitor just its font and background.
    m_airMonitor->setColours(m_colours);
}

core::LinkKind MainWindow::linkKind() const
{
    // Asked of the plan at each call, so the answer follows a change of model.
    return m_terminal.plan().CurrentModel().linkKind;
}

int MainWindow::OpenedModelIndex() const
{
    return m_models->OpenedModelIndex();
}

void MainWindow::pressComPort()
{
    m_portControls->pressComPort();
}

void MainWindow::onPortOpened()
{
    // The exchange just queued must not be replaced by the tab's own query.
    {
        // Blocks the tab widget's own signals, so currentChanged does not reach the mode
        // controller. The page still switches, because the tab bar and the page stack inside keep
        // theirs. The inner braces end the block before the user can change tabs.
        const QSignalBlocker blocker(m_mainTabs);
        m_mainTabs->setCurrentIndex(kControlPage);
    }
    m_mainTabs->setVisible(true);
    m_closedHint->setVisible(false);
    m_enableGroups.setEnabled(ui::EnableGroup::ComButtons, true);
    m_enableGroups.setEnabled(ui::EnableGroup::MeasureAndSend, true);
    showAirMonitorOffer();
    const transport::PortParameters &port = m_portControls->port();
    // For COM3 at 19200 the panel reads "Port: COM3 / Rate: 19200 bps".
    setPanel(0, QStringLiteral("Port: ") + port.portName + QStringLiteral(" / Rate: ") +
                    QString::number(port.bitRate) + QStringLiteral(" bps"));
}

void MainWindow::onPortClosed()
{
    setPanel(0, QString());
    m_enableGroups.setEnabled(ui::EnableGroup::MeasureAndSend, false);
    // The tab index is left alone here; the next onPortOpened() returns to the control page.
    m_mainTabs->setVisible(false);
    m_closedHint->setVisible(true);
}

void MainWindow::showAirMonitorOffer()
{
    // Run at each opening and each mode change, as the terminal's answer can differ between them.
    // Hiding the tab that is current makes Qt select another, and currentChanged then informs the
    // mode controller.
    m_mainTabs->setTabVisible(kAirMonitorPage, m_terminal.offersAirMonitor());
}

QString MainWindow::statusPanel(int panel) const
{
    // Gives the text on display, which can lag behind the last setPanel() until the next frame.
    return m_panels.at(static_cast<size_t>(panel))->text();
}

void MainWindow::showChannel(int channel)
{
    m_topBar->showChannel(channel);
}

void MainWindow::showModemMode(int mode)
{
    m_topBar->showModemMode(mode);
}

// The engine has set the mode: a data mode asserts DTR and locks the port
// buttons until the module is back in command mode.
void MainWindow::commModeChanged(int)
{
    // The argument is ignored because the terminal's state already holds the new mode and can tell
    // whether it is a data mode.
    const bool dataMode = m_terminal.state().isDataMode();
    m_topBar->dtrLed()->setOn(dataMode);
    showAirMonitorOffer();
    m_enableGroups.setEnabled(ui::EnableGroup::ComButtons, !dataMode);
}

// Most texts come with every response: a panel shows the latest at the next
// frame.
void MainWindow::setPanel(int panel, const QString &text)
{
    // A panel number out of range is ignored, so it never becomes an index into the two arrays.
    if (panel < 0 || panel >= kStatusPanels)
        return;
    const auto index = static_cast<size_t>(panel);
    // Stored before the check below, and the scheduled lambda reads the stored text when it runs,
    // not now. Three texts within one frame thus cause a single setText() with the third.
    m_panelTexts[index] = text;
    ui::StatusPanel *shown = m_panels[index];
    if (!m_pacer->isScheduled(shown))
        m_pacer->scheduleFor(shown, [this, shown, index] { shown->setText(m_panelTexts[index]); });
}

// The closing commands are paced on the clock: the window closes once they
// are out.
void MainWindow::closeEvent(QCloseEvent *event)
{
    // True means that commands are still to be written, so this close is refused. Their end
    // triggers close() again, and the window goes when this call then returns false.
    if (m_terminal.writeClosingCommands()) {
        event->ignore();
        return;
    }
    // Updates still waiting for a frame are carried out before the window goes, first the pacer's
    // and then the monitor's.
    m_pacer->flush();
    m_monitor->flush();
    event->accept();
}

} // namespace zmt::shell
