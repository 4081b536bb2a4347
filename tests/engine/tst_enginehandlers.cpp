#include "EngineFakes.h"

#include <QTest>

using namespace zmt;
using engine::CommMode;
using zmt::testing::EngineRig;

class TestEngineHandlers : public QObject
{
    Q_OBJECT

private slots:
    void commModeOnlyForAnOutstandingCommand_data();
    void commModeOnlyForAnOutstandingCommand();
    void modemModeShownWithItsText_data();
    void modemModeShownWithItsText();
    void transmissionResultBeepsSilently();
    void riWaits();
    void addedHandlersRunAfterTheEngines();
};

void TestEngineHandlers::commModeOnlyForAnOutstandingCommand_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("awaiting");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<bool>>("dtr");
    QTest::newRow("TX awaited") << QByteArray("*MD=TX\r\n") << true << 1 << QList<bool>{true};
    QTest::newRow("BI awaited") << QByteArray("*MD=BI\r\n") << true << 2 << QList<bool>{true};
    QTest::newRow("CD awaited") << QByteArray("*MD=CD\r\n") << true << 0 << QList<bool>{false};
    QTest::newRow("TX unasked") << QByteArray("*MD=TX\r\n") << false << 0 << QList<bool>{};
    QTest::newRow("unknown word") << QByteArray("*MD=QQ\r\n") << true << 0 << QList<bool>{};
}

void TestEngineHandlers::commModeOnlyForAnOutstandingCommand()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, awaiting);
    QFETCH(int, mode);
    QFETCH(QList<bool>, dtr);
    EngineRig rig;
    rig.engine.state().AwaitingResponse = awaiting;
    rig.receive(answer);
    QCOMPARE(static_cast<int>(rig.engine.state().commMode), mode);
    QCOMPARE(rig.port.dtr, dtr);
    QCOMPARE(rig.topBar.commModes.size(), dtr.size());
    QVERIFY(!rig.engine.state().AwaitingResponse);
}

void TestEngineHandlers::modemModeShownWithItsText_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("00") << QByteArray("*MO=00\r\n") << QStringLiteral("msg:>FSK binary mode\r\n");
    QTest::newRow("01") << QByteArray("*MO=01\r\n") << QStringLiteral("msg:>FSK command mode\r\n");
    QTest::newRow("02") << QByteArray("*MO=02\r\n") << QStringLiteral("msg:>LoRa binary mode\r\n");
    QTest::newRow("03") << QByteArray("*MO=03\r\n") << QStringLiteral("msg:>LoRa command mode\r\n");
    QTest::newRow("04") << QByteArray("*MO=04\r\n") << QStringLiteral("msg:>Air monitor mode\r\n");
    QTest::newRow("05") << QByteArray("*MO=05\r\n") << QString();
}

void TestEngineHandlers::modemModeShownWithItsText()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, message);
    EngineRig rig;
    rig.receive(answer);
    QStringList messages = rig.monitor.log.filter(QStringLiteral("msg:"));
    QCOMPARE(messages, message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(rig.topBar.modemModes.size(), message.isEmpty() ? 0 : 1);
}

void TestEngineHandlers::transmissionResultBeepsSilently()
{
    EngineRig rig;
    rig.receive("*RT=NA\r\n*RT=XX\r\n");
    QCOMPARE(rig.alerts.beeps, 2);
    QVERIFY(rig.alerts.warnings.isEmpty());
    QVERIFY(rig.monitor.log.filter(QStringLiteral("msg:")).isEmpty());
}

void TestEngineHandlers::riWaits()
{
    EngineRig rig;
    rig.receive("*RI=ON\r\n");
    QCOMPARE(rig.clock.waits, QList<int>{200});
}

void TestEngineHandlers::addedHandlersRunAfterTheEngines()
{
    EngineRig rig;
    int seenActive = -1;
    rig.engine.dispatch().add(engine::ResponseType::CH, [&](const engine::Response &) {
        seenActive = rig.engine.state().ActiveChannel;
    });
    rig.receive("*CH=22\r\n");
    QCOMPARE(seenActive, 0x22);
}

QTEST_GUILESS_MAIN(TestEngineHandlers)
#include "tst_enginehandlers.moc"
