/*
 * Checks the text made from an RSSI answer: the channel comes from RssiChannel in the engine's
 * state, the level from the answer, in decimal or as two hex digits. The feed hands each finished
 * line to a callback, here one that appends to a list. Handlers added for the same answer must run
 * before the line is made, because they may change RssiChannel.
 */
#include "EngineFakes.h"
#include "airmonitor/RssiListFeed.h"

#include <QTest>

using namespace zmt;
using zmt::testing::EngineRig;

// The line the Air Monitor's RSSI response list gets for each RSSI answer.
class TestRssiListFeed : public QObject
{
    Q_OBJECT

private slots:
    void rssiListLines_data();
    void rssiListLines();
    void rssiListLineFollowsTheHandlers_data();
    void rssiListLineFollowsTheHandlers();
};

void TestRssiListFeed::rssiListLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");
    QTest::newRow("decimal") << QByteArray("*RA=-95dBm\r\n") << QStringLiteral("CH7  -95dBm\r\n");
    QTest::newRow("three digits") << QByteArray("*RA=-105dBm\r\n")
                                  << QStringLiteral("CH7  -105dBm\r\n");
    // A1 is 161, and 161 - 256 = -95. This form has no blanks before the level, the decimal one
    // has two.
    QTest::newRow("hexadecimal") << QByteArray("*AM=A1\r\n") << QStringLiteral("CH7-95dBm\r\n");
    QTest::newRow("lowest byte") << QByteArray("*AM=00\r\n") << QStringLiteral("CH7-256dBm\r\n");
}

void TestRssiListFeed::rssiListLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    EngineRig rig;
    QStringList list;
    // The callback refers to the list, so the list is declared first and destroyed last.
    const airmonitor::RssiListFeed feed(rig.engine.features(),
                                        [&list](const QString &l) { list.append(l); });
    rig.engine.state().RssiChannel = 7;
    rig.receive(bytes);
    QCOMPARE(list, QStringList{line});
}

// A scan handler stores the channel it just measured in RssiChannel; the
// line must name that channel, however late the handler was added.
void TestRssiListFeed::rssiListLineFollowsTheHandlers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("line");
    QTest::newRow("decimal") << QByteArray("*RS=-95dBm\r\n") << engine::ResponseType::RS
                             << QStringLiteral("CH12  -95dBm\r\n");
    QTest::newRow("hexadecimal") << QByteArray("*AM=A1\r\n") << engine::ResponseType::AM
                                 << QStringLiteral("CH12-95dBm\r\n");
}

void TestRssiListFeed::rssiListLineFollowsTheHandlers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, type);
    QFETCH(QString, line);
    EngineRig rig;
    QStringList list;
    const airmonitor::RssiListFeed feed(rig.engine.features(),
                                        [&list](const QString &l) { list.append(l); });
    // Added after the feed on purpose: if the order of adding decided, the line would be made
    // first and miss channel 12.
    rig.engine.dispatch().add(type, [&rig, &list](const engine::Response &) {
        // An empty list shows that the line has not been written yet.
        QVERIFY(list.isEmpty());
        rig.engine.state().RssiChannel = 12;
    });
    rig.receive(bytes);
    QCOMPARE(list, QStringList{line});
}

QTEST_GUILESS_MAIN(TestRssiListFeed)
#include "tst_rssilistfeed.moc"
