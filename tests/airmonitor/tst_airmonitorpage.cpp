/*
 * Drives the air monitor page on a virtual module and checks its texts, its state and single
 * pixels of its charts. Each test builds a fresh PageRig, which joins the module loop, the
 * monitor, the display pacer and the page. Tests that scan or sample turn the loop so that the
 * exchange with the module can proceed; others hand levels straight to a chart. Helpers draw a
 * chart into an image that shares the widget's coordinates, and expected colours come from the
 * same default set that the rig gives the page.
 */
#include "AirRig.h"
#include "ModuleLoop.h"
#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/ChartMenu.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/RssiResponseList.h"
#include "airmonitor/widgets/StampPanel.h"
#include "airmonitor/widgets/StartStopButton.h"
#include "airmonitor/widgets/TimeChart.h"
#include "airmonitor/widgets/TimePage.h"
#include "core/GraphColours.h"
#include "ui/DisplayPacer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace zmt;
using airmonitor::BarKind;
using airmonitor::FrequencyChart;
using airmonitor::RssiChart;
using airmonitor::TimeChart;
using core::AirPage;
using core::GraphColour;
using zmt::testing::AirRig;
using zmt::testing::ModuleLoop;

namespace {

// Converts from the stored blue-green-red order to Qt's. The result is opaque, so it compares
// equal to a pixel read from an RGB32 image.
QColor colourOf(GraphColour which)
{
    return QColor::fromRgb(core::bgrToRgb(core::GraphColours().colour(which)));
}

// The page on the virtual module, shown, with a model chosen and the
// default colours.
struct PageRig
{
    // `row` picks the model: the default 3 gives the frequency chart a home range of -0.5 to
    // 116.5, while 1 gives channels 7 to 46.
    explicit PageRig(int row = 3) : air(loop.engine(), row)
    {
        page.resize(1200, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.resetFrequencyChart();
        page.resetTimeChart();
        page.setColours(core::GraphColours());
    }

    FrequencyChart *frequencyChart() { return page.frequencyPage()->chart(); }
    TimeChart *timeChart() { return page.timePage()->chart(); }

    // Whole sweeps of first..last; the scan runs on.
    void sweep(int first, int last, int sweeps)
    {
        air.scan().selectStartChannel(first);
        air.scan().selectEndChannel(last);
        int done = 0;
        // The counter is a local captured by reference, so the connection must be cut before this
        // function returns; the scan still runs then and would go on counting into a dead
        // variable.
        const auto counting = QObject::connect(
            &air.scan(), &airmonitor::FrequencyScan::sweepCompleted, &page, [&done] { ++done; });
        air.scan().press(true);
        loop.runUntil([&] { return done == sweeps; });
        QObject::disconnect(counting);
    }

    // The order matters: the monitor is built on the loop's engine, and the page on the monitor
    // and the pacer. Members are destroyed in reverse, so the page goes before what it refers to.
    ModuleLoop loop;
    AirRig air;
    ui::DisplayPacer pacer;
    airmonitor::AirMonitorPage page{air.monitor, air.plan, pacer};
};

// The chart as every rendering draws it, at its size on screen.
QImage rendered(RssiChart *chart)
{
    // Brings the plot up to date at once, without waiting for a scheduled repaint. The image has
    // the widget's size, so positions from axisRect() and coordToPixel() index it directly.
    chart->replot();
    QImage image(chart->size(), QImage::Format_RGB32);
    chart->renderTo(image, image.size());
    return image;
}

int countColour(const QImage &image, const QRect &box, const QColor &colour)
{
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the box, hence the inclusive
    // bounds.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

int keyPixel(RssiChart *chart, double key)
{
    // Rounds to the nearest column, where a one-pixel line at `key` is expected.
    return int(std::lround(chart->xAxis->coordToPixel(key)));
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the test
// of the same name, which then runs once per row with a new rig.
class TestAirMonitorPage : public QObject
{
    Q_OBJECT

private slots:
    void clickOnABarStopsTheScanAndReadsItOut_data();
    void clickOnABarStopsTheScanAndReadsItOut();
    void clickOnASampleReadsItOut();
    void zoomKeepsTheLevelAxis_data();
    void zoomKeepsTheLevelAxis();
    void centreMarksWhenTheCentreLineIsOff_data();
    void centreMarksWhenTheCentreLineIsOff();
    void anyPainterGetsTheSamePicture();
    void samplesRepaintOncePerFrame();
    void chartMenuEntries_data();
    void chartMenuEntries();
    void shortcutsActFromThePage();
    void threeDDrawsADepth_data();
    void threeDDrawsADepth();
    void resetsForTheModel();
    void logStampsTheActiveChart();
    void responseListShowsEachAnswer();
};

void TestAirMonitorPage::clickOnABarStopsTheScanAndReadsItOut_data()
{
    QTest::addColumn<BarKind>("kind");
    QTest::newRow("level bar") << BarKind::Level;
    QTest::newRow("peak bar") << BarKind::Peak;
}

// Scans channels 3 to 12, clicks one bar and follows the effects: the scan stops, the button comes
// up, the tooltip and title give the reading, and a cross hair marks the bar until the next start.
void TestAirMonitorPage::clickOnABarStopsTheScanAndReadsItOut()
{
    QFETCH(BarKind, kind);
    PageRig rig;
    rig.air.enter(AirPage::Frequency);
    rig.loop.run();
    // Peaks must be held over the four sweeps, or no channel's peak could stand above its last
    // level.
    rig.page.frequencyPage()->peakHold()->setChecked(true);
    rig.sweep(3, 12, 4);
    FrequencyChart *chart = rig.frequencyChart();
    // A channel whose peak stands above its last level, for the peak bar.
    int channel = 3;
    while (channel < 12 &&
           rig.air.table().peak[size_t(channel)] <= rig.air.table().current[size_t(channel)])
        ++channel;
    // 12 means that none of the channels 3 to 11 fits; the peak bar would then have no visible
    // part to click.
    QVERIFY(channel < 12);
    const int level = kind == BarKind::Peak ? rig.air.table().peak[size_t(channel)]
                                            : rig.air.table().current[size_t(channel)];
    chart->replot();
    // One pixel below the top lies inside the bar. For the peak bar this is the part that rises
    // above the level bar.
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->barTop(kind, channel) + QPoint(0, 1));

    QVERIFY(!rig.air.scan().isRunning());
    QVERIFY(!rig.page.frequencyPage()->startStop()->isChecked());
    // The digits count steps of 0.0001 MHz: channel 3 gives 750 + 3 * 125 = 1125, so "433.1125".
    // The padding to four digits matters below 1000, as in 0875 for channel 1.
    const QString frequency =
        QStringLiteral("433.%1").arg(750 + channel * 125, 4, 10, QLatin1Char('0'));
    QCOMPARE(chart->toolTip(),
             QStringLiteral("%1ch  %2MHz  %3dBm").arg(channel).arg(frequency).arg(level));
    QCOMPARE(chart->titleLine(2), QStringLiteral("Channel: %1ch  / Freq.: %2MHz   /   Level: %3dBm")
                                      .arg(channel)
                                      .arg(frequency)
                                      .arg(level));
    // The cross hair's colour tells which of the two bars was clicked.
    const QColor crossHair =
        colourOf(kind == BarKind::Peak ? GraphColour::C1AnaLine2 : GraphColour::C1AnaLine1);
    const QRect area = chart->axisRect()->rect();
    const int x = keyPixel(chart, channel);
    const int y = int(std::lround(chart->yAxis->coordToPixel(level)));
    QImage image = rendered(chart);
    // Both probes lie five pixels inside the plot's edge, one on the vertical line at the channel
    // and one on the horizontal line at the level.
    QCOMPARE(image.pixelColor(x, area.top() + 5), crossHair);
    QCOMPARE(image.pixelColor(area.left() + 5, y), crossHair);

    // A new start forgets the clicked bar.
    rig.air.scan().press(true);
    image = rendered(chart);
    QVERIFY(image.pixelColor(x, area.top() + 5) != crossHair);
    QVERIFY(chart->toolTip().isEmpty());
}

// Clicks the seventh sample of a running measurement and expects the sampling to stop, the level
// in tooltip and title, and a line through the sample. Channel 5 gives 750 + 5 * 125 = 1375, hence
// 433.1375 MHz.
void TestAirMonitorPage::clickOnASampleReadsItOut()
{
    PageRig rig;
    rig.air.enter(AirPage::Time);
    rig.page.pages()->setCurrentIndex(int(AirPage::Time));
    rig.air.sampling().selectMeasuringChannel(5);
    rig.loop.run();
    rig.air.sampling().press(true);
    rig.loop.run();
    // The test fires the ticker itself, so sampling does not depend on real time. The loop runs
    // after each tick to let that sample's exchange finish before the next.
    for (int i = 0; i < 20; ++i) {
        rig.air.ticker->fire();
        rig.loop.run();
    }
    TimeChart *chart = rig.timeChart();
    chart->replot();
    // Read after the last tick and before the click, as the value the click must report.
    const int level = rig.air.monitor.samples().levels[7];
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->samplePixel(7) + QPoint(0, 2));
    QVERIFY(!rig.air.sampling().isRunning());
    QCOMPARE(chart->toolTip(), QString::number(level));
    QCOMPARE(chart->titleLine(2),
             QStringLiteral("Channel: 5ch  /  Freq.: 433.1375MHz  /  Level: %1dBm").arg(level));
    const QImage image = rendered(chart);
    QCOMPARE(image.pixelColor(keyPixel(chart, 7), chart->axisRect()->rect().top() + 5),
             colourOf(GraphColour::C2AnaLine));

    // The channel change's title line takes the clicked sample's level.
    QComboBox *channels = rig.page.timePage()->measuringChannel();
    channels->setCurrentIndex(channels->findData(9));
    // QComboBox emits activated() for a user's choice and not for setCurrentIndex(), so the test
    // emits it.
    emit channels->activated(channels->currentIndex());
    // Only the channel and frequency change: 750 + 9 * 125 = 1875. This form of the title has two
    // spaces before the level, and the comparison is exact.
    QCOMPARE(chart->titleLine(2),
             QStringLiteral("Channel: 9ch  /  Freq.: 433.1875MHz  /  Level:  %1dBm").arg(level));
}

void TestAirMonitorPage::zoomKeepsTheLevelAxis_data()
{
    QTest::addColumn<AirPage>("page");
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("upper");
    // The frequency chart's home is -0.5 .. 116.5, the time chart's 0.5 .. 100.5.
    QTest::newRow("zoom out") << AirPage::Frequency << "out" << -20.0 << 136.0;
    // Zooming keeps the centre, here 58. In takes 0.8 of the width 117, which is 93.6, so 58 -
    // 46.8 = 11.2 and 58 + 46.8 = 104.8. Out takes 4/3 of it, 156, so 58 - 78 = -20 and 58 + 78 =
    // 136.
    QTest::newRow("zoom in") << AirPage::Frequency << "in" << 11.2 << 104.8;
    QTest::newRow("drag to the right zooms") << AirPage::Frequency << "drag right" << 20.0 << 40.0;
    QTest::newRow("drag to the left restores")
        << AirPage::Frequency << "drag left" << -0.5 << 116.5;
    // Dragging from 20 to 40 moves the visible range 20 to the left: 0.5 - 20 = -19.5 and 100.5 -
    // 20 = 80.5.
    QTest::newRow("time chart: a drag pans") << AirPage::Time << "drag right" << -19.5 << 80.5;
    QTest::newRow("time chart: zoom in") << AirPage::Time << "in" << 10.5 << 90.5;
}

// Runs one menu action or mouse drag per row and checks that the horizontal range follows while
// the level axis stays at -140 to -10.
void TestAirMonitorPage::zoomKeepsTheLevelAxis()
{
    QFETCH(AirPage, page);
    QFETCH(QString, action);
    QFETCH(double, lower);
    QFETCH(double, upper);
    PageRig rig;
    rig.air.enter(page);
    rig.page.pages()->setCurrentIndex(int(page));
    RssiChart *chart = page == AirPage::Frequency ? static_cast<RssiChart *>(rig.frequencyChart())
                                                  : rig.timeChart();
    chart->replot();
    airmonitor::ChartMenu *menu = rig.page.chartMenu();
    // Starts from a zoomed range, since at the home range a restore would change nothing and the
    // row would prove nothing.
    if (action == u"drag left")
        menu->zoomIn()->trigger();
    if (action == u"out") {
        menu->zoomOut()->trigger();
    } else if (action == u"in") {
        menu->zoomIn()->trigger();
    } else {
        // The left drag goes from 60 to 30. Its length does not matter, as it restores the home
        // range.
        const double from = action == u"drag right" ? 20 : 60;
        const double to = action == u"drag right" ? 40 : 30;
        const int y = chart->axisRect()->rect().center().y();
        const QPoint start(int(chart->xAxis->coordToPixel(from)), y);
        const QPoint end(int(chart->xAxis->coordToPixel(to)), y);
        // The drag's pixels stand for whole channels only up to rounding.
        if (action == u"drag right" && page == AirPage::Frequency) {
            // Truncating to whole pixels shifts both ends a little, so the expected range is
            // computed back from the pixels really used.
            lower = chart->xAxis->pixelToCoord(start.x());
            upper = chart->xAxis->pixelToCoord(end.x());
        }
        QTest::mousePress(chart, Qt::LeftButton, {}, start);
        // The move comes in two steps, as a real drag delivers intermediate positions before the
        // release.
        QTest::mouseMove(chart, (start + end) / 2);
        QTest::mouseMove(chart, end);
        QTest::mouseRelease(chart, Qt::LeftButton, {}, end);
    }
    QCOMPARE(chart->yAxis->range().lower, -140.0);
    QCOMPARE(chart->yAxis->range().upper, -10.0);
    if (action == u"drag right" && page == AirPage::Time) {
        // Panned by the dragged distance: the same width, moved left.
        QVERIFY(qAbs(chart->xAxis->range().size() - 100.0) < 1e-9);
        QVERIFY(chart->xAxis->range().lower < 0);
        return;
    }
    // The tolerance of 0.05 channel absorbs rounding; on failure the message shows the actual
    // bound.
    QVERIFY2(qAbs(chart->xAxis->range().lower - lower) < 0.05,
             qPrintable(QString::number(chart->xAxis->range().lower)));
    QVERIFY2(qAbs(chart->xAxis->range().upper - upper) < 0.05,
             qPrintable(QString::number(chart->xAxis->range().upper)));
    // Restoring must leave the level axis alone too.
    menu->zoomRestore()->trigger();
    QCOMPARE(chart->yAxis->range().lower, -140.0);
}

void TestAirMonitorPage::centreMarksWhenTheCentreLineIsOff_data()
{
    QTest::addColumn<AirPage>("page");
    QTest::newRow("frequency chart") << AirPage::Frequency;
    QTest::newRow("time chart") << AirPage::Time;
}

// Compares the plot's middle and its edges with the centre line on, then off: the full line must
// give way to a short mark at the top and one at the bottom.
void TestAirMonitorPage::centreMarksWhenTheCentreLineIsOff()
{
    QFETCH(AirPage, page);
    PageRig rig;
    rig.page.pages()->setCurrentIndex(int(page));
    RssiChart *chart = page == AirPage::Frequency ? static_cast<RssiChart *>(rig.frequencyChart())
                                                  : rig.timeChart();
    const QColor centre = colourOf(page == AirPage::Frequency ? GraphColour::C1CenterLine
                                                              : GraphColour::C2CenterLine);
    QAction *centreLine = rig.page.chartMenu()->centreLine();
    QVERIFY(centreLine->isChecked());
    QImage image = rendered(chart);
    const QRect area = chart->axisRect()->rect();
    const int xc = area.center().x();
    // Nine columns by 41 rows around the centre. A line one pixel wide therefore contributes
    // exactly 41 pixels of its colour, and none once it is off.
    const QRect middle(xc - 4, area.center().y() - 20, 9, 41);
    // Seven columns by nine rows at the edge, just enough for one mark.
    const QRect topMark(xc - 3, area.top(), 7, 9);
    const QRect bottomMark(xc - 3, area.bottom() - 8, 7, 9);
    // The line runs the whole height, the plot area's first and last rows too.
    QCOMPARE(image.pixelColor(xc, area.top()), centre);
    QCOMPARE(image.pixelColor(xc, area.bottom()), centre);
    QCOMPARE(countColour(image, middle, centre), middle.height());

    centreLine->trigger();
    image = rendered(chart);
    QCOMPARE(countColour(image, middle, centre), 0);
    // Each mark is two strokes of eight pixels down or up from the edge.
    QVERIFY(countColour(image, topMark, centre) >= 14);
    QVERIFY(countColour(image, bottomMark, centre) >= 14);
    // The mark narrows from three pixels either side at the edge to a tip on the centre column
    // eight pixels in.
    QCOMPARE(image.pixelColor(xc + 3, area.top()), centre);
    QCOMPARE(image.pixelColor(xc - 3, area.top()), centre);
    QCOMPARE(image.pixelColor(xc + 3, area.bottom()), centre);
    QCOMPARE(image.pixelColor(xc, area.bottom() - 8), centre);
    // Twelve rows down is past the tip, so the line's colour must be gone here.
    QVERIFY(image.pixelColor(xc, area.top() + 12) != centre);
}

// The export's way in: a painter of any device, the chart drawn into a
// rectangle of it, overlays included.
void TestAirMonitorPage::anyPainterGetsTheSamePicture()
{
    // Draws the same chart through rendered() and through paint() on a foreign painter, then
    // compares chosen pixels of the two pictures.
    PageRig rig;
    FrequencyChart *chart = rig.frequencyChart();
    const airmonitor::ChartPoint bar{-60, true};
    // The span views the single value `bar`, so one channel, 30, gets a level. Clicking it by code
    // adds the cross hair to the picture.
    chart->setLevels(30, std::span(&bar, 1));
    chart->setClickedBar(BarKind::Level, 30);
    const QImage direct = rendered(chart);
    // Forty pixels larger each way, so the chart drawn at (40, 40) fits exactly. A paint() that
    // ignored the rectangle's origin would put the pixels in the wrong place.
    QImage painted(chart->size() + QSize(40, 40), QImage::Format_RGB32);
    painted.fill(Qt::black);
    QPainter painter(&painted);
    chart->paint(painter, QRect(QPoint(40, 40), chart->size()));
    // Painting must be finished before the image is read.
    painter.end();
    const QRect area = chart->axisRect()->rect();
    const int x = keyPixel(chart, 30);
    const int y = int(std::lround(chart->yAxis->coordToPixel(-60)));
    const int threshold = int(std::lround(chart->yAxis->coordToPixel(-100)));
    // The probes hit the cross hair's vertical and horizontal lines, the centre line, the line at
    // -100 and the body of the bar, in that order.
    for (const QPoint &at : {QPoint(x, area.top() + 3), QPoint(area.left() + 3, y),
                             QPoint(area.center().x(), area.top() + 3),
                             QPoint(area.left() + 3, threshold), QPoint(x + 1, y + 20)})
        QCOMPARE(painted.pixelColor(at + QPoint(40, 40)), direct.pixelColor(at));
    // Equal pictures could both lack the bar; this pins the colour its body must have.
    QCOMPARE(direct.pixelColor(x + 1, y + 20), colourOf(GraphColour::C1Over));
}

// Hundreds of samples within one frame cost one repaint, with the latest
// values.
void TestAirMonitorPage::samplesRepaintOncePerFrame()
{
    PageRig rig;
    rig.air.enter(AirPage::Time);
    rig.page.pages()->setCurrentIndex(int(AirPage::Time));
    TimeChart *chart = rig.timeChart();
    // A repaint left over from the set-up would be counted below, so it is waited out before the
    // spy is attached.
    QTRY_VERIFY(!chart->isReplotScheduled());
    QSignalSpy replots(chart, &QCustomPlot::afterReplot);
    // No event is processed inside this loop. Each of the points 1 to 100 is written five times,
    // with levels from -50 down to -79.
    for (int i = 1; i <= 500; ++i)
        chart->setPoint(i % 100 + 1, {-50 - i % 30, false});
    // Setting points may schedule a repaint but must not draw one.
    QCOMPARE(replots.size(), 0);
    QVERIFY(chart->isReplotScheduled());
    QTRY_COMPARE(replots.size(), 1);
    QVERIFY(!chart->isReplotScheduled());
    // Point 1 is last written at i = 500, as 500 % 100 + 1 = 1; 500 % 30 = 20 makes its level -70.
    QCOMPARE(chart->point(1).level, -50 - 500 % 30);
}

void TestAirMonitorPage::chartMenuEntries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("checked");
    // The label serves as the row's name too. Labels are compared exactly, so the trailing space
    // in some of them counts.
    const auto row = [](const char *text, const char *shortcut, bool checked = false) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromLatin1(shortcut) << checked;
    };
    row("Option", "Ctrl+O");
    row("Save graph as image file", "Ctrl+G");
    row("Image Viewer ", "Ctrl+I");
    row("Copy to clipboard", "Ctrl+C");
    row("Save graph data ", "Ctrl+S");
    row("Read graph data ", "Ctrl+L");
    row("Print graph", "Ctrl+P");
    row("Zoom out", "F10");
    row("Zoom in", "F11");
    row("Zoom restore", "F12");
    row("3D", "F3");
    row("Normal", "F4", true);
    row("LED", "F5", true);
    row("Point", "F6");
    row("Display center line", "F7", true);
    row("Display analyse line", "F8", true);
}

