/*
 * Checks the air time computed for a payload size in the LoRa and FSK modes, and the rounding of
 * halves. The rows sit where the result changes course: at packet and block borders, on exact
 * halves and at the limits. Arguments outside the limits have to give an empty optional instead of
 * a time. In each expected pair the total exceeds the send time by a fixed amount, 1200 for LoRa
 * and 200 for FSK.
 */
#include "AirModeMetaType.h"
#include "tools/SendTime.h"

#include <QTest>

using namespace zmt::tools;

class TestSendTime : public QObject
{
    Q_OBJECT

private slots:
    void sendAndTotal_data();
    void sendAndTotal();
    void outsideTheLimitsGivesNothing_data();
    void outsideTheLimitsGivesNothing();
    void halvesGoToTheEvenNeighbour_data();
    void halvesGoToTheEvenNeighbour();
};

void TestSendTime::sendAndTotal_data()
{
    QTest::addColumn<AirMode>("mode");
    QTest::addColumn<int>("sf");
    // Qt Test wants each value in exactly the type of its column, so plain literals are cast to
    // qint64 in the rows.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("send");
    QTest::addColumn<qint64>("total");

    // round(16.384 x (5 x 9 + 20.25)) = round(1069.056)
    QTest::newRow("LoRa SF7, 5 bytes")
        << AirMode::LoRa << 7 << qint64(5) << qint64(1069) << qint64(2269);
    // An empty payload still takes air time: A = ceiling((15 x 8 - 28 + 44) / 20) = 7; 16.384 x
    // 55.25 = 905.216.
    QTest::newRow("LoRa SF7, nothing")
        << AirMode::LoRa << 7 << qint64(0) << qint64(905) << qint64(2105);
    // One packet: A = ceiling((250 x 8 - 48 + 44) / 40) = 50; 524.288 x 270.25
    QTest::newRow("LoRa SF12, 235 bytes, last of one packet")
        << AirMode::LoRa << 12 << qint64(235) << qint64(141689) << qint64(142889);
    // Two packets: A = ceiling((72 - 48 + 44) / 40) = 2; 524.288 x 30.25 + first packet
    QTest::newRow("LoRa SF12, 236 bytes, first of two packets")
        << AirMode::LoRa << 12 << qint64(236) << qint64(157549) << qint64(158749);
    // A = ceiling((250 x 8 - 28 + 44) / 20) = 101; 16.384 x 525.25 = 8605.696.
    QTest::newRow("LoRa SF7, 235 bytes")
        << AirMode::LoRa << 7 << qint64(235) << qint64(8606) << qint64(9806);
    // A = ceiling((72 - 28 + 44) / 20) = 5; 16.384 x 45.25 + 8605.696 = 9347.072. The sum is
    // rounded, not each packet.
    QTest::newRow("LoRa SF7, 236 bytes")
        << AirMode::LoRa << 7 << qint64(236) << qint64(9347) << qint64(10547);
    // Each first-packet time: 9 bytes in the second packet.
    // SF8: A = ceiling(84 / 24) = 4; 32.768 x 40.25 + 14426.0009
    QTest::newRow("LoRa SF8, 236 bytes")
        << AirMode::LoRa << 8 << qint64(236) << qint64(15745) << qint64(16945);
    // SF9: A = ceiling(80 / 28) = 3; 65.536 x 35.25 + 24920.0017
    QTest::newRow("LoRa SF9, 236 bytes")
        << AirMode::LoRa << 9 << qint64(236) << qint64(27230) << qint64(28430);
    // SF10: A = ceiling(76 / 32) = 3; 131.072 x 35.25 + 43942.0034
    QTest::newRow("LoRa SF10, 236 bytes")
        << AirMode::LoRa << 10 << qint64(236) << qint64(48562) << qint64(49762);
    // SF11: A = ceiling(72 / 36) = 2; 262.144 x 30.25 + 78709.0069
    QTest::newRow("LoRa SF11, 236 bytes")
        << AirMode::LoRa << 11 << qint64(236) << qint64(86639) << qint64(87839);
    QTest::newRow("LoRa SF12, largest size")
        << AirMode::LoRa << 12 << kMaxDataSize << qint64(524322341) << qint64(524323541);
    // N = 12: one block, 57.5667 + 20
    QTest::newRow("FSK, 5 bytes") << AirMode::Fsk << 7 << qint64(5) << qint64(78) << qint64(278);
    // N = 52: 57.5667 + 86.6667 = 144.23.
    QTest::newRow("FSK, 45 bytes fill one block")
        << AirMode::Fsk << 7 << qint64(45) << qint64(144) << qint64(344);
    // N = 53: the second block adds another 57.5667, so 115.1333 + 88.3333 = 203.47.
    QTest::newRow("FSK, 46 bytes start a second block")
        << AirMode::Fsk << 7 << qint64(46) << qint64(203) << qint64(403);
    // (5 x 1727 + 50 x N) / 30 lands on a half exactly, in floating point too.
    QTest::newRow("FSK, 204 bytes: 639.5 up to the even 640")
        << AirMode::Fsk << 7 << qint64(204) << qint64(640) << qint64(840);
    QTest::newRow("FSK, 207 bytes: 644.5 down to the even 644")
        << AirMode::Fsk << 7 << qint64(207) << qint64(644) << qint64(844);
    // A factor of 0 gives the same times as 7 does above.
    QTest::newRow("FSK ignores the spreading factor")
        << AirMode::Fsk << 0 << qint64(5) << qint64(78) << qint64(278);
    QTest::newRow("FSK, largest size")
        << AirMode::Fsk << 7 << kMaxDataSize << qint64(2773743) << qint64(2773943);
}

