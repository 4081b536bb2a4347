/*
 * Checks the channel scan in two ways: against a simulated module, whose measurement log gives the
 * expected levels, and against answers fed in by hand where a test needs one exact exchange. A
 * test enters the Frequency page, chooses a range and presses start; each answer is stored under
 * the channel it was asked for and brings on the request for the next one. The sweep helper does
 * this for ModuleLoop tests, while EngineRig tests call receive and then look at the queue or the
 * port. The range has to be chosen before the press, since choosing a channel stops a running
 * scan.
 */
#include "AirRig.h"
#include "ModuleLoop.h"
#include "engine/HexText.h"

#include <QSignalSpy>
#include <QTest>
#include <map>

using namespace zmt;
using airmonitor::FrequencyScan;
using airmonitor::kNoLevel;
using core::AirPage;
using zmt::testing::AirRig;
using zmt::testing::EngineRig;
using zmt::testing::ModuleLoop;
using zmt::testing::wireOrder;

namespace {

// The levels the module reported between two entries of its log: the last
// and the highest per channel.
struct Reported
{
    // Compared with the table's current levels, so a later entry for a channel replaces the
    // earlier one.
    std::map<int, int> last;
    // Compared with the table's peaks. A channel without an entry is absent from both maps, which
    // leaves the fallback to the caller.
    std::map<int, int> highest;
};

// Reads from `from` up to but not including `to`, so counts taken before and after a run fit as
// they are: 5 and 8 read entries 5, 6 and 7. Each of them must exist, because the result of at()
// is dereferenced directly.
Reported reported(const sim::MeasurementLog &log, qint64 from, qint64 to)
{
    Reported r;
    for (qint64 i = from; i < to; ++i) {
        const sim::RssiMeasurement m = *log.at(i);
        r.last[m.channel] = m.level;
        const auto high = r.highest.find(m.channel);
        // A new channel takes its first level as it is. Starting from the 0 that operator[]
        // inserts would hide the negative levels, as std::max(0, -90) is 0.
        r.highest[m.channel] = high == r.highest.end() ? m.level : std::max(high->second, m.level);
    }
    return r;
}

// Looks up with find, because operator[] would insert the missing channel and does not work on a
// const map.
int valueOr(const std::map<int, int> &map, int key, int fallback)
{
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

// Runs `sweeps` complete sweeps of first..last and stops at the end of the
// last one; returns the module's log entries the scan stored.
std::pair<qint64, qint64> sweep(ModuleLoop &loop, AirRig &air, int first, int last, int sweeps)
{
    air.scan().selectStartChannel(first);
    air.scan().selectEndChannel(last);
    // Taken before the press, so that the first measurement of the scan is inside the returned
    // range.
    const qint64 from = loop.module.measurements().count();
    qint64 to = -1;
    int done = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&air.scan(), &FrequencyScan::sweepCompleted, &air.scan(), [&] {
            // With sweeps = 2 the first signal only counts; the second one records the end and
            // stops the scan.
            if (++done < sweeps)
                return;
            // Recorded inside the signal, because the request already queued adds another log
            // entry in the loop.run() below.
            to = loop.module.measurements().count();
            air.scan().setRunning(false);
        });
    air.scan().press(true);
    loop.runUntil([&] { return !air.scan().isRunning(); });
    // What was queued before the stop still goes out; its answer is not stored.
    loop.run();
    // The lambda refers to locals of this call. A test may sweep twice, and a connection left in
    // place would then write to variables that no longer exist.
    QObject::disconnect(counting);
    return {from, to};
}

} // namespace

// Each test function builds its own rig, so no scan state passes from one to the next, nor from
// one data row to the next.
class TestFrequencyScan : public QObject
{
    Q_OBJECT

private slots:
    void sweepsHoldWhatTheModuleReported_data();
    void sweepsHoldWhatTheModuleReported();
    void startResetsOnlyThePreviousRange();
    void peaksOverTheModelThresholdOverTheScan();
    void twoDigitLevels_data();
    void twoDigitLevels();
    void reversedRangeKeepsMeasuringTheStartChannel();
    void scanChannelWrapsAtTheByte();
    void stopLeavesTheQueueAndIgnoresLateAnswers();
    void consoleLines_data();
    void consoleLines();
    void selectorsStopAndCheckTheRange_data();
    void selectorsStopAndCheckTheRange();
    void startNeedsCommandMode();
    void resetForModel();
};

