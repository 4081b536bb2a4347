// The survey tool on the Air Monitor tab: what it draws inside the charts,
// its menu, the waterfall's read-out, the markers, the overlay and the log,
// against the virtual module.
#include "AirRig.h"
#include "DialogFakes.h"
#include "ModuleLoop.h"
#include "airmonitor/SelectedFrequency.h"
#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/ChartMenu.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/TimeChart.h"
#include "airmonitor/widgets/TimePage.h"
#include "core/GraphColours.h"
#include "graphfiles/GraphFile.h"
#include "graphimages/widgets/ChartImage.h"
#include "survey/PeakSearch.h"
#include "survey/ReferenceTrace.h"
#include "survey/Survey.h"
#include "survey/widgets/LevelColours.h"
#include "survey/widgets/MarkerLayer.h"
#include "survey/widgets/SurveyHeatmap.h"
#include "survey/widgets/SurveyMenu.h"
#include "survey/widgets/SurveyTraceLayer.h"
#include "survey/widgets/SurveyView.h"
#include "survey/widgets/WaterfallPane.h"
#include "ui/DisplayPacer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

using namespace zmt;
using airmonitor::RssiChart;
using core::AirPage;
using survey::SurveyTraceLayer;
using survey::SurveyView;
using zmt::testing::AirRig;
using zmt::testing::ModuleLoop;
using zmt::testing::ScriptedDialogs;

namespace {

// The page on the virtual module with the survey view on it, a model
// chosen and the default colours.
struct ViewRig
{
    // With withView false the survey view is left out, so a test can take pictures of the bare
    // charts first and call addView() later.
    explicit ViewRig(bool withView = true)
    {
        // Tests compare pixels, so the page gets a fixed size and must be on screen before
        // anything is measured from it.
        page.resize(1200, 760);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.resetFrequencyChart();
        page.resetTimeChart();
        page.setColours(core::GraphColours());
        air.enter(AirPage::Frequency);
        loop.run();
        if (withView)
            addView();
    }

    void addView()
    {
        // The dialogs are scripted and the view gets the temporary directory's path, so the tests
        // neither wait for a user nor leave files behind.
        view =
            std::make_unique<SurveyView>(model, air.monitor, page, air.plan, dialogs, dir.path());
    }

    airmonitor::FrequencyChart *chart() { return page.frequencyPage()->chart(); }
    survey::Survey &survey() { return model; }
    survey::SurveyMenu *menu() { return view->menu(); }

    // Whole sweeps of first..last; the scan runs on.
    void sweep(int first, int last, int sweeps)
    {
        air.scan().selectStartChannel(first);
        air.scan().selectEndChannel(last);
        int done = 0;
        const auto counting = QObject::connect(
            &air.scan(), &airmonitor::FrequencyScan::sweepCompleted, &page, [&done] { ++done; });
        // A scan left running by an earlier call is simply carried on. This lets a test ask for
        // one more sweep without a new Start.
        if (!air.scan().isRunning())
            air.scan().press(true);
        loop.runUntil([&] { return done == sweeps; });
        // The counter is a local and the scan goes on after the return, so the connection must end
        // here.
        QObject::disconnect(counting);
    }

