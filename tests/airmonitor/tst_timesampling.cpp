/*
 * Checks the sampling of one channel over time: the start queues an empty entry and an "@RA", each
 * tick asks again, and each answer goes to the next sample, counted from 1. Levels are kept both
 * in the monitor's samples and in the chart's series, so the chart can be emptied while the
 * samples stay. The tests fire the ticker by hand, which makes the number of requests exact.
 * ModuleLoop tests compare the samples with the module's log, EngineRig tests look at the queue
 * and the shared channel variables.
 */
#include "AirRig.h"
#include "ModuleLoop.h"

#include <QSignalSpy>
#include <QTest>

using namespace zmt;
using airmonitor::kNoLevel;
using airmonitor::SamplingMode;
using airmonitor::TimeSampling;
using core::AirPage;
using zmt::testing::AirRig;
using zmt::testing::EngineRig;
using zmt::testing::ModuleLoop;
using zmt::testing::wireOrder;

class TestTimeSampling : public QObject
{
    Q_OBJECT

private slots:
    void samplesAreWhatTheModuleReported_data();
    void samplesAreWhatTheModuleReported();
    void ticksReArmOneRequest();
    void samplingTimeChangesAtOnce();
    void settingChangesStopAndClearTheChart_data();
    void settingChangesStopAndClearTheChart();
    void channelChangeSetsTheModule();
    void timePageSetsTheModuleToItsChannel();
    void tabChangesShowTheModulesChannel();
    void resetForModel();
};

void TestTimeSampling::samplesAreWhatTheModuleReported_data()
{
    QTest::addColumn<SamplingMode>("mode");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("answers");
    QTest::newRow("one-shot stops at the last point") << SamplingMode::OneShot << 10 << 10;
    // One answer more than there are points, so the 11th replaces the first.
    QTest::newRow("repeat overwrites point 1") << SamplingMode::Repeat << 10 << 11;
    QTest::newRow("5000 points") << SamplingMode::OneShot << 5000 << 5000;
}

void TestTimeSampling::samplesAreWhatTheModuleReported()
{
    QFETCH(SamplingMode, mode);
    QFETCH(int, points);
    QFETCH(int, answers);
    ModuleLoop loop;
    AirRig air(loop.engine());
    TimeSampling &sampling = air.sampling();
    air.enter(AirPage::Time);
    // Points, mode and channel are set before the press, because changing one of them stops a
    // running sampling.
    sampling.selectMeasuringChannel(33);
    sampling.setPoints(points);
    sampling.setMode(mode);
    loop.run();
    QCOMPARE(loop.module.parameters().channel, 33);
    loop.port.lines.clear();
    const qint64 from = loop.module.measurements().count();
    QSignalSpy finished(&sampling, &TimeSampling::finished);

    sampling.press(true);
    loop.run();
    // The press brings the first answer without a tick, so ticks count from 1 and 10 answers take
    // 9 of them.
    for (int tick = 1; tick < answers && sampling.isRunning(); ++tick) {
        air.ticker->fire();
        loop.run();
    }
    // The empty entry goes first, as a bare line end.
    QCOMPARE(loop.port.lines.mid(0, 2), (QList<QByteArray>{"\r\n", "@RA\r\n"}));
    const sim::MeasurementLog &log = loop.module.measurements();
    QCOMPARE(log.count() - from, qint64(answers));
    QCOMPARE(sampling.isRunning(), mode == SamplingMode::Repeat);
    QCOMPARE(finished.size(), mode == SamplingMode::OneShot ? 1 : 0);
    // Samples start at 1, so index 0 stays empty.
    QCOMPARE(air.monitor.samples().levels[0], kNoLevel);
    for (int n = 1; n <= points; ++n) {
        // Sample n is the n-th answer, or the one that overwrote it.
        qint64 entry = from + n - 1;
        // With 10 points and 11 answers, n = 1 gives 11 <= 11 and moves on to the 11th entry; n =
        // 2 gives 12 and stays with the 2nd.
        if (n + points <= answers)
            entry += points;
        const sim::RssiMeasurement m = *log.at(entry);
        QCOMPARE(m.channel, 33);
        QCOMPARE(air.monitor.samples().levels[size_t(n)], m.level);
        QCOMPARE(sampling.areaSeries()[size_t(n)].level, m.level);
        QCOMPARE(sampling.areaSeries()[size_t(n)].over, m.level >= -100);
    }
    // This is the index of the next sample: 10 answers to 10 points give 10 % 10 + 1 = 1, and 11
    // answers give 2. The panel below shows the last one stored instead, 10 and 1.
    QCOMPARE(sampling.sampleIndex(), answers % points + 1);
    QCOMPARE(loop.rig.status.panels[core::kSampleNumberPanel],
             QString::number((answers - 1) % points + 1));
    QCOMPARE(air.list.last(), QStringLiteral("CH33  -%1dBm\r\n").arg(-log.last()->level));
}