void TestFrequencyScan::sweepsHoldWhatTheModuleReported_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("sweeps");
    // Both ends belong to the range, so this row expects 2 * (116 - 0 + 1) = 234 stored answers,
    // the next one 5 * 8 = 40 and the last one 4.
    QTest::newRow("the model's whole plan") << 0 << 116 << 2;
    QTest::newRow("part of it") << 40 << 47 << 5;
    QTest::newRow("a single channel: every answer ends a sweep") << 9 << 9 << 4;
}

void TestFrequencyScan::sweepsHoldWhatTheModuleReported()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, sweeps);
    ModuleLoop loop;
    AirRig air(loop.engine());
    air.enter(AirPage::Frequency);
    loop.run();
    // Drops what entering the page has sent, so that the scan's own lines start at index 0.
    loop.port.lines.clear();
    QSignalSpy redraws(&air.scan(), &FrequencyScan::levelsChanged);

    const auto [from, to] = sweep(loop, air, first, last, sweeps);
    QCOMPARE(to - from, qint64(sweeps) * (last - first + 1));
    const Reported truth = reported(loop.module.measurements(), from, to);
    // Goes over the whole table and not just the range: a channel outside it has no log entry and
    // must still read kNoLevel.
    for (int ch = 0; ch < FrequencyScan::kChannels; ++ch) {
        const bool inRange = ch >= first && ch <= last;
        const int level = valueOr(truth.last, ch, kNoLevel);
        QCOMPARE(air.table().current[size_t(ch)], level);
        QCOMPARE(air.table().peak[size_t(ch)], valueOr(truth.highest, ch, kNoLevel));
        const airmonitor::ChartPoint shown = air.scan().levelSeries()[size_t(ch)];
        QCOMPARE(shown.level, level);
        // No threshold is set in this test, so -100 is the one in force, and a level of exactly
        // -100 counts as over.
        if (inRange)
            QCOMPARE(shown.over, level >= -100);
    }
    // One redraw for the start's reset and one per sweep, never per channel.
    QCOMPARE(redraws.size(), 1 + sweeps);
    const QByteArray firstChannel = "@CH" + engine::hex2(first) + "\r\n";
    QCOMPARE(loop.port.lines.mid(0, 2), (QList<QByteArray>{firstChannel, "@RA\r\n"}));
    // Each measurement takes two lines, "@CH" and "@RA". The + 1 is the request still queued when
    // the last sweep ended: for 40..47 five times that makes (40 + 1) * 2 = 82 lines.
    QCOMPARE(loop.port.lines.size(), (to - from + 1) * 2);
    // The late answer names the channel the module measured for it.
    QVERIFY2(air.list.last().startsWith(QStringLiteral("CH%1  -").arg(first)),
             qPrintable(air.list.last()));
}

void TestFrequencyScan::startResetsOnlyThePreviousRange()
{
    ModuleLoop loop;
    AirRig air(loop.engine());
    air.enter(AirPage::Frequency);
    loop.run();
    sweep(loop, air, 10, 12, 1);
    const auto peaks = air.table().peak;
    QVERIFY(air.table().current[10] > kNoLevel);

    air.scan().selectStartChannel(11);
    air.scan().selectEndChannel(20);
    air.scan().press(true);
    // The loop has not run since the press, so these levels are the work of the start itself.
    // Channel 10 lies only in the old range and is cleared all the same, which shows that the
    // reset goes by the range scanned before.
    for (size_t ch : {10, 11, 12})
        QCOMPARE(air.table().current[ch], kNoLevel);
    // Peaks outlast a new start; clearPeaks is the call that empties them.
    QCOMPARE(air.table().peak, peaks);
    QCOMPARE(air.monitor.variables().ScanStart, 11);
    QCOMPARE(air.monitor.variables().ScanEnd, 20);
}

