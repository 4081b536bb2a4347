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
#include "core/DialogFolders.h"
#include "core/SettingsFile.h"
#include "core/Terminal.h"
#include "engine/HexText.h"
#include "engine/Ticker.h"
#include "graphfiles/widgets/GraphDataFiles.h"
#include "graphimages/widgets/GraphImages.h"
#include "graphimages/widgets/ImageSelectForm.h"
#include "graphimages/widgets/ImageViewForm.h"
#include "lan/AdapterConnection.h"
#include "lan/widgets/TcpIpForm.h"
#include "shell/CautionDialog.h"
#include "shell/ComPortDialog.h"
#include "shell/RunningTimeCounter.h"
#include "shell/TopBar.h"
#include "survey/Survey.h"
#include "survey/widgets/SurveyView.h"
#include "tools/ToolsModel.h"
#include "tools/widgets/ToolsPanel.h"
#include "transport/SerialLink.h"
#include "ui/LedIndicator.h"
#include "ui/StatusPanel.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zmt::shell {
namespace {

constexpr int kControlPage = int(core::MainPage::ControlTest);
constexpr int kAirMonitorPage = int(core::MainPage::AirMonitor);

} // namespace

MainWindow::MainWindow(core::Terminal &terminal, ui::UserDialogs &dialogs,
                       const core::SettingsFile &settings, const core::AppPaths &paths,
                       QWidget *parent)
    : QMainWindow(parent), m_terminal(terminal), m_dialogs(dialogs), m_settings(settings),
      m_paths(paths), m_exeDir(core::firstDialogFolder(paths))
{
    setObjectName(QStringLiteral("MainWindow"));
    rememberDialogPlace();
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    m_topBar = new TopBar(*m_pacer, central);
    m_mainTabs = new QTabWidget(central);
    m_mainTabs->addTab(buildControlPage(), QStringLiteral(" Control  && Test   "));
    m_airModel =
        new airmonitor::AirMonitor(m_terminal.features(), m_terminal.plan(), m_terminal.modes(),
                                   std::make_unique<engine::TimerTicker>(), this);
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
    layout->addWidget(m_closedHint, 1);
    setCentralWidget(central);

    for (ui::StatusPanel *&panel : m_panels) {
        panel = new ui::StatusPanel(this);
        statusBar()->addWidget(panel, 1);
    }
    m_runningTime = new RunningTimeCounter(this);
    statusBar()->addPermanentWidget(m_runningTime);
    m_comPortDialog = new ComPortDialog(this);
    buildMenu();

    engine::Engine &engine = m_terminal.engine();
    engine.setMonitor(&m_console->log());
    engine.setStatus(this);
    engine.setTopBar(this);
    engine.setAlerts(&m_dialogs);

    const core::SerialPortSettings port = core::readSerialPortSettings(m_settings);
    m_port.portName = port.portName;
    m_port.bitRate = port.bitRate;
    engine.resetLink();
    engine.state().measureState = engine::MeasureState::Console;
    readSettings();
    m_console->commands().setInitNumber(m_startup.initNumber);
    setColor();
    fillModelList();
    m_topBar->comPortButton()->setText(m_port.portName + QStringLiteral(" Port"));

    transport::SerialLink &link = m_terminal.link();
    connect(&link, &transport::SerialLink::dsrChanged, m_topBar->dsrLed(),
            &ui::LedIndicator::setOn);
    connect(&link, &transport::SerialLink::ctsChanged, m_topBar->ctsLed(),
            &ui::LedIndicator::setOn);
    connect(&m_terminal, &core::Terminal::portOpened, this, &MainWindow::onPortOpened);
    connect(&m_terminal, &core::Terminal::portClosed, this, &MainWindow::onPortClosed);
    connect(m_topBar->modelSelector(), &QComboBox::activated, this, &MainWindow::onModelSelected);
    connect(m_topBar->comPortButton(), &QPushButton::clicked, this, &MainWindow::pressComPort);
    connect(m_topBar->comSettingButton(), &QPushButton::clicked, this,
            &MainWindow::pressComSetting);
    connect(m_topBar->restartButton(), &QPushButton::clicked, this, &MainWindow::pressComSetting);
    connectModes();
    connectConsole();
    connectAirMonitor();
    placeSurvey();
    placeChartFiles();

    // The console's menu serves the model selector always and the whole
    // window while Control & Test is the page shown; the chart menu serves
    // the Air Monitor tab.
    const auto popUpConsoleMenu = [this](QWidget *source, const QPoint &at) {
        m_monitor->contextMenu()->popup(source->mapToGlobal(at));
    };
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, popUpConsoleMenu](const QPoint &at) {
                if (!m_mainTabs->isVisible())
                    return;
                if (m_mainTabs->currentIndex() == kControlPage)
                    popUpConsoleMenu(this, at);
                else
                    m_airMonitor->chartMenu()->popup(mapToGlobal(at));
            });
    QComboBox *selector = m_topBar->modelSelector();
    selector->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(selector, &QWidget::customContextMenuRequested, this,
            [selector, popUpConsoleMenu](const QPoint &at) { popUpConsoleMenu(selector, at); });

    for (QWidget *widget : findChildren<QWidget *>())
        widget->setToolTipDuration(5000);
    resize(1280, 820);
    move(0, 0);
}

