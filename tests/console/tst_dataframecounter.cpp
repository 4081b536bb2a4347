/*
 * Feeds received bytes through the engine to a DataFrameCounter and checks its totals of data
 * frames and payload bytes, and how often it signals. The counter is attached to the engine's
 * features before the bytes arrive, since it counts as they come in.
 */
#include "EngineFakes.h"
#include "console/DataFrameCounter.h"

#include <QSignalSpy>
#include <QTest>

using namespace zmt;
using console::DataFrameCounter;
using zmt::testing::EngineRig;

class TestDataFrameCounter : public QObject
{
    Q_OBJECT

private slots:
    void countsFramesAndTheirBytes_data();
    void countsFramesAndTheirBytes();
    void resetStartsAgain();
};

void TestDataFrameCounter::countsFramesAndTheirBytes_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<qint64>("bytes");
    // The two digits before the data give its length: 05 covers "HELLO", and the line end is not
    // counted.
    QTest::newRow("one DR") << QByteArray("*DR=05HELLO\r\n") << qint64(1) << qint64(5);
    // In a "*DC" answer two more characters stand before the length, so "xx03abc" adds 3 bytes to
    // the 2 of "ab".
    QTest::newRow("DR and DC") << QByteArray("*DR=02ab\r\n*DC=xx03abc\r\n") << qint64(2)
                               << qint64(5);
    // A "*" inside the data is data, not a response of its own.
    QTest::newRow("star in the data") << QByteArray("*DR=04*CH=\r\n") << qint64(1) << qint64(4);
    // A frame of length 00 adds nothing to either total.
    QTest::newRow("empty frame") << QByteArray("*DR=00\r\n") << qint64(0) << qint64(0);
    QTest::newRow("other answers") << QByteArray("*CH=1B\r\n*DT=05\r\n") << qint64(0) << qint64(0);
}

void TestDataFrameCounter::countsFramesAndTheirBytes()
{
    QFETCH(QByteArray, received);
    QFETCH(qint64, frames);
    QFETCH(qint64, bytes);
    EngineRig rig;
    DataFrameCounter counter(rig.engine.features());
    QSignalSpy counted(&counter, &DataFrameCounter::counted);
    rig.receive(received);
    QCOMPARE(counter.frames(), frames);
    QCOMPARE(counter.bytes(), bytes);
    // One signal for a counted frame, so the rows with no frames expect silence.
    QCOMPARE(counted.size(), int(frames));
}

void TestDataFrameCounter::resetStartsAgain()
{
    EngineRig rig;
    DataFrameCounter counter(rig.engine.features());
    rig.receive("*DR=03abc\r\n");
    // Connected after the first frame, so that the one signal expected is that of reset().
    QSignalSpy counted(&counter, &DataFrameCounter::counted);
    counter.reset();
    QCOMPARE(counted.size(), 1);
    QCOMPARE(counter.frames(), 0);
    rig.receive("*DR=01z\r\n");
    QCOMPARE(counter.frames(), 1);
    QCOMPARE(counter.bytes(), 1);
}

QTEST_GUILESS_MAIN(TestDataFrameCounter)
#include "tst_dataframecounter.moc"