void TestAirMonitorPage::chartMenuEntries()
{
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(bool, checked);
    PageRig rig;
    QList<QAction *> actions = rig.page.chartMenu()->actions();
    // The list grows while it is walked: entries of a submenu are appended and visited in turn,
    // which flattens menus of any depth. An index stays valid when the list reallocates, an
    // iterator would not.
    for (int i = 0; i < actions.size(); ++i) {
        if (QMenu *sub = actions[i]->menu())
            actions += sub->actions();
    }
    const auto found =
        std::find_if(actions.begin(), actions.end(), [&](QAction *a) { return a->text() == text; });
    QVERIFY(found != actions.end());
    QCOMPARE((*found)->shortcut(), QKeySequence(shortcut));
    QCOMPARE((*found)->isChecked(), checked);
    // "3D" and "Normal" keep their marks.
    if (text == u"3D" || text == u"Normal") {
        (*found)->trigger();
        QCOMPARE((*found)->isChecked(), checked);
    }
}

// Sends keys to the frequency chart, not to the menu, to show that the menu's shortcuts work while
// a chart has the focus.
void TestAirMonitorPage::shortcutsActFromThePage()
{
    PageRig rig;
    rig.air.enter(AirPage::Frequency);
    FrequencyChart *chart = rig.frequencyChart();
    // Shortcuts need an active window and a focused widget. Activation can take a few turns of the
    // event loop, hence the wait for focus.
    rig.page.activateWindow();
    chart->setFocus();
    QTRY_VERIFY(chart->hasFocus());
    QTest::keyClick(chart, Qt::Key_F3);
    QVERIFY(chart->isThreeD());
    // The look is shared: the chart without the focus changes as well.
    QVERIFY(rig.timeChart()->isThreeD());
    QTest::keyClick(chart, Qt::Key_F4);
    QVERIFY(!chart->isThreeD());
    QTest::keyClick(chart, Qt::Key_F7);
    QVERIFY(!chart->isCentreLineShown());
    QTest::keyClick(chart, Qt::Key_F11);
    // The home range is 116.5 - (-0.5) = 117 wide, so a smaller width shows that F11 zoomed in.
    QVERIFY(chart->xAxis->range().size() < 117);
}