MainWindow::~MainWindow()
{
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
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    m_monitor = new console::MonitorPanel(m_dialogs, *m_pacer, m_terminal.textEncoding(), page);
    m_console = std::make_unique<console::Console>(m_terminal.features(), *m_monitor,
                                                   m_terminal.textEncoding());
    m_inputLines = new console::InputLinesPanel(m_console->lines(), m_console->frames(), *m_pacer);
    left->addWidget(m_monitor, 1);
    left->addWidget(m_inputLines);
    m_commandPanel =
        new console::CommandPanel(m_console->commands(), m_console->portTest(), *m_pacer);
    layout->addLayout(left, 1);
    layout->addWidget(m_commandPanel, 1);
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
    m_enableGroups.add(ui::EnableGroup::MeasureAndSend, m_inputLines->sendButton(1));
    m_enableGroups.add(ui::EnableGroup::MeasureAndSend, m_inputLines->sendButton(2));
}

// The page changes go to the mode controller; what they do to the window's
// own controls comes back from it.
void MainWindow::connectModes()
{
    m_enableGroups.add(ui::EnableGroup::ComButtons, m_topBar->comPortButton());
    m_enableGroups.add(ui::EnableGroup::ComButtons, m_topBar->comSettingButton());
    m_enableGroups.add(ui::EnableGroup::ComButtonsAndMenu, m_comPortAction);
    m_enableGroups.add(ui::EnableGroup::ControlPage, m_mainTabs->widget(kControlPage));

    core::ModeController &modes = m_terminal.modes();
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
    m_survey = new survey::SurveyView(*model, *m_airModel, *m_airMonitor, m_terminal.plan(),
                                      m_dialogs, m_exeDir.folder(), this);
    m_survey->setAverageSweeps(core::readSurveySettings(m_settings).averageSweeps);
}

// An installed terminal starts its dialogs where the last file of an earlier
// run was and keeps the place for the next run.
void MainWindow::rememberDialogPlace()
{
    if (!m_paths.installed)
        return;
    if (const QString last = core::rememberedDialogFile(m_settings); !last.isEmpty())
        m_exeDir.setLastFile(last);
    m_exeDir.setLastFileListener(
        [this](const QString &path) { core::rememberDialogFile(m_settings, path); });
}

