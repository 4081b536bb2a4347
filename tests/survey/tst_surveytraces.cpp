// The survey's arithmetic on sweeps and samples whose levels the virtual
// module's log gives.
#include "AirRig.h"
#include "ModuleLoop.h"
#include "survey/Survey.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <numeric>

using namespace zmt;
using airmonitor::FrequencyScan;
using core::AirPage;
using survey::Survey;
using survey::SweepStatistics;
using zmt::testing::AirRig;
using zmt::testing::ModuleLoop;

namespace {

// The levels the module reported, sweep by sweep: per sweep, channel first
// to last in order.
using SweepLevels = QList<QList<int>>;

// Members are built in the order of their declaration: the loop first, then the rig on its engine,
// then the survey on the rig's plan and monitor. They go in reverse, so each is gone before what
// it was built on. Keep that order when adding a member.
struct TracesRig
{
    TracesRig()
    {
        air.enter(AirPage::Frequency);
        loop.run();
    }

    Survey &survey() { return model; }

    // Runs `sweeps` whole sweeps of first..last and stops at the end of the
    // last one; returns what the module reported for them.
    SweepLevels sweep(int first, int last, int sweeps)
    {
        air.scan().selectStartChannel(first);
        air.scan().selectEndChannel(last);
        // The module's log keeps growing over the rig's life. Its length before the start marks
        // where this run begins, so a second call does not pick up the levels of the first.
        const qint64 from = loop.module.measurements().count();
        int done = 0;
        const auto counting =
            QObject::connect(&air.scan(), &FrequencyScan::sweepCompleted, &air.scan(), [&] {
                // The scan is stopped inside the signal of the last sweep, so it ends at the
                // sweep's boundary and not somewhere in the next one.
                if (++done == sweeps)
                    air.scan().setRunning(false);
            });
        air.scan().press(true);
        loop.runUntil([&] { return !air.scan().isRunning(); });
        loop.run();
        // The lambda holds references to locals of this call while the scan lives on in the rig.
        // Left connected, it would write to a dead counter on the next run.
        QObject::disconnect(counting);
        SweepLevels levels(sweeps);
        const int width = last - first + 1;
        // Splits the flat log into sweeps. For channels 40 to 47 the width is 8, so i = 10 is
        // sweep 1, channel 42. The assertion catches a run whose measurements are not in that
        // order.
        for (qint64 i = 0; i < qint64(sweeps) * width; ++i) {
            const sim::RssiMeasurement m = *loop.module.measurements().at(from + i);
            Q_ASSERT(m.channel == first + int(i % width));
            levels[i / width].append(m.level);
        }
        return levels;
    }

    ModuleLoop loop;
    AirRig air{loop.engine()};
    Survey model{air.plan, air.monitor};
};

// Turns the sweeps around: one channel's levels, oldest first. The index counts from the range's
// first channel, so channel 42 of a range from 40 has index 2.
QList<int> column(const SweepLevels &sweeps, int index)
{
    QList<int> levels;
    for (const QList<int> &sweep : sweeps)
        levels.append(sweep[index]);
    return levels;
}

// Sums in whole numbers and divides only once, so no rounding builds up along the list. The list
// must not be empty, or this divides zero by zero.
double mean(const QList<int> &levels)
{
    return double(std::accumulate(levels.begin(), levels.end(), qint64(0))) / double(levels.size());
}

} // namespace

class TestSurveyTraces : public QObject
{
    Q_OBJECT

private slots:
    void tracesFollowTheModulesLevels_data();
    void tracesFollowTheModulesLevels();
    void clearsAndRestarts();
    void aReversedRangeGivesNoSweep();
    void historyKeepsTheNewestSweeps();
    void sampleStatisticsSinceStart_data();
    void sampleStatisticsSinceStart();
};

void TestSurveyTraces::tracesFollowTheModulesLevels_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("sweeps");
    QTest::addColumn<int>("window");
    // The window set after the sweeps; 0 keeps it.
    QTest::addColumn<int>("narrowedTo");
    // The threshold is a level the module reported, moved by this.
    QTest::addColumn<int>("thresholdShift");
    // The average must come from sweeps 4, 5 and 6 of 0 to 6, while minimum and occupancy still
    // span all seven.
    QTest::newRow("window shorter than the run, threshold at a level")
        << 40 << 47 << 7 << 3 << 0 << 0;
    QTest::newRow("threshold 1 dB above a level") << 40 << 47 << 7 << 3 << 0 << 1;
    QTest::newRow("threshold 1 dB below a level") << 40 << 47 << 7 << 3 << 0 << -1;
    QTest::newRow("window longer than the run") << 40 << 47 << 4 << 10 << 0 << 0;
    QTest::newRow("window of one sweep is the last level") << 0 << 116 << 3 << 1 << 0 << 0;
    // Eight sweeps fit the window of 10. Narrowing it to 2 afterwards must leave the last two,
    // without a new sweep to bring the average up to date.
    QTest::newRow("narrowed window keeps the newest") << 20 << 25 << 8 << 10 << 2 << 0;
    QTest::newRow("a single channel, a sweep per answer") << 9 << 9 << 12 << 5 << 0 << 0;
}