void TestTimeSampling::ticksReArmOneRequest()
{
    EngineRig rig;
    AirRig air(rig.engine);
    air.enter(AirPage::Time);
    air.sampling().press(true);
    QCOMPARE(wireOrder(rig.engine.queue()), (QList<QByteArray>{"", "@RA"}));
    QVERIFY(air.ticker->isActive());
    QCOMPARE(air.ticker->interval(), 30);
    // No answer arrives between these ticks, yet a single "@RA" is left each time, so a slow
    // module does not make requests pile up. The empty entry belongs to the start only and is gone
    // after the first tick.
    for (int i = 0; i < 3; ++i) {
        air.ticker->fire();
        QCOMPARE(wireOrder(rig.engine.queue()), QList<QByteArray>{"@RA"});
    }
    air.sampling().setRunning(false);
    QVERIFY(!air.ticker->isActive());
    // Stopping with a request unanswered must still leave TxDone true.
    QVERIFY(rig.engine.state().TxDone);
}

void TestTimeSampling::samplingTimeChangesAtOnce()
{
    EngineRig rig;
    AirRig air(rig.engine);
    air.enter(AirPage::Time);
    air.sampling().press(true);
    // Unlike points, mode and channel, a new sampling time keeps the sampling running and only
    // changes the interval.
    air.sampling().setSamplingTime(250);
    QVERIFY(air.sampling().isRunning());
    QVERIFY(air.ticker->isActive());
    QCOMPARE(air.ticker->interval(), 250);
}

void TestTimeSampling::settingChangesStopAndClearTheChart_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("points") << "points";
    QTest::newRow("mode") << "mode";
    QTest::newRow("channel") << "channel";
}

// The chart starts empty; the samples stay for saving.
void TestTimeSampling::settingChangesStopAndClearTheChart()
{
    QFETCH(QString, change);
    EngineRig rig;
    AirRig air(rig.engine);
    TimeSampling &sampling = air.sampling();
    air.enter(AirPage::Time);
    sampling.press(true);
    // The answers come in the order of the queue: the first is for the empty entry, the second for
    // "@RA" and becomes sample 1.
    rig.receive("*ER=01\r\n*RA=-77dBm\r\n");
    QCOMPARE(air.monitor.samples().levels[1], -77);
    QCOMPARE(sampling.areaSeries()[1].level, -77);
    QSignalSpy pointsChanged(&sampling, &TimeSampling::pointsChanged);
    if (change == u"points")
        sampling.setPoints(200);
    else if (change == u"mode")
        sampling.setMode(SamplingMode::OneShot);
    else
        sampling.selectMeasuringChannel(12);
    QVERIFY(!sampling.isRunning());
    QVERIFY(!air.ticker->isActive());
    // The stored level survives each of the three changes, whatever happens to the chart.
    QCOMPARE(air.monitor.samples().levels[1], -77);
    if (change != u"channel")
        QCOMPARE(sampling.areaSeries()[1].level, kNoLevel);
    if (change == u"points")
        QCOMPARE(pointsChanged.size(), 1);
    if (change == u"mode")
        QCOMPARE(sampling.sampleIndex(), 1);
}

