/*
 * Checks how a running total of data frames and a number sent become a packet error rate. One test
 * takes a single readout through two runs in a row; the other gives a fresh readout one pair of
 * numbers per row and compares its texts.
 */
#include "tools/ErrorRateReadout.h"

#include <QSignalSpy>
#include <QTest>

using zmt::tools::ErrorRateReadout;

class TestErrorRateReadout : public QObject
{
    Q_OBJECT

private slots:
    void countsTheFramesOfTheRun();
    void texts_data();
    void texts();
};

void TestErrorRateReadout::countsTheFramesOfTheRun()
{
    ErrorRateReadout readout;
    QSignalSpy changed(&readout, &ErrorRateReadout::changed);
    // Frames before the first run are not the run's.
    readout.setDataFrameCount(3);
    QCOMPARE(changed.size(), 0);
    readout.startRun();
    readout.setSent(4);
    // The total stood at 3 when the run began, so 4 and then 5 add two frames.
    readout.setDataFrameCount(4);
    readout.setDataFrameCount(5);
    // The console's count starts again from nothing.
    readout.setDataFrameCount(0);
    // The fall to 0 took nothing away, so this step is the third frame: one of four is missing, 25
    // %.
    readout.setDataFrameCount(1);
    QCOMPARE(readout.returned(), 3);
    QCOMPARE(readout.packetErrorRate(), 25.0);

    readout.startRun();
    QCOMPARE(readout.returned(), 0);
    QCOMPARE(readout.sent(), 0u);
    readout.setSent(1);
    // This run began at a total of 1, so 2 means one frame back.
    readout.setDataFrameCount(2);
    QCOMPARE(readout.returned(), 1);
    QCOMPARE(readout.packetErrorRate(), 0.0);
}

void TestErrorRateReadout::texts_data()
{
    QTest::addColumn<quint32>("sent");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<QString>("returnedText");
    QTest::addColumn<QString>("rateText");
    QTest::newRow("nothing sent") << 0u << qint64(0) << QStringLiteral("0 / 0")
                                  << QStringLiteral("-");
    QTest::newRow("a tenth lost") << 100u << qint64(90) << QStringLiteral("90 / 100")
                                  << QStringLiteral("10.0 %");
    QTest::newRow("one of three lost")
        << 3u << qint64(2) << QStringLiteral("2 / 3") << QStringLiteral("33.3 %");
    // (2 - 5) / 2 would be -150 %; the rate stops at zero while the text still shows all 5 frames.
    QTest::newRow("stray frames are no negative loss")
        << 2u << qint64(5) << QStringLiteral("5 / 2") << QStringLiteral("0.0 %");
}

void TestErrorRateReadout::texts()
{
    QFETCH(quint32, sent);
    QFETCH(qint64, frames);
    QFETCH(QString, returnedText);
    QFETCH(QString, rateText);
    ErrorRateReadout readout;
    readout.startRun();
    readout.setSent(sent);
    readout.setDataFrameCount(frames);
    QCOMPARE(readout.returnedText(), returnedText);
    QCOMPARE(readout.rateText(), rateText);
}

QTEST_GUILESS_MAIN(TestErrorRateReadout)
#include "tst_errorratereadout.moc"
