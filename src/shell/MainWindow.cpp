#include "shell/MainWindow.h"

#include "airmonitor/RssiListFeed.h"
#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/RssiResponseList.h"
#include "console/widgets/ConsoleMenu.h"
#include "console/widgets/MonitorPanel.h"
#include "core/SettingsFile.h"
#include "core/Terminal.h"
#include "engine/HexText.h"
#include "shell/CautionDialog.h"
#include "shell/ComPortDialog.h"
#include "shell/RunningTimeCounter.h"
#include "shell/TopBar.h"
#include "transport/SerialLink.h"
#include "ui/LedIndicator.h"
#include "ui/StatusPanel.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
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
      m_paths(paths)
{
    setObjectName(QStringLiteral("MainWindow"));
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    m_topBar = new TopBar(*m_pacer, central);
    m_mainTabs = new QTabWidget(central);
    m_mainTabs->addTab(buildControlPage(), QStringLiteral(" Control  && Test   "));
    m_airMonitor = new airmonitor::AirMonitorPage(*m_pacer);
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
    engine.setMonitor(m_monitor);
    m_rssiFeed = std::make_unique<airmonitor::RssiListFeed>(
        engine.features(),
        [list = m_airMonitor->rssiList()](const QString &line) { list->append(line); });
    engine.setStatus(this);
    engine.setTopBar(this);
    engine.setAlerts(&m_dialogs);

    const core::SerialPortSettings port = core::readSerialPortSettings(m_settings);
    m_port.portName = port.portName;
    m_port.bitRate = port.bitRate;
    engine.resetLink();
    engine.state().measureState = engine::MeasureState::Console;
    readSettings();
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

    // The console's menu serves the model selector always and the whole
    // window while Control & Test is the page shown.
    const auto popUpConsoleMenu = [this](QWidget *source, const QPoint &at) {
        m_monitor->contextMenu()->popup(source->mapToGlobal(at));
    };
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, popUpConsoleMenu](const QPoint &at) {
                if (m_mainTabs->isVisible() && m_mainTabs->currentIndex() == kControlPage)
                    popUpConsoleMenu(this, at);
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
}

QWidget *MainWindow::buildControlPage()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    m_monitor = new console::MonitorPanel(m_dialogs, *m_pacer, page);
    layout->addWidget(m_monitor, 1);
    return page;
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

airmonitor::RssiResponseList *MainWindow::rssiList() const
{
    return m_airMonitor->rssiList();
}

void MainWindow::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    QAction *viewer = file->addAction(QStringLiteral("Image viewer"));
    viewer->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    viewer->setEnabled(false);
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

void MainWindow::readSettings()
{
    m_startup = core::readStartupSettings(m_settings);
    m_colours = m_startup.colours;
    m_terminal.engine().state().CPUpower = m_startup.cpuPower;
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
    m_enableGroups.setEnabled(ui::EnableGroup::ComButtons, true);
    const QString item = m_topBar->modelSelector()->itemText(index);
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
    const int selected = m_topBar->modelSelector()->currentIndex();
    if (m_terminal.openPort(m_port) == core::Terminal::OpenResult::Opened)
        m_openedModelIndex = selected;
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