    // The order matters at both ends: the view is built from the members above it and stands last,
    // so it is destroyed first, while page, model and dialogs still exist.
    QTemporaryDir dir;
    ModuleLoop loop;
    AirRig air{loop.engine()};
    survey::Survey model{air.plan, air.monitor};
    ui::DisplayPacer pacer;
    ScriptedDialogs dialogs;
    airmonitor::AirMonitorPage page{air.monitor, air.plan, pacer};
    std::unique_ptr<SurveyView> view;
};

// Replots first, so that the axes are up to date, and draws at the chart's own size. Axis
// coordinates turned into pixels then point at the same places in the image.
QImage rendered(RssiChart *chart)
{
    chart->replot();
    QImage image(chart->size(), QImage::Format_RGB32);
    chart->renderTo(image, image.size());
    return image;
}

// Pixels of the colour within `radius` of `at`.
int near(const QImage &image, QPointF at, const QColor &colour, int radius = 2)
{
    // Looks at a square of 2 * radius + 1 pixels a side, 25 pixels for the default radius. Only
    // exact matches count, so the blended edge of a smoothed line does not. Pixels beyond the
    // image are skipped before they are read.
    int count = 0;
    for (int y = int(at.y()) - radius; y <= int(at.y()) + radius; ++y) {
        for (int x = int(at.x()) - radius; x <= int(at.x()) + radius; ++x)
            count += image.valid(x, y) && image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

// The value is read on the left axis unless another is passed, as for occupancy on the right one.
// The result follows the axes as they stand now, so take it after the chart has been replotted.
QPointF pointOf(RssiChart *chart, double channel, double value, QCPAxis *axis = nullptr)
{
    return {chart->xAxis->coordToPixel(channel), (axis ? axis : chart->yAxis)->coordToPixel(value)};
}

} // namespace

class TestSurveyView : public QObject
{
    Q_OBJECT

private slots:
    void everythingStartsOff();
    void tracesAreDrawnInTheChartsRendering_data();
    void tracesAreDrawnInTheChartsRendering();
    void waterfallRowsFollowTheSweepsAndReadOut();
    void exportedImageShowsTheSurvey();
    void markersFollowThePeaks();
    void overlayNeedsTheSameModelAndRange_data();
    void overlayNeedsTheSameModelAndRange();
    void overlayNeedsTheSelectedModel();
    void sampleStatisticsOnTheTimeChart();
    void logWhileScanning();
    void heatmapShowsEverySweepAtItsTime();
};

// Off, the survey leaves both charts' pictures as they were.
void TestSurveyView::everythingStartsOff()
{
    ViewRig rig(false);
    // Gives the frequency chart bars before its picture is taken; an empty chart would prove
    // little. The loop is not run again before the second pair of pictures, so the view is the one
    // thing that is new in them.
    rig.sweep(0, 116, 2);
    const QImage frequency = rendered(rig.chart());
    const QImage time = rendered(rig.page.timePage()->chart());
    rig.addView();
    QCOMPARE(rendered(rig.chart()), frequency);
    QCOMPARE(rendered(rig.page.timePage()->chart()), time);
    QVERIFY(rig.page.chartMenu()->actions().contains(rig.menu()->menuAction()));
    for (QAction *entry : rig.menu()->actions()) {
        QVERIFY2(!entry->isChecked(), qPrintable(entry->text()));
        // Clear of the chart menu's function and Ctrl keys.
        QVERIFY(entry->shortcut().isEmpty() ||
                entry->shortcut()[0].keyboardModifiers() == Qt::AltModifier);
    }
    // Removing is on offer only while an overlay is shown.
    QVERIFY(!rig.menu()->removeOverlay()->isEnabled());
}

void TestSurveyView::tracesAreDrawnInTheChartsRendering_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("minimum") << int(SurveyTraceLayer::Minimum) << 10 << 30;
    QTest::newRow("average") << int(SurveyTraceLayer::Average) << 10 << 30;
    QTest::newRow("occupancy, on the right axis") << int(SurveyTraceLayer::Occupancy) << 10 << 30;
    // A line needs two channels; one alone is a dot.
    QTest::newRow("a single channel") << int(SurveyTraceLayer::Average) << 20 << 20;
}

void TestSurveyView::tracesAreDrawnInTheChartsRendering()
{
    QFETCH(int, kind);
    QFETCH(int, first);
    QFETCH(int, last);
    ViewRig rig;
    survey::SurveyMenu *menu = rig.menu();
    // The array must follow the order of the layer's enum values, because kind picks the menu
    // entry here and the trace's pen further down.
    QAction *entry = std::array{menu->minimumHold(), menu->average(), menu->occupancy()}[kind];
    entry->trigger();
    rig.sweep(first, last, 5);
    const survey::SweepStatistics &statistics = rig.survey().statistics();
    const int threshold = rig.air.scan().threshold();
    // Gives the value that the trace should be drawn at. The cast in the first case keeps all
    // returns double, which a lambda without a declared return type needs. Occupancy becomes a
    // percentage for the right axis: 0.4 is drawn at 40. Pass measured channels only, since the
    // optional is read unchecked.
    const auto valueOf = [&](int channel) {
        switch (kind) {
        case SurveyTraceLayer::Minimum:
            return double(*statistics.minimum(channel));
        case SurveyTraceLayer::Average:
            return *statistics.average(channel);
        default:
            return *statistics.occupancy(channel, threshold) * 100;
        }
    };
    RssiChart *chart = rig.chart();
    // The right axis appears for occupancy alone; the other traces share the level axis with the
    // bars.
    QCOMPARE(chart->yAxis2->visible(), kind == SurveyTraceLayer::Occupancy);
    QCPAxis *axis = kind == SurveyTraceLayer::Occupancy ? chart->yAxis2 : chart->yAxis;
    const QColor colour = rig.view->traces()->traces[std::size_t(kind)].pen.color();
    // Export and print draw the chart through renderTo() and paint().
    const QImage exported = rendered(chart);
    QImage printed(chart->size(), QImage::Format_RGB32);
    QPainter painter(&printed);
    chart->paint(painter, printed.rect());
    painter.end();
    // Stays two channels clear of the ends: 10 to 30 is tried at 12, 16, 20, 24 and 28. For the
    // single channel 20 the bounds become min(22, 20) and max(18, 20), so it is tried exactly
    // once.
    for (int channel = std::min(first + 2, last); channel <= std::max(last - 2, first);
         channel += 4) {
        const QPointF at = pointOf(chart, channel, valueOf(channel), axis);
        QVERIFY2(near(exported, at, colour) > 0, qPrintable(QString::number(channel)));
        QVERIFY(near(printed, at, colour) > 0);
    }
    // Nothing where no sweep measured.
    QCOMPARE(near(exported, pointOf(chart, 60, valueOf(20), axis), colour, 3), 0);
    // Triggering the same entry again switches the trace off, which must take both the right axis
    // and the line away.
    entry->trigger();
    QVERIFY(!chart->yAxis2->visible());
    QCOMPARE(near(rendered(chart), pointOf(chart, 20, valueOf(20), axis), colour), 0);
}

void TestSurveyView::waterfallRowsFollowTheSweepsAndReadOut()
{
    ViewRig rig;
    RssiChart *chart = rig.chart();
    // Lays the chart out first, so that the rectangle kept next is the real one. The end of the
    // test compares with it.
    chart->replot();
    const QRect plotArea = chart->axisRect()->rect();
    rig.menu()->waterfall()->trigger();
    rig.sweep(20, 60, 3);
    const QImage image = rendered(chart);
    survey::WaterfallPane *pane = rig.view->waterfall();
    const survey::WaterfallHistory &history = rig.survey().history();
    // Age 0 is the newest sweep. Three sweeps give ages 0 to 2, and each is tried at both ends of
    // the range and in between.
    for (int age = 0; age < 3; ++age) {
        for (int channel : {20, 41, 60}) {
            const std::optional<QPoint> cell = pane->cellCentre(age, channel);
            QVERIFY(cell);
            // The cell stands under the channel's bar.
            QCOMPARE(cell->x(), int(std::lround(chart->xAxis->coordToPixel(channel))));
            QCOMPARE(image.pixel(*cell), survey::levelColour(history.row(age).level(channel)));
        }
    }
    // A fourth row was not swept, so it has no cell to point at.
    QVERIFY(!pane->cellCentre(3, 41));

    const QPoint cell = *pane->cellCentre(1, 41);
    // Clicks the middle one of three rows, so a read-out that took the newest or the oldest sweep
    // instead would give the wrong time.
    QTest::mouseClick(chart, Qt::LeftButton, {}, cell);
    const survey::Sweep &sweep = history.row(1);
    QCOMPARE(pane->readout(),
             QStringLiteral("41ch  %1MHz  %2dBm  at %3")
                 .arg(airmonitor::selectedFrequency(rig.air.plan, 41))
                 .arg(sweep.level(41))
                 .arg(sweep.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))));
    // A cell is no bar: the scan runs on.
    QVERIFY(rig.air.scan().isRunning());
    // The same column but up among the bars: a point outside the waterfall must not pick a cell.
    QVERIFY(!pane->pick(QPoint(cell.x(), chart->axisRect()->rect().center().y())));

    rig.menu()->waterfall()->trigger();
    chart->replot();
    // Switching the waterfall off has to give back its space and its row in the layout, or the
    // bars would stay squeezed.
    QCOMPARE(chart->axisRect()->rect(), plotArea);
    QCOMPARE(chart->plotLayout()->rowCount(), 2);
}

