// The Air Monitor tab in the window, on the virtual module.
#include "WindowRig.h"
#include "airmonitor/AirMonitor.h"
#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/ChartMenu.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/RssiResponseList.h"
#include "airmonitor/widgets/StartStopButton.h"
#include "airmonitor/widgets/ThresholdSlider.h"
#include "airmonitor/widgets/TimeChart.h"
#include "airmonitor/widgets/TimePage.h"
#include "console/widgets/CommandIssuePage.h"
#include "console/widgets/CommandPanel.h"
#include "console/widgets/ConsoleMenu.h"
#include "survey/Survey.h"
#include "survey/widgets/SurveyMenu.h"
#include "survey/widgets/SurveyView.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

using namespace zmt;
using zmt::testing::WindowRig;

namespace {

// Positions in the window's main tabs. The tests switch pages and fetch the page widgets by these
// numbers, so they must match the order in which the window holds its tabs.
constexpr int kControlPage = 0;
constexpr int kAirMonitorPage = 1;

// The window with the 434 MHz model chosen and the port open.
void openPort(WindowRig &rig)
{
    // The order matters: start() shows the window and dismisses the caution dialog, and the model
    // is chosen while the port is still closed.
    rig.start();
    rig.selectModel(0);
    rig.pressComPort();
    // pressComPort() waits only until the terminal is no longer opening. Waiting for this monitor
    // line as well keeps the opening's own exchange from running into what a test does next.
    QTRY_VERIFY(rig.monitorText().contains(QStringLiteral(">LoRa command mode")));
}

} // namespace

// Each test builds a rig of its own, so no port, setting or tab choice carries over from one to
// the next. Qt Test pairs a slot with its rows by name: the function ending in _data runs first
// and fills the table.
class TestAirMonitorWindow : public QObject
{
    Q_OBJECT

private slots:
    void contextMenuFollowsTheTab();
    void rightClickOnAChartOpensTheChartMenu_data();
    void rightClickOnAChartOpensTheChartMenu();
    void scanSwitchesTheControlPageOffUntilItStops();
    void modelSelectionResetsBothCharts();
    void setColorPaintsTheCharts();
    void measurementControlsFollowThePort();
    void consoleListsShareTheChannelCheckAndShowTheChannel();
    void surveyAverageComesFromTheSettings_data();
    void surveyAverageComesFromTheSettings();
    void surveyKeysActOnTheAirMonitorTab();
};

void TestAirMonitorWindow::contextMenuFollowsTheTab()
{
    WindowRig rig;
    openPort(rig);
    shell::MainWindow &window = rig.window();
    airmonitor::ChartMenu *chartMenu = window.airMonitor()->chartMenu();
    window.mainTabs()->setCurrentIndex(kAirMonitorPage);
    // The signal is emitted by hand, so this part checks which menu the window picks for the
    // current tab, without a mouse event.
    emit window.customContextMenuRequested(QPoint(200, 200));
    QTRY_VERIFY(chartMenu->isVisible());
    // Closed before the tab changes, since the check below that the chart menu stays hidden would
    // otherwise see this showing of it.
    chartMenu->close();

    window.mainTabs()->setCurrentIndex(kControlPage);
    emit window.customContextMenuRequested(QPoint(200, 200));
    QTRY_VERIFY(window.monitor()->contextMenu()->isVisible());
    QVERIFY(!chartMenu->isVisible());
    window.monitor()->contextMenu()->close();

    // The chart menu's keys act on the tab, also straight after a click on
    // the tab, with the focus still on the tab bar.
    airmonitor::FrequencyChart *chart = window.airMonitor()->frequencyPage()->chart();
    QTabBar *tabs = window.mainTabs()->tabBar();
    // Both F3 presses go to the same focused tab bar, and only the current tab differs between
    // them. On the control page the chart must stay flat; on the Air Monitor page the same key
    // turns 3D on.
    tabs->setFocus();
    QTRY_VERIFY(tabs->hasFocus());
    QTest::keyClick(tabs, Qt::Key_F3);
    QVERIFY(!chart->isThreeD());
    window.mainTabs()->setCurrentIndex(kAirMonitorPage);
    QTest::keyClick(tabs, Qt::Key_F3);
    QVERIFY(chart->isThreeD());
}

void TestAirMonitorWindow::rightClickOnAChartOpensTheChartMenu_data()
{
    // The page's enum value doubles as its index in the inner tabs, which is why the test can cast
    // it to int.
    QTest::addColumn<core::AirPage>("page");
    QTest::newRow("frequency chart") << core::AirPage::Frequency;
    QTest::newRow("time chart") << core::AirPage::Time;
}

