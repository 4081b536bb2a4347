// Peak search and the two markers on sweeps of known levels.
#include "survey/PeakSearch.h"
#include "survey/SurveyMarkers.h"

#include <QTest>

using namespace zmt;
using survey::SurveyMarkers;
using survey::Sweep;

namespace {

// The level at index i belongs to channel first + i: with first 10, index 3 is channel 13. The
// time stays null.
Sweep sweepOf(int first, const QList<qint32> &levels)
{
    return {QDateTime(), first, levels};
}

// Channel 13 gives 433.0750 + 0.1625 = 433.2375, as in the readouts below.
QString plan434(int channel)
{
    return QString::number(433.0750 + channel * 0.0125, 'f', 4);
}

} // namespace

class TestPeakSearch : public QObject
{
    Q_OBJECT

private slots:
    void peaksStrongestFirst_data();
    void peaksStrongestFirst();
    void nextAndPreviousWalkTheRanking_data();
    void nextAndPreviousWalkTheRanking();
    void deltaMarkerReadsTheDifference();
};

void TestPeakSearch::peaksStrongestFirst_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<QList<qint32>>("levels");
    QTest::addColumn<QList<int>>("peaks");
    QTest::newRow("local maxima, strongest first")
        << 10 << QList<qint32>{-120, -80, -110, -60, -115, -90, -118} << QList<int>{13, 11, 15};
    // An edge channel has a single neighbour to beat: -70 and -90 both stand above the -100
    // between them.
    QTest::newRow("the range's edges count")
        << 0 << QList<qint32>{-70, -100, -90} << QList<int>{0, 2};
    QTest::newRow("a plateau is one peak at its first channel")
        << 5 << QList<qint32>{-110, -75, -75, -75, -110} << QList<int>{6};
    // The -90 pair at channels 6 and 7 rises from -110 but climbs on to -80, so only channel 8
    // counts.
    QTest::newRow("a shoulder is no peak")
        << 5 << QList<qint32>{-110, -90, -90, -80, -120} << QList<int>{8};
    QTest::newRow("equal peaks: the lower channel first")
        << 20 << QList<qint32>{-100, -70, -100, -70, -100} << QList<int>{21, 23};
    // Taken as a real level, -140 would make this a plateau with a peak at channel 0.
    QTest::newRow("no measurement is no peak")
        << 0 << QList<qint32>{-140, -140, -140} << QList<int>{};
    QTest::newRow("a single channel") << 9 << QList<qint32>{-95} << QList<int>{9};
}

void TestPeakSearch::peaksStrongestFirst()
{
    QFETCH(int, first);
    QFETCH(QList<qint32>, levels);
    QFETCH(QList<int>, peaks);
    const Sweep sweep = sweepOf(first, levels);
    QCOMPARE(survey::peakChannels(sweep), peaks);
    // The strongest channel has to agree with the head of the ranking, and be absent when the
    // ranking is empty.
    QCOMPARE(survey::strongestChannel(sweep),
             peaks.isEmpty() ? std::nullopt : std::optional(peaks.first()));
}

void TestPeakSearch::nextAndPreviousWalkTheRanking_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<std::optional<int>>("next");
    QTest::addColumn<std::optional<int>>("previous");
    // Peaks of the sweep below, ranked: 13 (-60), 11 (-80), 15 (-90).
    QTest::newRow("the strongest") << 13 << std::optional(11) << std::optional<int>();
    QTest::newRow("the middle one") << 11 << std::optional(15) << std::optional(13);
    QTest::newRow("the weakest") << 15 << std::optional<int>() << std::optional(11);
    // At -110 channel 12 lies below the weakest peak, -90 at channel 15, so nothing follows it and
    // 15 comes before it.
    QTest::newRow("no peak: placed by its level, -110")
        << 12 << std::optional<int>() << std::optional(15);
    // Channel 40 has no level to be placed by; the next peak is then the top of the ranking.
    QTest::newRow("outside the sweep") << 40 << std::optional(13) << std::optional<int>();
}

void TestPeakSearch::nextAndPreviousWalkTheRanking()
{
    QFETCH(int, from);
    QFETCH(std::optional<int>, next);
    QFETCH(std::optional<int>, previous);
    const Sweep sweep = sweepOf(10, {-120, -80, -110, -60, -115, -90, -118});
    QCOMPARE(survey::nextPeak(sweep, from), next);
    QCOMPARE(survey::previousPeak(sweep, from), previous);
}

// The steps build on one another: each check relies on where the earlier calls left the markers,
// so their order matters.
void TestPeakSearch::deltaMarkerReadsTheDifference()
{
    const Sweep sweep = sweepOf(10, {-120, -80, -110, -60, -115, -90, -118});
    SurveyMarkers markers;
    // No marker has been placed yet, so the walk has no starting point and reports false.
    QVERIFY(!markers.previousPeak(sweep));
    QVERIFY(markers.peakSearch(sweep));
    QCOMPARE(markers.channel(SurveyMarkers::kFirst), 13);
    // On, the second marker takes the next peak and the peak entries.
    markers.setDelta(true, &sweep);
    QCOMPARE(markers.channel(SurveyMarkers::kSecond), 11);
    // The second marker walks the ranking 13, 11, 15: it moves from 11 to 15, and the next call
    // reports false as no weaker peak is left. The first marker stays at 13 throughout.
    QVERIFY(markers.nextPeak(sweep));
    QCOMPARE(markers.channel(SurveyMarkers::kSecond), 15);
    QVERIFY(!markers.nextPeak(sweep));
    QCOMPARE(markers.channel(SurveyMarkers::kFirst), 13);
    // The last line is second minus first: 15 - 13 = +2 channels, 433.2625 - 433.2375 = +0.0250
    // MHz and -90 - (-60) = -30 dB.
    QCOMPARE(markers.readout(&sweep, plan434),
             (QStringList{QStringLiteral("M1  13ch  433.2375MHz  -60dBm"),
                          QStringLiteral("M2  15ch  433.2625MHz  -90dBm"),
                          QStringLiteral("M2-M1  +2ch  +0.0250MHz  -30dB")}));
    // A later sweep of another range: the markers keep their channels.
    const Sweep other = sweepOf(14, {-100, -95});
    // This sweep covers channels 14 and 15 only. Channel 13 has no level in it, so M1 and the
    // level difference show dashes, while the channel and frequency differences still come from
    // the kept channels.
    QCOMPARE(markers.readout(&other, plan434),
             (QStringList{QStringLiteral("M1  13ch  433.2375MHz  --dBm"),
                          QStringLiteral("M2  15ch  433.2625MHz  -95dBm"),
                          QStringLiteral("M2-M1  +2ch  +0.0250MHz  --dB")}));
    // With the second marker gone, the peak entries move the first one again, from 13 to the next
    // peak at 11.
    markers.setDelta(false, &sweep);
    QVERIFY(!markers.channel(SurveyMarkers::kSecond));
    QVERIFY(markers.nextPeak(sweep));
    QCOMPARE(markers.channel(SurveyMarkers::kFirst), 11);
}

QTEST_GUILESS_MAIN(TestPeakSearch)
#include "tst_peaksearch.moc"
