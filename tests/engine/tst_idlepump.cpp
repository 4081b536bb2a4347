#include "EngineFakes.h"

#include <QTest>

using namespace zmt;
using engine::CommMode;
using engine::MeasureState;
using engine::StartupPhase;
using zmt::testing::EngineRig;

class TestIdlePump : public QObject
{
    Q_OBJECT

private slots:
    void sendsTheQueueInOrderOneAnswerApart();
    void nextCommandWaitsForAnswerAndTransmitEmpty();
    void pacesEveryWrite();
    void idleDoneOnSecondEmptyPass();
    void dataModeDiscardsAndKeepsSending();
    void echoOrder();
    void echoFollowsModes_data();
    void echoFollowsModes();
    void writeFailureIsReported();
    void startupBookkeeping();
    void overflowReportedOnce();
    void passNotReenteredFromAWait();
    void commandQueuedDuringTheWaitGoesOutNext();
};

void TestIdlePump::sendsTheQueueInOrderOneAnswerApart()
{
    EngineRig rig;
    rig.engine.CommandOut({"@CH1B", "@RS"});
    rig.pump();
    QCOMPARE(rig.port.lines, QList<QByteArray>{"@CH1B\r\n"});
    rig.engine.portThread().transmitEmpty();
    rig.receive("*CH=1B\r\n");
    rig.pump();
    QCOMPARE(rig.port.lines, (QList<QByteArray>{"@CH1B\r\n", "@RS\r\n"}));
    QCOMPARE(rig.engine.queue().count(), 0);
}

void TestIdlePump::nextCommandWaitsForAnswerAndTransmitEmpty()
{
    EngineRig rig;
    rig.engine.CommandOut({"@CH", "@MO"});
    rig.pump();
    QCOMPARE(rig.port.lines.size(), 1);
    // Answered, but the port has not reported its buffer empty.
    rig.receive("*CH=1B\r\n");
    rig.pump();
    QCOMPARE(rig.port.lines.size(), 1);
    rig.engine.portThread().transmitEmpty();
    rig.pump();
    QCOMPARE(rig.port.lines.size(), 2);
}

void TestIdlePump::pacesEveryWrite()
{
    EngineRig rig;
    rig.engine.CommandOut({"@CH"});
    rig.pump();
    QCOMPARE(rig.waiter.waits, QList<int>{5});
}

void TestIdlePump::idleDoneOnSecondEmptyPass()
{
    EngineRig rig;
    QCOMPARE(rig.engine.state().CPUpower, 1);
    rig.engine.pumpPass();
    QVERIFY(!rig.engine.isIdle());
    rig.engine.pumpPass();
    QVERIFY(rig.engine.isIdle());
    rig.receive("x");
    QVERIFY(!rig.engine.isIdle());
}

void TestIdlePump::dataModeDiscardsAndKeepsSending()
{
    EngineRig rig;
    rig.engine.state().commMode = CommMode::Data1;
    rig.engine.state().ReadyToSend = false;
    rig.receive("*CH=1B\r\n");
    QVERIFY(rig.responses.isEmpty());
    QVERIFY(rig.engine.ring().isEmpty());
    QVERIFY(rig.engine.state().ReadyToSend);
    rig.engine.CommandOut({"hello"});
    rig.pump();
    QCOMPARE(rig.port.lines, QList<QByteArray>{"hello\r\n"});
}

void TestIdlePump::echoOrder()
{
    EngineRig rig;
    rig.engine.CommandOut({"@MO"});
    rig.pump();
    rig.receive("*MO=01\r\n");
    QCOMPARE(rig.monitor.log,
             (QStringList{"tx:@MO\r\n", "rx:*MO=01\r\n", "msg:>FSK command mode\r\n"}));
}

void TestIdlePump::echoFollowsModes_data()
{
    QTest::addColumn<int>("commMode");
    QTest::addColumn<int>("measureState");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("console") << 0 << 0 << QStringList{"tx:@RA\r\n", "rx:ok\r\n"};
    QTest::newRow("measuring") << 0 << 4 << QStringList{};
    QTest::newRow("data mode") << 1 << 0 << QStringList{"tx:@RA\r\n", "rxdata:ok\r\n"};
    QTest::newRow("data mode while measuring") << 2 << 5 << QStringList{"rxdata:ok\r\n"};
}