void TestSurveyTraces::tracesFollowTheModulesLevels()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, sweeps);
    QFETCH(int, window);
    QFETCH(int, narrowedTo);
    QFETCH(int, thresholdShift);
    TracesRig rig;
    rig.survey().setAverageSweeps(window);
    QSignalSpy added(&rig.survey(), &Survey::sweepAdded);
    const SweepLevels reported = rig.sweep(first, last, sweeps);
    QCOMPARE(added.size(), sweeps);
    // From here on the expected values use the narrowed window, so the loop below needs no case of
    // its own.
    if (narrowedTo > 0) {
        rig.survey().setAverageSweeps(narrowedTo);
        window = narrowedTo;
    }
    // Taking the threshold from the middle sweep's first channel guarantees at least one level
    // exactly on it, whatever the virtual module reports.
    const int atThreshold = reported[sweeps / 2][0];
    const int threshold = atThreshold + thresholdShift;

    const SweepStatistics &statistics = rig.survey().statistics();
    for (int channel = first; channel <= last; ++channel) {
        const QList<int> levels = column(reported, channel - first);
        QCOMPARE(statistics.minimum(channel), *std::min_element(levels.begin(), levels.end()));
        // The tail of the list is the window: with 7 sweeps and a window of 3, mid(4) keeps three
        // levels. A window of 10 over 4 sweeps would give -6, which max() raises to 0 so that all
        // are taken.
        QCOMPARE(statistics.average(channel), mean(levels.mid(std::max(0, sweeps - window))));
        const auto over = std::count_if(levels.begin(), levels.end(),
                                        [threshold](int level) { return level >= threshold; });
        // Occupancy is a share from 0 to 1 of the sweeps at or above the threshold: 2 of 8 gives
        // 0.25.
        QCOMPARE(statistics.occupancy(channel, threshold), double(over) / sweeps);
        QCOMPARE(statistics.occupancySweeps(channel), qint64(sweeps));
    }
    // The sweep at the threshold counts as busy; 1 dB above, it does not.
    const QList<int> firstChannel = column(reported, 0);
    const auto atOrAbove = [&](int level) {
        return std::count_if(firstChannel.begin(), firstChannel.end(),
                             [level](int l) { return l >= level; });
    };
    QVERIFY(atOrAbove(atThreshold) > atOrAbove(atThreshold + 1));
    // The neighbours of the range were not measured and must have no value, rather than a zero.
    // For the range that starts at 0 this also asks for channel -1, which has to be answered the
    // same way.
    for (const int outside : {first - 1, last + 1}) {
        QVERIFY(!statistics.minimum(outside));
        QVERIFY(!statistics.average(outside));
        QVERIFY(!statistics.occupancy(outside, threshold));
    }
    const survey::Sweep *newest = rig.survey().lastSweep();
    QVERIFY(newest);
    QCOMPARE(newest->first, first);
    QCOMPARE(QList<int>(newest->levels.begin(), newest->levels.end()), reported.last());
}

// Occupancy counts the sweeps since Start; minimum and average span starts
// until they are cleared, each on its own; a new model clears it all.
void TestSurveyTraces::clearsAndRestarts()
{
    TracesRig rig;
    Survey &survey = rig.survey();
    // Two Starts, of three sweeps and then two. Occupancy must see 2 sweeps, while minimum and
    // average see all 5.
    const SweepLevels before = rig.sweep(30, 33, 3);
    const SweepLevels after = rig.sweep(30, 33, 2);
    const SweepLevels all = before + after;
    const SweepStatistics &statistics = survey.statistics();
    const QList<int> channel30 = column(all, 0);
    QCOMPARE(statistics.occupancySweeps(30), qint64(2));
    QCOMPARE(statistics.minimum(30), *std::min_element(channel30.begin(), channel30.end()));
    // The window is left at its default here, so this expects the default to span at least five
    // sweeps.
    QCOMPARE(statistics.average(30), mean(channel30));

    // The three are cleared one at a time, and what is not yet cleared is checked in between, so a
    // clear that reaches too far shows up.
    survey.clearMinimum();
    QVERIFY(!statistics.minimum(30));
    QVERIFY(statistics.average(30));
    survey.clearAverage();
    QVERIFY(!statistics.average(30));
    QCOMPARE(statistics.occupancySweeps(30), qint64(2));
    survey.clearOccupancy();
    QCOMPARE(statistics.occupancySweeps(30), qint64(0));

    // One more sweep gives the reset something to remove: last sweep, history, minimum and
    // occupancy all hold data again.
    rig.sweep(30, 33, 1);
    QVERIFY(survey.lastSweep());
    QSignalSpy cleared(&survey, &Survey::cleared);
    rig.air.scan().resetForModel();
    QCOMPARE(cleared.size(), 1);
    QVERIFY(!survey.lastSweep());
    QCOMPARE(survey.history().size(), 0);
    QVERIFY(!statistics.minimum(30));
    QCOMPARE(statistics.occupancySweeps(30), qint64(0));
}