// "Save graph as image file" and "Copy to clipboard" draw the chart at its
// size on screen: the traces and the waterfall shown there come along.
void TestSurveyView::exportedImageShowsTheSurvey()
{
    ViewRig rig;
    rig.menu()->minimumHold()->trigger();
    rig.menu()->waterfall()->trigger();
    rig.sweep(20, 60, 3);
    RssiChart *chart = rig.chart();
    // The expected pixels are worked out from the chart's current layout, so it has to be brought
    // up to date before saving.
    chart->replot();
    const QString path = rig.dir.filePath(QStringLiteral("survey.png"));
    QString error;
    QVERIFY2(graphimages::saveChartImage(*chart, chart->size(), graphimages::ImageFileType::Png,
                                         path, &error),
             qPrintable(error));
    // QImage's comparison also fails on different formats, so the file is brought to the format
    // that the drawn bitmap is expected to have.
    const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
    // The saved file and the bitmap must agree in each pixel. PNG loses nothing, so an exact
    // comparison is fair.
    QCOMPARE(saved, graphimages::chartBitmap(*chart, chart->size()));
    const survey::WaterfallHistory &history = rig.survey().history();
    const QColor minimum = rig.view->traces()->traces[SurveyTraceLayer::Minimum].pen.color();
    for (int channel : {20, 41, 60}) {
        const QPoint cell = *rig.view->waterfall()->cellCentre(0, channel);
        QCOMPARE(saved.pixel(cell), survey::levelColour(history.row(0).level(channel)));
        // Inside the range, where the line is stroked through the point.
        const int inside = std::clamp(channel, 21, 59);
        // The end channels move inwards, 20 to 21 and 60 to 59, while 41 stays.
        const double level = *rig.survey().statistics().minimum(inside);
        QVERIFY2(near(saved, pointOf(chart, inside, level), minimum) > 0,
                 qPrintable(QString::number(inside)));
    }
}