void TestIdlePump::echoFollowsModes()
{
    QFETCH(int, commMode);
    QFETCH(int, measureState);
    QFETCH(QStringList, log);
    EngineRig rig;
    rig.engine.state().commMode = static_cast<CommMode>(commMode);
    rig.engine.state().measureState = static_cast<MeasureState>(measureState);
    rig.engine.CommandOut({"@RA"});
    rig.pump();
    rig.receive("ok\r\n");
    QCOMPARE(rig.monitor.log, log);
}

void TestIdlePump::writeFailureIsReported()
{
    EngineRig rig;
    rig.port.failWrites = true;
    rig.engine.CommandOut({"@CH"});
    rig.pump();
    QCOMPARE(rig.alerts.warnings,
             QStringList{"Error occurred while receiving. Please push the restart button."});
    QCOMPARE(rig.alerts.beeps, 1);
}

void TestIdlePump::startupBookkeeping()
{
    EngineRig rig;
    engine::EngineState &state = rig.engine.state();
    state.InitialEquipmentId = 3;
    rig.engine.requestRestart();
    QVERIFY(!state.InitialEquipmentId);
    rig.engine.CommandOut({"@CH", "@MO", "@EI"});
    rig.pump();
    QCOMPARE(state.startupPhase, StartupPhase::AwaitChannel);
    rig.engine.portThread().transmitEmpty();
    rig.receive("*CH=1B\r\n");
    QCOMPARE(state.InitialChannel, 0x1B);
    QCOMPARE(state.startupPhase, StartupPhase::AwaitEquipmentId);
    rig.receive("*CH=05\r\n*EI=07\r\n");
    QCOMPARE(state.InitialChannel, 0x1B);
    QCOMPARE(state.ActiveChannel, 5);
    QCOMPARE(state.InitialEquipmentId, std::optional<int>(7));
    QCOMPARE(state.startupPhase, StartupPhase::Done);
    rig.receive("*EI=09\r\n");
    QCOMPARE(state.InitialEquipmentId, std::optional<int>(7));
    QCOMPARE(rig.topBar.channels, (QList<int>{0x1B, 5}));
}

void TestIdlePump::overflowReportedOnce()
{
    EngineRig rig;
    QByteArray burst(engine::RxRing::kCells + 100, 'x');
    rig.engine.ring().push(burst.constData(), static_cast<int>(burst.size()));
    QCOMPARE(rig.engine.ring().count(), engine::RxRing::kCells);
    rig.drain();
    rig.pump(5);
    QCOMPARE(rig.monitor.log,
             QStringList{"msg:>Receive buffer overflow: 100 characters lost.\r\n"});
}

void TestIdlePump::passNotReenteredFromAWait()
{
    EngineRig rig;
    int nested = 0;
    rig.waiter.during = [&] {
        ++nested;
        rig.engine.pumpPass();
    };
    rig.engine.CommandOut({"@CH", "@MO"});
    rig.engine.pumpPass();
    QCOMPARE(nested, 1);
    QCOMPARE(rig.port.lines.size(), 1);
}

// The pacing wait runs the window's events: a page change there replaces
// the queue ("@CH1B" over the scan's "@RA" being written). The line already
// taken goes out; the new command is not consumed by it and goes out next.
void TestIdlePump::commandQueuedDuringTheWaitGoesOutNext()
{
    EngineRig rig;
    rig.engine.CommandOut({"@CH42", "@RA"});
    rig.pump();
    rig.engine.portThread().transmitEmpty();
    rig.waiter.during = [&] {
        rig.waiter.during = {};
        rig.engine.features().setTxDone();
        rig.engine.features().setReadyToSend();
        rig.engine.CommandOut({"@CH1B"});
    };
    rig.receive("*CH=42\r\n");
    rig.pump();
    QCOMPARE(rig.port.lines, (QList<QByteArray>{"@CH42\r\n", "@RA\r\n", "@CH1B\r\n"}));
    QCOMPARE(rig.engine.queue().count(), 0);
}

QTEST_GUILESS_MAIN(TestIdlePump)
#include "tst_idlepump.moc"