// A reversed range measures the start channel with every answer a "sweep"
// of no channel: nothing of it reaches the survey.
void TestSurveyTraces::aReversedRangeGivesNoSweep()
{
    TracesRig rig;
    rig.air.scan().selectStartChannel(12);
    rig.air.scan().selectEndChannel(10);
    QSignalSpy added(&rig.survey(), &Survey::sweepAdded);
    QSignalSpy completed(&rig.air.scan(), &FrequencyScan::sweepCompleted);
    rig.air.scan().press(true);
    // Waiting for five completed sweeps shows that the scan really ran and signalled. Without
    // that, the zero count below would also pass for a scan that did nothing.
    rig.loop.runUntil([&] { return completed.size() >= 5; });
    rig.air.scan().setRunning(false);
    rig.loop.run();
    QVERIFY(completed.size() >= 5);
    QCOMPARE(added.size(), 0);
    QVERIFY(!rig.survey().statistics().minimum(12));
}

void TestSurveyTraces::historyKeepsTheNewestSweeps()
{
    survey::WaterfallHistory history;
    // Seven more than fit: rows 0 to 6 must fall out, which leaves -7 as the oldest level. Each
    // row's level is its own negative number, so a level tells which row it came from.
    const int beyond = survey::WaterfallHistory::kCapacity + 7;
    for (int n = 0; n < beyond; ++n)
        history.add({QDateTime(), 0, {-n}});
    QCOMPARE(history.size(), survey::WaterfallHistory::kCapacity);
    // added() counts each row ever put in, while size() stops at the capacity. Row 0 is the
    // newest, and the highest index is the oldest.
    QCOMPARE(history.added(), qint64(beyond));
    QCOMPARE(history.row(0).levels, QList<qint32>{-(beyond - 1)});
    QCOMPARE(history.row(history.size() - 1).levels, QList<qint32>{-7});
}

void TestSurveyTraces::sampleStatisticsSinceStart_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("thresholdShift");
    QTest::newRow("threshold at a sampled level") << 40 << 40 << 0;
    QTest::newRow("threshold 1 dB above it") << 40 << 40 << 1;
    // Repeat overwrites the chart's points; the statistics keep counting.
    QTest::newRow("repeat past the last point") << 10 << 25 << 0;
}

void TestSurveyTraces::sampleStatisticsSinceStart()
{
    QFETCH(int, points);
    QFETCH(int, answers);
    QFETCH(int, thresholdShift);
    ModuleLoop loop;
    AirRig air(loop.engine());
    const Survey survey(air.plan, air.monitor);
    air.enter(AirPage::Time);
    air.sampling().selectMeasuringChannel(33);
    air.sampling().setPoints(points);
    loop.run();
    // Makes one sampling run and returns what the module measured in it. Start brings the first
    // answer by itself and each tick brings one more, so 40 answers take 39 ticks and the loop
    // begins at 1.
    const auto run = [&] {
        const qint64 from = loop.module.measurements().count();
        air.sampling().press(true);
        loop.run();
        for (int tick = 1; tick < answers; ++tick) {
            air.ticker->fire();
            loop.run();
        }
        QList<int> levels;
        for (qint64 i = from; i < loop.module.measurements().count(); ++i)
            levels.append(loop.module.measurements().at(i)->level);
        // Stops the run, so that the next call begins with a Start of its own.
        air.sampling().setRunning(false);
        return levels;
    };
    // The levels of this first run are ignored on purpose. Were they carried over, the count below
    // would be 80 instead of 40.
    run();
    // A new Start counts afresh.
    const QList<int> levels = run();
    QCOMPARE(levels.size(), answers);
    const survey::LevelHistogram &statistics = survey.sampleStatistics();
    QCOMPARE(statistics.count(), qint64(answers));
    QCOMPARE(statistics.minimum(), *std::min_element(levels.begin(), levels.end()));
    QCOMPARE(statistics.maximum(), *std::max_element(levels.begin(), levels.end()));
    QCOMPARE(statistics.mean(), mean(levels));
    // As in the sweep test, the threshold comes from a measured level, so that "at or above" is
    // tried right at its edge. With 40 answers it is level 20, moved by the shift.
    const int threshold = levels[answers / 2] + thresholdShift;
    const auto over = std::count_if(levels.begin(), levels.end(),
                                    [threshold](int level) { return level >= threshold; });
    QCOMPARE(statistics.shareAtOrAbove(threshold), double(over) / answers);
}

QTEST_GUILESS_MAIN(TestSurveyTraces)
#include "tst_surveytraces.moc"