void TestSurveyView::markersFollowThePeaks()
{
    ViewRig rig;
    // Before the first sweep there is nothing to search: the model answers false, and the menu
    // entry turns that into one beep.
    QVERIFY(!rig.survey().peakSearch());
    rig.menu()->peakSearch()->trigger();
    QCOMPARE(rig.dialogs.beeps, 1);
    rig.sweep(0, 116, 3);
    const sim::MeasurementLog &log = rig.loop.module.measurements();
    // The module's last sweep: its strongest channel, the lowest of equals.
    int strongest = -1;
    // Lower than any level the module can report, so the first measurement of the sweep always
    // replaces it.
    int highest = -1000;
    // Channels 0 to 116 make 117 measurements, so the last 117 entries are one whole sweep.
    for (qint64 i = log.count() - 117; i < log.count(); ++i) {
        const sim::RssiMeasurement m = *log.at(i);
        // Strictly greater, so that of two equal levels the first one seen, on the lower channel,
        // stays.
        if (m.level > highest) {
            highest = m.level;
            strongest = m.channel;
        }
    }
    rig.menu()->peakSearch()->trigger();
    rig.menu()->deltaMarker()->trigger();
    const survey::Sweep &sweep = *rig.survey().lastSweep();
    // The peaks come strongest first. The checks below use the first three, so the sweep has to
    // hold at least that many.
    const QList<int> peaks = survey::peakChannels(sweep);
    const survey::SurveyMarkers &markers = rig.survey().markers();
    QCOMPARE(markers.channel(0), strongest);
    // Marker 0 sits on the strongest peak, and the delta marker starts on the next one, not on the
    // same.
    QCOMPARE(markers.channel(1), peaks[1]);
    // With the delta marker on, stepping moves marker 1: from peaks[1] to peaks[2] and back again.
    rig.menu()->nextPeak()->trigger();
    QCOMPARE(markers.channel(1), peaks[2]);
    rig.menu()->previousPeak()->trigger();
    QCOMPARE(markers.channel(1), peaks[1]);

    const survey::MarkerLayer *layer = rig.view->markers();
    // The text drawn on the chart must be the one the markers give for this sweep, with
    // frequencies taken from the selected plan.
    QCOMPARE(layer->readout, markers.readout(&sweep, [&](int ch) {
        return airmonitor::selectedFrequency(rig.air.plan, ch);
    }));
    const QImage image = rendered(rig.chart());
    for (int index : {0, 1}) {
        QCOMPARE(layer->markers[std::size_t(index)].level, sweep.level(*markers.channel(index)));
        // The triangle stands above the marked bar's top.
        QVERIFY(near(image, layer->tip(index) + QPointF(0, -4),
                     layer->markers[std::size_t(index)].colour) > 0);
    }
    // The markers follow their channels into the next sweep.
    rig.sweep(0, 116, 1);
    // The marker keeps its channel and takes that channel's new level, even if another channel is
    // now stronger. The last sweep is asked for again, because the reference above was taken
    // before this sweep.
    QCOMPARE(layer->markers[0].level, rig.survey().lastSweep()->level(strongest));
    rig.menu()->markersOff()->trigger();
    QVERIFY(!layer->markers[0].shown && !layer->markers[1].shown);
    QVERIFY(!rig.menu()->deltaMarker()->isChecked());
}