// "Peak hold" and "Clear peaks" act on the model's channels, the threshold
// only on the scan's range.
void TestFrequencyScan::peaksOverTheModelThresholdOverTheScan()
{
    ModuleLoop loop;
    AirRig air(loop.engine());
    air.enter(AirPage::Frequency);
    loop.run();
    sweep(loop, air, 0, 2, 2);
    // From here on the scan's range is 100..102, while channels 0..2 still hold peaks from the
    // first sweep. That tells apart what acts on the model and what acts on the range.
    sweep(loop, air, 100, 102, 2);
    FrequencyScan &scan = air.scan();
    for (size_t ch : {0, 1, 2, 100, 101, 102}) {
        QVERIFY(air.table().peak[ch] > kNoLevel);
        // The table collects peaks whether or not they are held; without the hold only the series
        // stays empty.
        QCOMPARE(scan.peakSeries()[ch], kNoLevel);
    }
    scan.setPeakHold(true);
    // The series takes over the peaks collected so far, including those of channels the last scan
    // did not cover.
    QCOMPARE(scan.peakSeries(), air.table().peak);

    const auto before = scan.levelSeries();
    // Lower than the levels measured on 100..102, so these points must turn to over at once, with
    // no new answer. The other points keep both level and flag.
    scan.setThreshold(-140);
    for (size_t ch = 0; ch < size_t(FrequencyScan::kChannels); ++ch) {
        if (ch >= 100 && ch <= 102)
            QVERIFY(scan.levelSeries()[ch].over);
        else
            QCOMPARE(scan.levelSeries()[ch], before[ch]);
    }

    // Turning the hold off empties the series but not the table, so the two are checked one after
    // the other.
    scan.setPeakHold(false);
    QVERIFY(std::all_of(scan.peakSeries().begin(), scan.peakSeries().end(),
                        [](qint32 p) { return p == kNoLevel; }));
    QVERIFY(air.table().peak[0] > kNoLevel);
    scan.clearPeaks();
    QVERIFY(std::all_of(air.table().peak.begin(), air.table().peak.end(),
                        [](qint32 p) { return p == kNoLevel; }));
}

void TestFrequencyScan::twoDigitLevels_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("level");
    // The two digits are a byte from which 256 is taken: A0 is 160, and 160 - 256 = -96. The next
    // row gives the lowest level, 0 - 256 = -256.
    QTest::newRow("A0") << QByteArray("*AM=A0\r\n") << -96;
    QTest::newRow("00") << QByteArray("*AM=00\r\n") << -256;
    QTest::newRow("RS retyped on the tab") << QByteArray("*RS=A0\r\n") << -96;
}

// The two-digit form is asked again with one "@AM" per channel.
void TestFrequencyScan::twoDigitLevels()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, level);
    EngineRig rig;
    AirRig air(rig.engine);
    air.enter(AirPage::Frequency);
    air.scan().selectStartChannel(5);
    air.scan().selectEndChannel(6);
    air.scan().press(true);
    // Set to false by hand, so that the next request can only go out if the answer itself makes
    // the engine ready again.
    rig.engine.state().ReadyToSend = false;
    rig.receive(answer);
    QCOMPARE(air.table().current[5], level);
    // A peak only rises from kNoLevel, so a level below that leaves it unchanged.
    QCOMPARE(air.table().peak[5], std::max(level, kNoLevel));
    // Ready at once: the request for the next channel went out behind the answer.
    QCOMPARE(rig.port.lines.last(), QByteArray("@AM0608\r\n"));
    // The scan has already moved on to channel 6, while the list line still names 5, the channel
    // the answer belongs to.
    QCOMPARE(air.monitor.variables().ChannelHex, QByteArray("06"));
    QCOMPARE(air.list, QStringList{QStringLiteral("CH5%1dBm\r\n").arg(level)});
}

// With the start above the end, the scan is past its end after each answer: it completes a sweep
// and goes back to 20, which is 14 in hex. Three answers therefore make three sweeps.
void TestFrequencyScan::reversedRangeKeepsMeasuringTheStartChannel()
{
    EngineRig rig;
    AirRig air(rig.engine);
    air.enter(AirPage::Frequency);
    air.scan().selectStartChannel(20);
    air.scan().selectEndChannel(10);
    QSignalSpy sweeps(&air.scan(), &FrequencyScan::sweepCompleted);
    air.scan().press(true);
    for (const char *answer : {"*RA=-90dBm\r\n", "*RA=-91dBm\r\n", "*RA=-92dBm\r\n"})
        rig.receive(answer);
    QCOMPARE(sweeps.size(), 3);
    QCOMPARE(air.table().current[20], -92);
    QCOMPARE(air.table().peak[20], -90);
    // The table has taken the answers, -92 as the last and -90 as the highest, but the chart point
    // stays empty: no channel lies between a start of 20 and an end of 10.
    QCOMPARE(air.scan().levelSeries()[20].level, kNoLevel);
    QCOMPARE(wireOrder(rig.engine.queue()), (QList<QByteArray>{"@CH14", "@RA"}));
}