void TestAirMonitorPage::threeDDrawsADepth_data()
{
    QTest::addColumn<AirPage>("page");
    QTest::newRow("bars") << AirPage::Frequency;
    QTest::newRow("area") << AirPage::Time;
}

// Beside and above a bar or the area's edge the 3-D look paints its depth.
void TestAirMonitorPage::threeDDrawsADepth()
{
    QFETCH(AirPage, page);
    PageRig rig;
    rig.page.pages()->setCurrentIndex(int(page));
    RssiChart *chart = nullptr;
    QPoint edge;
    if (page == AirPage::Frequency) {
        const airmonitor::ChartPoint bar{-50, false};
        rig.frequencyChart()->setLevels(60, std::span(&bar, 1));
        chart = rig.frequencyChart();
        chart->replot();
        edge = rig.frequencyChart()->barTop(BarKind::Level, 60);
    } else {
        // A hundred equal levels give the area a flat top edge, so the probe near sample 50 does
        // not depend on a slope.
        for (int n = 1; n <= 100; ++n)
            rig.timeChart()->setPoint(n, {-50, false});
        // A marker at the sample could cover the probed pixel and hide the difference between the
        // two looks.
        rig.timeChart()->setMarkersShown(false);
        chart = rig.timeChart();
        chart->replot();
        edge = rig.timeChart()->samplePixel(50);
    }
    // Two pixels right and three up lies just outside the flat shape, where the depth is expected.
    const QPoint above = edge + QPoint(2, -3);
    const QColor flat = rendered(chart).pixelColor(above);
    rig.page.chartMenu()->threeD()->trigger();
    QVERIFY(chart->isThreeD());
    const QColor deep = rendered(chart).pixelColor(above);
    QVERIFY2(deep != flat, qPrintable(deep.name()));
    rig.page.chartMenu()->normal()->trigger();
    // Going back must restore the very colour seen before the switch.
    QCOMPARE(rendered(chart).pixelColor(above), flat);
}