void TestSendTime::sendAndTotal()
{
    QFETCH(AirMode, mode);
    QFETCH(int, sf);
    QFETCH(qint64, size);
    QFETCH(qint64, send);
    QFETCH(qint64, total);
    const std::optional<SendTime> result = sendTime(mode, sf, size);
    // A failed QVERIFY leaves the function, so the optional is read below only when it holds a
    // value.
    QVERIFY(result);
    QCOMPARE(result->sendMs, send);
    QCOMPARE(result->totalMs, total);
}

void TestSendTime::outsideTheLimitsGivesNothing_data()
{
    QTest::addColumn<AirMode>("mode");
    QTest::addColumn<int>("sf");
    QTest::addColumn<qint64>("size");
    // 6 and 13 are the direct neighbours of the accepted factors 7 to 12.
    QTest::newRow("SF6") << AirMode::LoRa << 6 << qint64(5);
    QTest::newRow("SF13") << AirMode::LoRa << 13 << qint64(5);
    QTest::newRow("negative size") << AirMode::LoRa << 7 << qint64(-1);
    // The largest-size rows above accept kMaxDataSize itself, so the limit is inclusive.
    QTest::newRow("size beyond the limit") << AirMode::Fsk << 7 << kMaxDataSize + 1;
}

void TestSendTime::outsideTheLimitsGivesNothing()
{
    QFETCH(AirMode, mode);
    QFETCH(int, sf);
    QFETCH(qint64, size);
    QCOMPARE(sendTime(mode, sf, size), std::nullopt);
}

void TestSendTime::halvesGoToTheEvenNeighbour_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("0.5") << 0.5 << 0.0;
    // Together with 2.5 this tells the rule apart from rounding halves up or down: both go to 2.
    QTest::newRow("1.5") << 1.5 << 2.0;
    QTest::newRow("2.5") << 2.5 << 2.0;
    // Only an exact half goes to the even side; the slightest excess decides for the nearer
    // number, here the odd 3.
    QTest::newRow("just above a half") << 2.5000000001 << 3.0;
    QTest::newRow("just below a half") << 3.4999999999 << 3.0;
    // Below zero the even neighbour still wins, whether it lies towards zero (-2) or away from it
    // (-4).
    QTest::newRow("-2.5") << -2.5 << -2.0;
    QTest::newRow("-3.5") << -3.5 << -4.0;
}

void TestSendTime::halvesGoToTheEvenNeighbour()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(roundHalfEven(value), rounded);
}

QTEST_GUILESS_MAIN(TestSendTime)
#include "tst_sendtime.moc"