// The channel is a byte: past 255 the scan goes on at 0, and a channel the
// table does not hold is asked for but never stored.
void TestFrequencyScan::scanChannelWrapsAtTheByte()
{
    EngineRig rig;
    AirRig air(rig.engine);
    air.enter(AirPage::Frequency);
    air.scan().selectStartChannel(255);
    air.scan().selectEndChannel(255);
    air.scan().press(true);
    QCOMPARE(wireOrder(rig.engine.queue()), (QList<QByteArray>{"@CHFF", "@RA"}));
    const auto before = air.table();
    rig.receive("*RA=-90dBm\r\n");
    // 255 + 1 wraps to 0, which is not past the end of 255, so the scan does not return to its
    // start as it does for the range 9..9.
    QCOMPARE(air.monitor.variables().ScanChannel, 0);
    QCOMPARE(wireOrder(rig.engine.queue()), (QList<QByteArray>{"@CH00", "@RA"}));
    QCOMPARE(air.table().current, before.current);
    QCOMPARE(air.table().peak, before.peak);
}

void TestFrequencyScan::stopLeavesTheQueueAndIgnoresLateAnswers()
{
    EngineRig rig;
    AirRig air(rig.engine);
    air.enter(AirPage::Frequency);
    air.scan().selectStartChannel(5);
    air.scan().selectEndChannel(9);
    QSignalSpy controlPage(&air.monitor, &airmonitor::AirMonitor::controlPageEnabled);
    QSignalSpy progress(&air.scan(), &FrequencyScan::progressChanged);
    air.scan().press(true);
    QCOMPARE(wireOrder(rig.engine.queue()), (QList<QByteArray>{"@CH05", "@RA"}));
    rig.receive("*RA=-95dBm\r\n");
    // Set to false by hand, to show that the stop sets it back to true.
    rig.engine.state().TxDone = false;

    air.monitor.stopMeasurements();
    QVERIFY(!air.scan().isRunning());
    QVERIFY(rig.engine.state().TxDone);
    // The answer for channel 5 queued this request before the stop, and the stop does not take it
    // out.
    QCOMPARE(wireOrder(rig.engine.queue()), (QList<QByteArray>{"@CH06", "@RA"}));
    QCOMPARE(progress.last().at(0).toInt(), 0);
    // Two signals span the start and the stop, and the last one enables the page again.
    QCOMPARE(controlPage.size(), 2);
    QCOMPARE(controlPage.last().at(0).toBool(), true);

    // Emptied so that the count below speaks for the late answer alone: it must not queue a
    // further request.
    rig.engine.queue().clear();
    rig.receive("*RA=-80dBm\r\n");
    QCOMPARE(air.table().current[6], kNoLevel);
    QCOMPARE(rig.engine.queue().count(), 0);
    // The list gets a line for the late answer too, although its level is not stored.
    QCOMPARE(air.list, (QStringList{"CH5  -95dBm\r\n", "CH6  -80dBm\r\n"}));
}

void TestFrequencyScan::consoleLines_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("onConsole");
    QTest::addColumn<QString>("line");
    QTest::newRow("RA") << QByteArray("*RA=-95dBm\r\n") << true
                        << QStringLiteral("msg:>Noise level: -95dBm\r\n");
    QTest::newRow("RS") << QByteArray("*RS=-105dBm\r\n") << true
                        << QStringLiteral("msg:>Last signal level received: -105dBm\r\n");
    QTest::newRow("AM") << QByteArray("*AM=A0\r\n") << true
                        << QStringLiteral("msg:>Noise level: -96dBm\r\n");
    // The empty line stands for no message at all.
    QTest::newRow("none on the Air Monitor") << QByteArray("*RA=-95dBm\r\n") << false << QString();
}

void TestFrequencyScan::consoleLines()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, onConsole);
    QFETCH(QString, line);
    EngineRig rig;
    AirRig air(rig.engine);
    // The rig is outside the Air Monitor as built, so the console rows need no further step.
    if (!onConsole)
        air.enter(AirPage::Frequency);
    rig.receive(answer);
    const QStringList messages = rig.monitor.log.filter(QStringLiteral("msg:"));
    QCOMPARE(messages, line.isEmpty() ? QStringList{} : QStringList{line});
    QCOMPARE(air.list.size(), 1);
}