// The click goes through the window system as the user's does: a chart keeps
// its mouse events from the widgets around it, the window's menu too.
void TestAirMonitorWindow::rightClickOnAChartOpensTheChartMenu()
{
    QFETCH(core::AirPage, page);
    WindowRig rig;
    openPort(rig);
    shell::MainWindow &window = rig.window();
    window.mainTabs()->setCurrentIndex(kAirMonitorPage);
    airmonitor::AirMonitorPage *air = window.airMonitor();
    air->pages()->setCurrentIndex(int(page));
    // The two charts are of different classes, and a conditional expression needs one common type.
    // Casting the first to QWidget lets the second convert by itself.
    QWidget *chart = page == core::AirPage::Frequency
                         ? static_cast<QWidget *>(air->frequencyPage()->chart())
                         : air->timePage()->chart();
    // The click below is aimed at the native window, so that window has to be on screen first. Qt
    // then finds the widget under the point itself, and the chart's centre must be given in the
    // window's coordinates.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                      chart->mapTo(&window, chart->rect().center()));
    airmonitor::ChartMenu *menu = air->chartMenu();
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    // Checked once the chart menu is up: had the chart let the click through to the window, the
    // console's menu could have opened too.
    QVERIFY(!window.monitor()->contextMenu()->isVisible());
}

void TestAirMonitorWindow::scanSwitchesTheControlPageOffUntilItStops()
{
    WindowRig rig;
    openPort(rig);
    shell::MainWindow &window = rig.window();
    airmonitor::AirMonitorPage *page = window.airMonitor();
    window.mainTabs()->setCurrentIndex(kAirMonitorPage);
    // The running flag, the button and the disabled control page must all have changed by the time
    // the click returns, so they are checked without waiting. The RSSI list fills as answers come
    // in and is polled.
    QTest::mouseClick(page->frequencyPage()->startStop(), Qt::LeftButton);
    QVERIFY(window.airMonitorModel()->scan().isRunning());
    QVERIFY(page->frequencyPage()->startStop()->isChecked());
    QVERIFY(!window.mainTabs()->widget(kControlPage)->isEnabled());
    QTRY_VERIFY(page->rssiList()->text().contains(QStringLiteral("CH3  -")));
    // Nothing of the scan reaches the console.
    QVERIFY(!rig.monitorText().contains(QStringLiteral("@RA")));

    // The inner page change stops it first.
    page->pages()->setCurrentIndex(int(core::AirPage::Time));
    // No wait here either: the scan has to be stopped, and the control page given back, before
    // setCurrentIndex() returns.
    QVERIFY(!window.airMonitorModel()->scan().isRunning());
    QVERIFY(!page->frequencyPage()->startStop()->isChecked());
    QVERIFY(window.mainTabs()->widget(kControlPage)->isEnabled());
    QCOMPARE(rig.terminal().state().measureState, engine::MeasureState::TimeDomain);
}

void TestAirMonitorWindow::modelSelectionResetsBothCharts()
{
    // The port stays closed, as choosing a model alone must refill the lists.
    WindowRig rig;
    rig.start();
    airmonitor::AirMonitorPage *page = rig.window().airMonitor();
    // The list holds 64 channels before a model is chosen. Model 0 has 117, numbered from 0, so
    // its last entry reads 116.
    QCOMPARE(page->frequencyPage()->endChannel()->count(), 64);
    rig.selectModel(0);
    QCOMPARE(page->frequencyPage()->startChannel()->count(), 117);
    QCOMPARE(page->frequencyPage()->endChannel()->currentText(), QStringLiteral("116"));
    QCOMPARE(page->frequencyPage()->chart()->barWidthPercent(), 90);
    QCOMPARE(page->timePage()->measuringChannel()->count(), 117);
    QCOMPARE(page->timePage()->samplingPoints()->value(), 100);
    QCOMPARE(rig.terminal().state().ActiveChannel, 0);
}

// The options dialog's colour changes reach the charts through setColor.
void TestAirMonitorWindow::setColorPaintsTheCharts()
{
    WindowRig rig;
    rig.start();
    shell::MainWindow &window = rig.window();
    // These colours keep red in the lowest byte: 0x0000FF is expected below as QColor(255, 0, 0),
    // not as blue. 0x00FF00 is green in either byte order, so only the first colour proves the
    // order.
    window.colours().setColour(core::GraphColour::C1Start, 0x0000FF);
    window.colours().setColour(core::GraphColour::C2Start, 0x00FF00);
    window.setColor();
    // Draws the chart into an image of its own, so the result does not depend on the screen. The
    // corner pixel must have the exact start colour that was set.
    const auto topLeft = [](airmonitor::RssiChart *chart) {
        QImage image(400, 300, QImage::Format_RGB32);
        chart->renderTo(image, image.size());
        return image.pixelColor(0, 0);
    };
    QCOMPARE(topLeft(window.airMonitor()->frequencyPage()->chart()), QColor(255, 0, 0));
    QCOMPARE(topLeft(window.airMonitor()->timePage()->chart()), QColor(0, 255, 0));
}

void TestAirMonitorWindow::measurementControlsFollowThePort()
{
    WindowRig rig;
    openPort(rig);
    airmonitor::AirMonitorPage *page = rig.window().airMonitor();
    // Held as plain widgets so that one loop can check start buttons and threshold sliders alike.
    const QList<QWidget *> controls{
        page->frequencyPage()->startStop(), page->timePage()->startStop(),
        page->frequencyPage()->threshold(), page->timePage()->threshold()};
    for (QWidget *control : controls)
        QVERIFY(control->isEnabled());
    // The port is open, so this press closes it, and the controls must be off as soon as the
    // helper returns.
    rig.pressComPort();
    for (QWidget *control : controls)
        QVERIFY(!control->isEnabled());
}