void TestAirMonitorPage::resetsForTheModel()
{
    // Row 1 has 40 channels, 7 to 46, so the last item has index 39. The lists, the selected ends
    // and the chart's range must all follow from that.
    PageRig rig(1);
    airmonitor::FrequencyPage *frequency = rig.page.frequencyPage();
    for (QComboBox *list : {frequency->startChannel(), frequency->endChannel(),
                            rig.page.timePage()->measuringChannel()}) {
        QCOMPARE(list->count(), 40);
        QCOMPARE(list->itemText(0), QStringLiteral("7"));
        QCOMPARE(list->itemText(39), QStringLiteral("46"));
    }
    QCOMPARE(frequency->startChannel()->currentText(), QStringLiteral("7"));
    QCOMPARE(frequency->endChannel()->currentText(), QStringLiteral("46"));
    QCOMPARE(rig.page.timePage()->measuringChannel()->currentText(), QStringLiteral("7"));
    QCOMPARE(rig.page.timePage()->samplingPoints()->value(), 100);
    QCOMPARE(rig.frequencyChart()->barWidthPercent(), 100);
    // The range reaches half a channel past the first and last, so the outer bars are drawn in
    // full: 7 - 0.5 and 46 + 0.5.
    QCOMPARE(rig.frequencyChart()->xAxis->range().lower, 6.5);
    QCOMPARE(rig.frequencyChart()->xAxis->range().upper, 46.5);
    QCOMPARE(rig.timeChart()->xAxis->range().upper, 100.5);
    QCOMPARE(rig.frequencyChart()->titleLine(1), QStringLiteral("User Memo: "));
}