void TestSurveyView::overlayNeedsTheSameModelAndRange_data()
{
    QTest::addColumn<int>("modelNumber");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("startCh");
    QTest::addColumn<QString>("refusal");
    // An empty refusal means that the file is accepted; the other rows name a piece of the
    // warning.
    QTest::newRow("the scan's model and range") << 0 << "FreqMode" << 20 << QString();
    QTest::newRow("another range") << 0 << "FreqMode" << 21
                                   << QStringLiteral("holds a scan of channels 21 to 40; the scan "
                                                     "is set to channels 20 to 40");
    QTest::newRow("a time-domain file")
        << 0 << "TimeMode" << 20 << QStringLiteral("holds no frequency-domain graph data");
    // This model number makes the loader itself fail, and its own message has to reach the user
    // through the survey's warning.
    QTest::newRow("a file the loader refuses")
        << 5 << "FreqMode" << 20 << QStringLiteral("Application error occured");
}

void TestSurveyView::overlayNeedsTheSameModelAndRange()
{
    QFETCH(int, modelNumber);
    QFETCH(QString, mode);
    QFETCH(int, startCh);
    QFETCH(QString, refusal);
    ViewRig rig;
    // Sets the scan to channels 20 to 40, the range that the file is held against.
    rig.sweep(20, 40, 1);
    airmonitor::FreqRssiTable table;
    // All 128 channels get a level, also those outside the file's range. Channel 30 gets -90 and
    // channel 45 gets -65, so a trace that ignored the range would show values where none belong.
    for (int channel = 0; channel < 128; ++channel)
        table.current[std::size_t(channel)] = -60 - channel % 40;
    airmonitor::GraphFileContent content = airmonitor::frequencyFileContent(
        {}, table, 0, 116, QString::number(startCh), QStringLiteral("40"));
    content.header.modelNumber = modelNumber;
    // The header is handed on after the model number was set, so a time-domain file differs from
    // the accepted one in its kind and not in its model.
    if (mode == QLatin1String("TimeMode"))
        content = airmonitor::timeFileContent(content.header, {}, 100, QStringLiteral("30"));
    const QString path = rig.dir.filePath(QStringLiteral("reference.AMF"));
    QVERIFY(graphfiles::saveGraphFile(path, content));

    // The scripted dialog takes its answer from this queue, so the name must be there before the
    // menu entry is triggered.
    rig.dialogs.fileNames.enqueue(path);
    rig.menu()->overlay()->trigger();
    const SurveyTraceLayer::Trace &trace = rig.view->traces()->traces[SurveyTraceLayer::Reference];
    // A refused file gives exactly one warning and leaves the trace hidden; the rest of the test
    // is for the accepted file.
    if (!refusal.isEmpty()) {
        QCOMPARE(rig.dialogs.warnings.size(), 1);
        QVERIFY2(rig.dialogs.warnings.first().contains(refusal),
                 qPrintable(rig.dialogs.warnings.first()));
        QVERIFY(!trace.shown);
        return;
    }
    QVERIFY(rig.dialogs.warnings.isEmpty());
    QVERIFY(trace.shown);
    QVERIFY(rig.menu()->removeOverlay()->isEnabled());
    // Channels 20 to 40 carry the file's levels, and the others are NaN, which marks a channel
    // without a value.
    for (int channel = 0; channel < 128; ++channel) {
        const bool inFile = channel >= 20 && channel <= 40;
        QCOMPARE(std::isnan(trace.values[std::size_t(channel)]), !inFile);
        if (inFile)
            QCOMPARE(trace.values[std::size_t(channel)],
                     double(table.current[std::size_t(channel)]));
    }
    const QImage image = rendered(rig.chart());
    // The reference trace is drawn in black; channel 30 is looked for at -90.
    QVERIFY(near(image, pointOf(rig.chart(), 30, table.current[30]), Qt::black) > 0);
    // A new model takes it away.
    rig.page.resetFrequencyChart();
    QVERIFY(!trace.shown);
    QVERIFY(!rig.menu()->removeOverlay()->isEnabled());
}