// The console's setting lists run the scan's channel-range check, and the
// time page's measuring channel shows in the console's channel list.
void TestAirMonitorWindow::consoleListsShareTheChannelCheckAndShowTheChannel()
{
    WindowRig rig;
    openPort(rig);
    shell::MainWindow &window = rig.window();
    airmonitor::AirMonitorPage *page = window.airMonitor();
    window.mainTabs()->setCurrentIndex(kAirMonitorPage);
    page->pages()->setCurrentIndex(int(core::AirPage::Time));
    QComboBox *measuring = page->timePage()->measuringChannel();
    const int index = measuring->findText(QStringLiteral("27"));
    // QComboBox emits activated only for a user's choice, not for a change made by code, so the
    // test sets the index and emits the signal itself.
    measuring->setCurrentIndex(index);
    emit measuring->activated(index);
    QComboBox *channels = window.commandPanel()->commandIssue()->channelList();
    // The console's list has one entry for each channel from 0, so channel 27 is also index 27.
    QCOMPARE(channels->currentIndex(), 27);

    page->pages()->setCurrentIndex(int(core::AirPage::Frequency));
    // The user picks a start above the end, as the warnings allow.
    for (const auto &[list, text] : {std::pair{page->frequencyPage()->startChannel(), "100"},
                                     std::pair{page->frequencyPage()->endChannel(), "20"}}) {
        const int at = list->findText(QString::fromLatin1(text));
        list->setCurrentIndex(at);
        emit list->activated(at);
    }
    window.mainTabs()->setCurrentIndex(kControlPage);
    // Dropped here so that the comparison sees only what the next selection raises, not warnings
    // from picking the reversed range.
    rig.dialogs.warnings.clear();
    // Changing the index is enough to run the check; no activated signal is emitted for this list.
    window.commandPanel()->commandIssue()->idList()->setCurrentIndex(5);
    QCOMPARE(rig.dialogs.warnings,
             QStringList{QStringLiteral("Please enter start channel smaller than end channel.")});
}

void TestAirMonitorWindow::surveyAverageComesFromTheSettings_data()
{
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("sweeps");
    // The accepted range is 1 to 1000 and the default is 10. A number outside the range moves to
    // the nearer end, so 0 gives 1 and 5000 gives 1000, while a missing or unreadable value gives
    // the default.
    QTest::newRow("none: 10") << QByteArray() << 10;
    QTest::newRow("4") << QByteArray("[Survey]\r\nAverageSweeps=4\r\n") << 4;
    QTest::newRow("0 is 1") << QByteArray("[Survey]\r\nAverageSweeps=0\r\n") << 1;
    QTest::newRow("past 1000 is 1000") << QByteArray("[Survey]\r\nAverageSweeps=5000\r\n") << 1000;
    QTest::newRow("no number: 10") << QByteArray("[Survey]\r\nAverageSweeps=ten\r\n") << 10;
}

void TestAirMonitorWindow::surveyAverageComesFromTheSettings()
{
    QFETCH(QByteArray, section);
    QFETCH(int, sweeps);
    // The shipped text ends with a line end, so the section can simply be appended. It has to go
    // in through the constructor, which writes the file before it creates the start-up.
    WindowRig rig(zmt::testing::shippedSettings() + section);
    rig.start();
    QCOMPARE(rig.window().survey()->model().statistics().averageSweeps(), sweeps);
    QCOMPARE(rig.window().survey()->menu()->average()->text(),
             QStringLiteral("Average of the last %1 sweeps").arg(sweeps));
}

// The survey's Alt keys reach the survey from anywhere on the tab, and
// nowhere else.
void TestAirMonitorWindow::surveyKeysActOnTheAirMonitorTab()
{
    WindowRig rig;
    openPort(rig);
    shell::MainWindow &window = rig.window();
    QAction *minimum = window.survey()->menu()->minimumHold();
    window.mainTabs()->setCurrentIndex(kControlPage);
    // Sent to the control page's own widget, where Alt+M must leave the survey alone.
    QTest::keyClick(window.mainTabs()->currentWidget(), Qt::Key_M, Qt::AltModifier);
    QVERIFY(!minimum->isChecked());
    window.mainTabs()->setCurrentIndex(kAirMonitorPage);
    QTabBar *tabs = window.mainTabs()->tabBar();
    // With the focus on the tab bar, outside the survey's own widgets, the same key must still
    // reach the survey.
    tabs->setFocus();
    QTRY_VERIFY(tabs->hasFocus());
    QTest::keyClick(tabs, Qt::Key_M, Qt::AltModifier);
    QVERIFY(minimum->isChecked());
}

// Supplies main() and the application object, then runs the private slots in turn. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAirMonitorWindow)
#include "tst_airmonitorwindow.moc"