void TestTimeSampling::channelChangeSetsTheModule()
{
    EngineRig rig;
    AirRig air(rig.engine);
    air.enter(AirPage::Time);
    rig.engine.queue().clear();
    // Set to false by hand, so that the check below shows the channel change making the engine
    // ready.
    rig.engine.state().ReadyToSend = false;
    QSignalSpy display(&air.monitor, &airmonitor::AirMonitor::channelDisplayRequested);
    air.sampling().selectMeasuringChannel(10);
    QCOMPARE(wireOrder(rig.engine.queue()), QList<QByteArray>{"@CH0A"});
    QVERIFY(rig.engine.state().ReadyToSend);
    // The variables have to change together with the request. If RssiChannel stayed behind, the
    // list would name the old channel beside a level from the new one.
    QCOMPARE(rig.engine.state().RssiChannel, 10);
    QCOMPARE(air.monitor.variables().ScanChannel, 10);
    QCOMPARE(air.monitor.variables().ChannelHex, QByteArray("0A"));
    QCOMPARE(display.size(), 1);
    QCOMPARE(display.first().at(0).toInt(), 10);
}

void TestTimeSampling::timePageSetsTheModuleToItsChannel()
{
    EngineRig rig;
    AirRig air(rig.engine);
    air.enter(AirPage::Frequency);
    air.sampling().showChannel(0x2C);
    // Emptied after showChannel, so the "@CH2C" below can only come from the change of page.
    rig.engine.queue().clear();
    QSignalSpy display(&air.monitor, &airmonitor::AirMonitor::channelDisplayRequested);
    air.modes.showAirPage(AirPage::Time);
    QCOMPARE(wireOrder(rig.engine.queue()), QList<QByteArray>{"@CH2C"});
    QCOMPARE(air.monitor.variables().ScanChannel, 0x2C);
    QCOMPARE(air.monitor.variables().ChannelHex, QByteArray("2C"));
    QCOMPARE(display.size(), 1);
    QCOMPARE(display.first().at(0).toInt(), 0x2C);
}

void TestTimeSampling::tabChangesShowTheModulesChannel()
{
    EngineRig rig;
    AirRig air(rig.engine);
    QSignalSpy shown(&air.sampling(), &TimeSampling::measuringChannelChanged);
    rig.engine.state().ActiveChannel = 27;
    air.enter(AirPage::Time);
    QCOMPARE(air.sampling().measuringChannel(), 27);
    // Entering this way queues "@CH" without a number, while showAirPage in the test above sends
    // the channel.
    QCOMPARE(wireOrder(rig.engine.queue()), QList<QByteArray>{"@CH"});
    // A channel outside the model's plan is not shown.
    rig.engine.state().ActiveChannel = 120;
    air.modes.showMainPage(core::MainPage::ControlTest);
    QCOMPARE(air.sampling().measuringChannel(), 27);
    // Still the one signal from entering the page: a channel that is not shown is not announced
    // either.
    QCOMPARE(shown.size(), 1);
}

void TestTimeSampling::resetForModel()
{
    EngineRig rig;
    AirRig air(rig.engine, 1);
    TimeSampling &sampling = air.sampling();
    // Moves away from 7, the model's first channel, so that the reset has something to change.
    sampling.showChannel(30);
    QSignalSpy points(&sampling, &TimeSampling::pointsChanged);
    sampling.resetForModel();
    QCOMPARE(sampling.measuringChannel(), 7);
    // The engine's channel is reset along with the display, since page changes show ActiveChannel
    // and would otherwise bring back an old one.
    QCOMPARE(rig.engine.state().ActiveChannel, 7);
    QCOMPARE(sampling.points(), 100);
    QCOMPARE(points.size(), 1);
    QCOMPARE(sampling.progress(), 0);
}

QTEST_GUILESS_MAIN(TestTimeSampling)
#include "tst_timesampling.moc"