// The chart menu's file, image and print entries, the image type dialog and
// the image viewer, made once. The four graph entries serve the Air Monitor
// tab only.
void MainWindow::placeChartFiles()
{
    airmonitor::ChartMenu *menu = m_airMonitor->chartMenu();
    m_imageType = new graphimages::TImageSelectForm1(this);
    m_imageViewer = new graphimages::TImageViewForm1(m_dialogs, m_exeDir, this);
    m_graphData = new graphfiles::GraphDataFiles(
        *m_airMonitor, *m_airModel, m_terminal.plan(), m_terminal.textEncoding(), m_dialogs,
        m_exeDir, [this](int index) { selectModelOfFile(index); }, this);
    m_graphImages = new graphimages::GraphImages(
        *m_airMonitor, m_dialogs, *m_imageType, m_exeDir,
        [this] {
            return m_clipboardImageType ? m_clipboardImageType()
                                        : graphimages::ClipboardImageType::Emf;
        },
        this);
    connect(menu->saveGraphData(), &QAction::triggered, m_graphData,
            &graphfiles::GraphDataFiles::save);
    connect(menu->readGraphData(), &QAction::triggered, m_graphData,
            &graphfiles::GraphDataFiles::read);
    connect(menu->saveImage(), &QAction::triggered, m_graphImages,
            &graphimages::GraphImages::saveImage);
    connect(menu->copyToClipboard(), &QAction::triggered, m_graphImages,
            &graphimages::GraphImages::copyToClipboard);
    connect(menu->printGraph(), &QAction::triggered, m_graphImages,
            &graphimages::GraphImages::print);
    connect(menu->imageViewer(), &QAction::triggered, this, &MainWindow::showImageViewer);
    connect(m_viewerAction, &QAction::triggered, this, &MainWindow::showImageViewer);

    const QList<QAction *> graphEntries{menu->saveGraphData(), menu->readGraphData(),
                                        menu->printGraph(), menu->saveImage()};
    const auto enableGraphEntries = [graphEntries](bool on) {
        for (QAction *entry : graphEntries)
            entry->setEnabled(on);
    };
    enableGraphEntries(false);
    connect(&m_terminal.modes(), &core::ModeController::consoleShown, this,
            [enableGraphEntries] { enableGraphEntries(false); });
    connect(&m_terminal.modes(), &core::ModeController::airMonitorShown, this,
            [enableGraphEntries] { enableGraphEntries(true); });
}

void MainWindow::showImageViewer()
{
    m_imageViewer->show();
    m_imageViewer->raise();
    m_imageViewer->activateWindow();
}

// A graph file read back selects its model as the selector would, but leaves
// the port buttons alone: the file may be read while the port is open.
void MainWindow::selectModelOfFile(int index)
{
    QComboBox *selector = m_topBar->modelSelector();
    core::CHPlan &plan = m_terminal.plan();
    if (index == selector->currentIndex() &&
        plan.CurrentModel().Row == plan.OfferedModels().value(index, -1))
        return;
    if (!plan.SelectModel(index))
        return;
    selector->setCurrentIndex(index);
    const QString item = selector->itemText(index);
    m_airModel->stopMeasurements();
    m_airMonitor->setModelName(item);
    m_airMonitor->resetFrequencyChart();
    m_airMonitor->resetTimeChart();
    showModelCaption(item);
}

airmonitor::RssiResponseList *MainWindow::rssiList() const
{
    return m_airMonitor->rssiList();
}