// The log button writes model, file name, date and memo into the title of the chart whose page is
// active, and leaves the other chart's title alone.
void TestAirMonitorPage::logStampsTheActiveChart()
{
    PageRig rig;
    rig.page.setModelName(QStringLiteral("ZMT-434V    434VHz"));
    rig.air.enter(AirPage::Time);
    airmonitor::StampPanel *stamp = rig.page.stampPanel();
    stamp->fileNameField()->setText(QStringLiteral("survey"));
    stamp->userMemoField()->setText(QStringLiteral("roof"));
    stamp->dateTimeField()->setText(QStringLiteral("1/2/25 10:00:00"));
    // Taken before the click, to compare with afterwards.
    const QString frequencyLine = rig.frequencyChart()->titleLine(0);
    QTest::mouseClick(stamp->logButton(), Qt::LeftButton);
    QCOMPARE(rig.timeChart()->titleLine(0),
             QStringLiteral("< Air monitor >   Model name: ZMT-434V    434VHz    File name: survey"
                            "    Date: 1/2/25 10:00:00"));
    QCOMPARE(rig.timeChart()->titleLine(1), QStringLiteral("User Memo: roof"));
    QCOMPARE(rig.frequencyChart()->titleLine(0), frequencyLine);

    // A double click empties the memo field; the memo already written to the chart is not checked
    // again.
    QTest::mouseDClick(stamp->userMemoField(), Qt::LeftButton);
    QVERIFY(stamp->userMemo().isEmpty());
    QTest::mouseClick(stamp->getButton(), Qt::LeftButton);
    QVERIFY(stamp->dateTime() != QStringLiteral("1/2/25 10:00:00"));
}

void TestAirMonitorPage::responseListShowsEachAnswer()
{
    PageRig rig;
    rig.air.enter(AirPage::Frequency);
    rig.loop.run();
    // One sweep over channels 20, 21 and 22 gives three answers. The scan runs on after it, so it
    // is stopped next and the loop run once more to settle what is pending.
    rig.sweep(20, 22, 1);
    rig.air.scan().setRunning(false);
    rig.loop.run();
    // The list is updated at the pacer's rate; flushing shows the waiting text now instead of at
    // the next frame.
    rig.pacer.flush();
    const QStringList lines = rig.page.rssiList()->text().split(QLatin1Char('\n'));
    // Three lines for three channels, and a fourth piece after the last newline.
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(lines[i].startsWith(QStringLiteral("CH%1  -").arg(20 + i)), qPrintable(lines[i]));
    QTest::mouseClick(rig.page.rssiList()->clearButton(), Qt::LeftButton);
    QVERIFY(rig.page.rssiList()->text().isEmpty());
}

// The test class is declared in this source, so its moc code has to be included below it.
QTEST_MAIN(TestAirMonitorPage)
#include "tst_airmonitorpage.moc"