// Before a model is chosen no file fits; the loader has found its model.
void TestSurveyView::overlayNeedsTheSelectedModel()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reference.AMF"));
    QVERIFY(graphfiles::saveGraphFile(
        path, airmonitor::frequencyFileContent({0, {}, {}}, {}, 0, 116, QStringLiteral("0"),
                                               QStringLiteral("116"))));
    // The model list is filled but nothing is selected yet, which is the state the first load has
    // to refuse.
    core::CHPlan plan;
    plan.FillModelList(QStringLiteral("Europe"));
    QString error;
    // The range 0 to 116 fits the file, so the missing selection alone is the reason for the
    // refusal.
    QVERIFY(!survey::loadReferenceTrace(path, plan, 0, 116, &error));
    QCOMPARE(error, QDir::toNativeSeparators(path) +
                        QStringLiteral(" was saved with the model ZMT-434V    434VHz, which is "
                                       "not the selected model. Select it to overlay the file."));
    // Nothing but the selection changes, and the same call on the same file now succeeds.
    plan.SelectModel(0);
    QVERIFY(survey::loadReferenceTrace(path, plan, 0, 116, &error));
}

void TestSurveyView::sampleStatisticsOnTheTimeChart()
{
    ViewRig rig;
    // The page on show and the page that the rig has entered are set separately; both have to be
    // the time page here.
    rig.page.pages()->setCurrentIndex(int(AirPage::Time));
    rig.air.enter(AirPage::Time);
    rig.loop.run();
    rig.menu()->sampleStatistics()->trigger();
    rig.air.sampling().setPoints(20);
    rig.air.sampling().press(true);
    rig.loop.run();
    // Start gives the first sample and 19 ticks give the rest, 20 in all. The second condition
    // ends the loop early if the sampling stops by itself.
    for (int tick = 1; tick < 20 && rig.air.sampling().isRunning(); ++tick) {
        rig.air.ticker->fire();
        rig.loop.run();
    }
    const survey::LevelHistogram &samples = rig.survey().sampleStatistics();
    QCOMPARE(samples.count(), qint64(20));
    RssiChart *chart = rig.page.timePage()->chart();
    // The two pictures are taken without running the loop in between, so the entry's state is the
    // only difference between them.
    const QImage on = rendered(chart);
    rig.menu()->sampleStatistics()->trigger();
    const QImage off = rendered(chart);
    // The statistics box at the plot area's top left, and only there.
    const QRect area = chart->axisRect()->rect();
    // Half the width and a third of the height, from the top left corner. Its content must change
    // with the entry, and the lower right part compared next must not.
    const QRect box(area.topLeft(), QSize(area.width() / 2, area.height() / 3));
    QVERIFY(on.copy(box) != off.copy(box));
    QCOMPARE(on.copy(area.adjusted(area.width() / 2 + 10, area.height() / 2, 0, 0)),
             off.copy(area.adjusted(area.width() / 2 + 10, area.height() / 2, 0, 0)));
}