void MainWindow::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    m_viewerAction = file->addAction(QStringLiteral("Image viewer"));
    m_viewerAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    m_logAction = file->addAction(QStringLiteral("Monitor log to file..."));
    m_logAction->setCheckable(true);
    m_logAction->setToolTip(QStringLiteral("Append everything the main monitor shows to a file"));
    connect(m_logAction, &QAction::triggered, this, &MainWindow::chooseMonitorLog);
    // Told in a box too, as the monitor's line scrolls away under traffic;
    // from the event loop, since the write that failed runs inside the pump.
    m_console->log().setClosedByFailure([this](const QString &message) {
        m_logAction->setChecked(false);
        QMetaObject::invokeMethod(
            this, [this, message] { m_dialogs.warn(message); }, Qt::QueuedConnection);
    });
    QAction *close = file->addAction(QStringLiteral("Close"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connect(close, &QAction::triggered, this, &QWidget::close);

    QMenu *setting = menuBar()->addMenu(QStringLiteral("Setting"));
    m_comPortAction = setting->addAction(QStringLiteral("COM port"));
    m_comPortAction->setShortcut(QKeySequence(Qt::Key_F2));
    connect(m_comPortAction, &QAction::triggered, this, &MainWindow::pressComSetting);
    QAction *option = setting->addAction(QStringLiteral("Option"));
    option->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    connect(option, &QAction::triggered, this, &MainWindow::optionRequested);

    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    QAction *version = help->addAction(QStringLiteral("Version"));
    connect(version, &QAction::triggered, this, &MainWindow::versionRequested);
}

// Checking the item asks for the file; unchecking it closes the log.
void MainWindow::chooseMonitorLog(bool on)
{
    console::MonitorLog &log = m_console->log();
    if (!on) {
        const QString path = log.path();
        log.close();
        m_terminal.features().writeMessage(QStringLiteral("Monitor log closed: ") + path);
        return;
    }
    m_logAction->setChecked(false);
    const QString start =
        m_logPath.isEmpty() ? QDir::home().filePath(QStringLiteral("zmt-monitor.log")) : m_logPath;
    const QString path =
        m_dialogs.appendFileName(this, QStringLiteral("Monitor log to file"), start,
                                 QStringLiteral("Log files (*.log *.txt);;"
                                                "All files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!startMonitorLog(path, &error))
        m_dialogs.warn(QStringLiteral("The monitor log file %1 cannot be opened (%2). The "
                                      "terminal goes on without a log.")
                           .arg(QDir::toNativeSeparators(path), error));
}

bool MainWindow::startMonitorLog(const QString &path, QString *error)
{
    console::MonitorLog &log = m_console->log();
    if (!log.open(path, error))
        return false;
    m_logAction->setChecked(true);
    m_logPath = path;
    m_terminal.features().writeMessage(QStringLiteral("Monitor log to file: ") +
                                       QDir::toNativeSeparators(path));
    return true;
}

void MainWindow::readSettings()
{
    m_startup = core::readStartupSettings(m_settings);
    m_colours = m_startup.colours;
    m_terminal.engine().state().CPUpower = m_startup.cpuPower;
    m_terminal.textEncoding().setEncoding(m_startup.textEncoding);
    // The application's name, not its display name: Qt appends a display name
    // to every window caption.
    QApplication::setApplicationName(m_startup.appTitle);
    QPixmap icon(m_paths.resource(m_startup.appIcon));
    if (icon.isNull()) {
        icon.load(QStringLiteral(":/zmt/zmt-terminal.svg"));
        m_monitor->MonitorWrite(
            QStringLiteral(">The icon file \"") + m_startup.appIcon +
            QStringLiteral("\" could not be loaded; the built-in icon is used.\r\n"));
    }
    QApplication::setWindowIcon(QIcon(icon));
    setWindowIcon(QIcon(icon));
    setWindowTitle(m_startup.formCaption);
}

void MainWindow::setColor()
{
    m_monitor->setConsoleColours(
        QColor::fromRgb(core::bgrToRgb(m_colours.colour(core::GraphColour::Font))),
        QColor::fromRgb(core::bgrToRgb(m_colours.colour(core::GraphColour::Back))));
    m_airMonitor->setColours(m_colours);
}

void MainWindow::fillModelList()
{
    QComboBox *selector = m_topBar->modelSelector();
    selector->clear();
    selector->setPlaceholderText(QStringLiteral("Please select the model name"));
    selector->addItems(m_terminal.plan().FillModelList(m_startup.destination));
    selector->setCurrentIndex(-1);
}

void MainWindow::onModelSelected(int index)
{
    if (!m_terminal.plan().SelectModel(index))
        return;
    const QString item = m_topBar->modelSelector()->itemText(index);
    m_airModel->stopMeasurements();
    m_airMonitor->setModelName(item);
    m_airMonitor->resetFrequencyChart();
    m_airMonitor->resetTimeChart();
    m_enableGroups.setEnabled(ui::EnableGroup::ComButtons, true);
    showModelCaption(item);
}

void MainWindow::showModelCaption(const QString &item)
{
    const QString caption = m_startup.formCaption + QStringLiteral(" for ") + item;
    setWindowTitle(linkKind() == core::LinkKind::TcpIp
                       ? caption + QStringLiteral(" ( Uses TCP/IP )")
                       : caption);
}

core::LinkKind MainWindow::linkKind() const
{
    return m_terminal.plan().CurrentModel().linkKind;
}

void MainWindow::usePortForThisRun(const QString &portName)
{
    m_port.portName = portName;
    m_topBar->comPortButton()->setText(m_port.portName + QStringLiteral(" Port"));
}

void MainWindow::pressComPort()
{
    if (m_terminal.plan().CurrentModel().Row < 0) {
        if (m_caution)
            m_caution->show();
        return;
    }
    if (m_terminal.isPortOpen()) {
        m_terminal.closePort();
        return;
    }
    if (!connectAdapterFirst())
        return;
    const int selected = m_topBar->modelSelector()->currentIndex();
    if (m_terminal.openPort(m_port) == core::Terminal::OpenResult::Opened)
        m_openedModelIndex = selected;
}

// A LAN model's port opens with its adapter's control connection: unless it
// is up, the user gives the address, and cancelling leaves the port closed.
// The port opens while the connection is made; what the DTR control sends
// meanwhile waits for it.
bool MainWindow::connectAdapterFirst()
{
    if (linkKind() != core::LinkKind::TcpIp || !m_adapterConnection ||
        m_adapterConnection->isConnected())
        return true;
    if (m_dialogs.runModal(*m_tcpIpForm) != QDialog::Accepted)
        return false;
    m_adapterConnection->connectToAdapter(m_tcpIpForm->RemoteAddress(),
                                          m_tcpIpForm->RemotePort().toUShort());
    return true;
}

void MainWindow::pressComSetting()
{
    m_terminal.closePort();
    m_comPortDialog->present(m_terminal.link().catalog().ports(), m_port);
    if (m_dialogs.runModal(*m_comPortDialog) != QDialog::Accepted)
        return;
    m_port = m_comPortDialog->chosen();
    m_topBar->modelSelector()->setEnabled(true);
    m_topBar->comPortButton()->setText(m_port.portName + QStringLiteral(" port"));
    // The choice holds for this run even when it cannot be stored.
    QString error;
    if (!core::writeSerialPortSettings(m_settings, {m_port.portName, m_port.bitRate}, &error))
        m_dialogs.warn(
            QStringLiteral("The port choice could not be saved; it holds for this run only.\n%1")
                .arg(error));
}

void MainWindow::onPortOpened()
{
    m_topBar->dtrLed()->setOn(false);
    m_topBar->setPortLed(true);
    const transport::SerialLink &link = m_terminal.link();
    m_topBar->dsrLed()->setOn(link.dsr().value_or(false));
    m_topBar->ctsLed()->setOn(link.cts().value_or(false));
    // The exchange just queued must not be replaced by the tab's own query.
    {
        const QSignalBlocker blocker(m_mainTabs);
        m_mainTabs->setCurrentIndex(kControlPage);
    }
    m_mainTabs->setVisible(true);
    m_closedHint->setVisible(false);
    m_enableGroups.setEnabled(ui::EnableGroup::ComButtons, true);
    m_enableGroups.setEnabled(ui::EnableGroup::MeasureAndSend, true);
    setAirMonitorOffered(m_terminal.plan().CurrentModel().UnitKind != core::TModelType::Tx);
    setPanel(0, QStringLiteral("Port: ") + m_port.portName + QStringLiteral(" / Rate: ") +
                    QString::number(m_port.bitRate) + QStringLiteral(" bps"));
    m_topBar->modelSelector()->setEnabled(false);
}

void MainWindow::onPortClosed()
{
    if (m_openedModelIndex >= 0)
        m_topBar->modelSelector()->setCurrentIndex(m_openedModelIndex);
    m_topBar->dtrLed()->setOn(false);
    m_topBar->dsrLed()->setOn(false);
    m_topBar->ctsLed()->setOn(false);
    setPanel(0, QString());
    m_topBar->setPortLed(false);
    m_enableGroups.setEnabled(ui::EnableGroup::MeasureAndSend, false);
    m_topBar->modelSelector()->setEnabled(true);
    m_mainTabs->setVisible(false);
    m_closedHint->setVisible(true);
}

void MainWindow::setAirMonitorOffered(bool offered)
{
    m_mainTabs->setTabVisible(kAirMonitorPage, offered);
}

QString MainWindow::statusPanel(int panel) const
{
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

void MainWindow::commModeChanged(int mode)
{
    const bool commandMode = mode == 0;
    m_topBar->dtrLed()->setOn(!commandMode);
    setAirMonitorOffered(commandMode &&
                         m_terminal.plan().CurrentModel().UnitKind != core::TModelType::Tx);
    m_enableGroups.setEnabled(ui::EnableGroup::ComButtons, commandMode);
}

// Most texts come with every response: they are shown at the next frame.
void MainWindow::setPanel(int panel, const QString &text)
{
    if (panel < 0 || panel >= kStatusPanels)
        return;
    ui::StatusPanel *shown = m_panels[static_cast<size_t>(panel)];
    m_pacer->scheduleFor(shown, [shown, text] { shown->setText(text); });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_terminal.writeClosingCommands();
    m_pacer->flush();
    m_monitor->flush();
    event->accept();
}

} // namespace zmt::shell