void TestFrequencyScan::selectorsStopAndCheckTheRange_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("warnings");
    const QString smaller = QStringLiteral("Please enter start channel smaller than end channel.");
    const QString larger = QStringLiteral("Please enter end channel larger than start channel.");
    QTest::newRow("start above end") << "start" << 30 << 20 << QStringList{smaller};
    QTest::newRow("end below start") << "end" << 30 << 20 << QStringList{larger};
    QTest::newRow("command panel") << "panel" << 30 << 20 << QStringList{smaller};
    QTest::newRow("equal is fine") << "end" << 20 << 20 << QStringList{};
}

void TestFrequencyScan::selectorsStopAndCheckTheRange()
{
    QFETCH(QString, which);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QStringList, warnings);
    EngineRig rig;
    AirRig air(rig.engine);
    air.enter(AirPage::Frequency);
    air.scan().press(true);
    if (which == u"start") {
        air.scan().selectEndChannel(end);
        // Pressed again because the selector above has stopped the scan; the change under test has
        // to meet a running one.
        air.scan().press(true);
        air.scan().selectStartChannel(start);
    } else {
        air.scan().selectStartChannel(start);
        air.scan().press(true);
        air.scan().selectEndChannel(end);
        if (which == u"panel") {
            // A reversed range does not keep the scan from starting, so the check that follows has
            // a running scan to stop.
            air.scan().press(true);
            air.monitor.checkChannelRange();
        }
    }
    QVERIFY(!air.scan().isRunning());
    // Compares the end of the warnings only: in the "panel" row selectEndChannel has already given
    // the warning of the "end" row.
    QCOMPARE(rig.alerts.warnings.mid(rig.alerts.warnings.size() - warnings.size()), warnings);
    // Not corrected: the next start takes the range as chosen.
    QCOMPARE(air.scan().startChannel(), start);
    QCOMPARE(air.scan().endChannel(), end);
}

void TestFrequencyScan::startNeedsCommandMode()
{
    EngineRig rig;
    AirRig air(rig.engine);
    air.enter(AirPage::Frequency);
    // Removes what entering the page queued, so that the final count of 0 speaks for the refused
    // press.
    rig.engine.queue().clear();
    rig.engine.state().commMode = engine::CommMode::Data1;
    QSignalSpy running(&air.scan(), &FrequencyScan::runningChanged);
    air.scan().press(true);
    QVERIFY(!air.scan().isRunning());
    QCOMPARE(rig.alerts.warnings, QStringList{"Please set to Command mode"});
    // The refusal is announced as not running although the scan never ran, so a view that already
    // shows it as started can go back.
    QCOMPARE(running.size(), 1);
    QCOMPARE(running.first().at(0).toBool(), false);
    QCOMPARE(rig.engine.queue().count(), 0);
}

// The series go, the table stays; the selectors cover the model's channels.
void TestFrequencyScan::resetForModel()
{
    ModuleLoop loop;
    // With 1 as the second argument the model's channels run from 7 to 46, not from 0 to 116.
    AirRig air(loop.engine(), 1);
    air.enter(AirPage::Frequency);
    loop.run();
    sweep(loop, air, 7, 9, 1);
    const auto table = air.table();
    // Turned on so that the peak series holds levels which the reset has to remove.
    air.scan().setPeakHold(true);
    QSignalSpy lists(&air.scan(), &FrequencyScan::channelListChanged);
    air.scan().resetForModel();
    QCOMPARE(lists.size(), 1);
    QCOMPARE(air.scan().startChannel(), 7);
    QCOMPARE(air.scan().endChannel(), 46);
    QCOMPARE(air.monitor.variables().ScanStart, 7);
    QCOMPARE(air.monitor.variables().ScanEnd, 46);
    QCOMPARE(air.table().current, table.current);
    for (size_t ch = 0; ch <= 46; ++ch) {
        QCOMPARE(air.scan().levelSeries()[ch].level, kNoLevel);
        QCOMPARE(air.scan().peakSeries()[ch], kNoLevel);
    }
}

QTEST_GUILESS_MAIN(TestFrequencyScan)
#include "tst_frequencyscan.moc"