void TestSurveyView::logWhileScanning()
{
    ViewRig rig;
    // The range is set before the log is opened, since the header's columns come from it: the
    // first one is channel 5.
    rig.air.scan().selectStartChannel(5);
    rig.air.scan().selectEndChannel(9);
    const QString path = rig.dir.filePath(QStringLiteral("window.csv"));
    rig.dialogs.fileNames.enqueue(path);
    rig.menu()->log()->trigger();
    QVERIFY(rig.menu()->log()->isChecked());
    rig.sweep(5, 9, 4);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // trimmed() drops the last line end, which would otherwise give an empty sixth entry. One
    // header and four sweeps make five lines, read while the log is still open.
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines.first().startsWith("timestamp,ch5_"));
    // A new model ends the log: its columns belong to the old plan.
    rig.page.resetFrequencyChart();
    QVERIFY(!rig.menu()->log()->isChecked());
    // The user is told once that the log has ended, with the model change as the reason.
    QCOMPARE(rig.dialogs.warnings.size(), 1);
    QVERIFY(rig.dialogs.warnings.first().contains(QStringLiteral("the model changed")));
}

// Time runs up the picture, newest on top; a gap in the log stays empty, and
// a burst in one of many sweeps that share a line of the picture still shows.
void TestSurveyView::heatmapShowsEverySweepAtItsTime()
{
    survey::SurveyLog log;
    // Two channels give two columns of cells. Their usual levels differ by 1 dB, so a mix-up of
    // the columns would show in the colours.
    log.columns = {{10, QStringLiteral("433.2000")}, {11, QStringLiteral("433.2125")}};
    const QDateTime start(QDate(2026, 5, 4), QTime(9, 0), Qt::UTC);
    // 3000 sweeps 1 ms apart, one burst among them, then a pause and one more.
    for (int n = 0; n < 3000; ++n)
        log.rows.append({start.addMSecs(n), {-120, qint16(n == 1234 ? -20 : -121)}});
    // Nothing was logged between 2999 and 9000 ms. This last sweep has no level for channel 11, so
    // the top line has a filled cell on the left and an empty one on the right.
    log.rows.append({start.addMSecs(9000), {-60, survey::SurveyLog::kMissing}});
    const survey::SurveyHeatmap heatmap(log, QStringLiteral("test"));
    QImage image(survey::SurveyHeatmap::kSize, QImage::Format_RGB32);
    QPainter painter(&image);
    heatmap.render(painter, image.rect());
    painter.end();
    const QRect cells = survey::SurveyHeatmap::cellArea(image.rect());
    // The span runs 0 to 9001 ms: the last sweep's millisecond on top.
    const auto lineAt = [&](double ms) {
        return cells.top() + int((9001 - ms) / 9001 * cells.height());
    };
    // Each channel takes half of the width, so a quarter and three quarters hit the middles of the
    // two columns.
    const int left = cells.left() + cells.width() / 4;
    const int right = cells.left() + 3 * cells.width() / 4;
    QCOMPARE(image.pixel(left, cells.top()), survey::levelColour(-60));
    QCOMPARE(image.pixelColor(right, cells.top()), survey::noLevelColour());
    // 6000 ms lies in the pause: the colour for no level must stand there, and neither neighbour
    // may be stretched over the gap.
    QCOMPARE(image.pixelColor(left, lineAt(6000)), survey::noLevelColour());
    QCOMPARE(image.pixel(left, lineAt(1500)), survey::levelColour(-120));
    // Many sweeps share a line, so the burst at 1234 ms competes with levels of -121 and has to
    // win over them. Later times are higher up, so the search runs downwards from 1240 to 1228 ms,
    // which leaves 6 ms on each side for rounding.
    int burst = 0;
    for (int y = lineAt(1240); y <= lineAt(1228); ++y)
        burst += image.pixel(right, y) == survey::levelColour(-20) ? 1 : 0;
    QVERIFY(burst >= 1);
    // Away from the burst, the right column shows its usual level again.
    QCOMPARE(image.pixel(right, lineAt(2500)), survey::levelColour(-121));
}

QTEST_MAIN(TestSurveyView)
#include "tst_surveyview.moc"
