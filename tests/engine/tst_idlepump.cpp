/*
 * Drives the engine's pump by hand on a manual clock and checks what reaches the port, the monitor
 * log, the handlers and the engine state. A test queues commands with CommandOut, feeds bytes as
 * the port would and lets the pump pass over them. In command mode the next line needs both an
 * answer and the port's report that its buffer is empty, so tests that expect a second write
 * supply both. The clock is a fake, which lets the waits be checked to the exact millisecond.
 */
#include "EngineFakes.h"

#include <QTest>

using namespace zmt;
using engine::CommMode;
using engine::MeasureState;
using engine::StartupPhase;
using zmt::testing::EngineRig;

namespace {

// Runs the pump on the manual clock a millisecond at a time, as many passes
// each millisecond as the bytes need; the milliseconds until `line` was
// written, or -1.
int msUntilWritten(EngineRig &rig, const QByteArray &line, int limitMs)
{
    // The passes and the check come before the clock moves, so the result is exact: a line that
    // goes out as a 5 ms wait ends gives 5, not 6. The limit itself is still tried.
    for (int ms = 0; ms <= limitMs; ++ms) {
        for (int i = 0; i < 32; ++i)
            rig.engine.pumpPass();
        if (rig.port.lines.contains(line))
            return ms;
        rig.clock.advance(1);
    }
    return -1;
}

// Passes until the pump's wait has begun.
bool runUntilPaused(EngineRig &rig)
{
    // The bound makes a pump that does not pause return false, so that the caller's QVERIFY fails
    // instead of the loop hanging.
    for (int i = 0; i < 32 && !rig.engine.isPaused(); ++i)
        rig.engine.pumpPass();
    return rig.engine.isPaused();
}

} // namespace

// QTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row with a rig of its own, so no state passes from one
// row to the next.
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
    void wholeValueTakenAtOnceWhereNothingEchoes_data();
    void wholeValueTakenAtOnceWhereNothingEchoes();
    void writeFailureIsReported();
    void startupBookkeeping();
    void overflowReportedOnce();
    void passDuringAWaitDoesNothing();
    void commandQueuedDuringTheWaitGoesOutNext();
    void waitsLastTheirTime_data();
    void waitsLastTheirTime();
    void charactersWaitForTheEndOfAWait();
    void resetDuringAWaitDropsWhatFollows_data();
    void resetDuringAWaitDropsWhatFollows();
};

void TestIdlePump::sendsTheQueueInOrderOneAnswerApart()
{
    EngineRig rig;
    rig.engine.CommandOut({"@CH1B", "@RS"});
    rig.pump();
    // Only the first line is out: its answer and the transmit-empty report are both still due.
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
    // One command costs one wait of 5 ms, and nothing else in these passes waits.
    QCOMPARE(rig.clock.waits, QList<int>{5});
}

void TestIdlePump::idleDoneOnSecondEmptyPass()
{
    EngineRig rig;
    // The value belongs to the count below: at CPUpower 1 the first empty pass is not yet idle and
    // the second is.
    QCOMPARE(rig.engine.state().CPUpower, 1);
    rig.engine.pumpPass();
    QVERIFY(!rig.engine.isIdle());
    rig.engine.pumpPass();
    QVERIFY(rig.engine.isIdle());
    // A single character that begins no response is enough to end the idle state.
    rig.receive("x");
    QVERIFY(!rig.engine.isIdle());
}

void TestIdlePump::dataModeDiscardsAndKeepsSending()
{
    EngineRig rig;
    rig.engine.state().commMode = CommMode::Data1;
    // Cleared so that the check after the traffic can show data mode setting it again, although no
    // answer was dispatched.
    rig.engine.state().ReadyToSend = false;
    rig.receive("*CH=1B\r\n");
    // The bytes would be a valid channel answer in command mode. Here no response comes of them
    // and the ring ends up empty, so they are not left over for a later return to command mode.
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
    // The message is the handler's reaction to the value, so its place after the whole received
    // line shows that the echo, line end included, precedes the dispatch.
    QCOMPARE(rig.monitor.log,
             (QStringList{"tx:@MO\r\n", "rx:*MO=01\r\n", "msg:>FSK command mode\r\n"}));
}

void TestIdlePump::echoFollowsModes_data()
{
    QTest::addColumn<int>("commMode");
    QTest::addColumn<int>("measureState");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("console") << 0 << 0 << QStringList{"tx:@RA\r\n", "rx:ok\r\n"};
    // Measuring silences both echoes in command mode. In the data mode row below it silences only
    // the sent line, because received data still arrives through its own rxdata entry.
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
    // Both modes are set before anything is queued, because the echo of the sent line depends on
    // them as well.
    rig.engine.state().commMode = static_cast<CommMode>(commMode);
    rig.engine.state().measureState = static_cast<MeasureState>(measureState);
    rig.engine.CommandOut({"@RA"});
    rig.pump();
    rig.receive("ok\r\n");
    QCOMPARE(rig.monitor.log, log);
}

void TestIdlePump::wholeValueTakenAtOnceWhereNothingEchoes_data()
{
    QTest::addColumn<int>("measureState");
    QTest::addColumn<bool>("takenBeforeLineEnd");
    QTest::addColumn<QStringList>("log");
    // The log fixes the order on the console: the value, its line end, the handler's message, and
    // only then the second command.
    QTest::newRow("console: the line end's echo before the handler's words")
        << 0 << false
        << QStringList{"tx:@MO\r\n", "rx:*MO=01", "rx:\r\n", "msg:>FSK command mode\r\n",
                       "tx:@RA\r\n"};
    // On the measuring pages the handler's message still appears; only the tx and rx entries are
    // gone.
    QTest::newRow("frequency page") << 4 << true << QStringList{"msg:>FSK command mode\r\n"};
    QTest::newRow("time page") << 5 << true << QStringList{"msg:>FSK command mode\r\n"};
}

// The answer's line end comes half a millisecond after its value on a real
// line; where nothing is echoed the next command need not wait for it.
void TestIdlePump::wholeValueTakenAtOnceWhereNothingEchoes()
{
    QFETCH(int, measureState);
    QFETCH(bool, takenBeforeLineEnd);
    QFETCH(QStringList, log);
    EngineRig rig;
    rig.engine.state().measureState = static_cast<MeasureState>(measureState);
    rig.engine.CommandOut({"@MO", "@RA"});
    rig.pump();
    rig.engine.portThread().transmitEmpty();
    rig.receive("*MO=01");
    rig.pump();
    // Only the line end is missing at this point, so the response count and the presence of "@RA"
    // tell whether the value was taken without it.
    QCOMPARE(rig.responses.size(), takenBeforeLineEnd ? 1 : 0);
    QCOMPARE(rig.port.lines.contains("@RA\r\n"), takenBeforeLineEnd);
    rig.receive("\r\n");
    rig.pump();
    // The late line end must not dispatch the same value a second time.
    QCOMPARE(rig.responses.size(), 1);
    QCOMPARE(rig.port.lines, (QList<QByteArray>{"@MO\r\n", "@RA\r\n"}));
    QCOMPARE(rig.monitor.log, log);
}

void TestIdlePump::writeFailureIsReported()
{
    EngineRig rig;
    rig.port.failWrites = true;
    rig.engine.CommandOut({"@CH"});
    rig.pump();
    // One failed write gives one warning and one beep, not another for each later pass.
    QCOMPARE(rig.alerts.warnings,
             QStringList{"Error occurred while receiving. Please push the restart button."});
    QCOMPARE(rig.alerts.beeps, 1);
}

void TestIdlePump::startupBookkeeping()
{
    EngineRig rig;
    engine::EngineState &state = rig.engine.state();
    // Plants an id from an earlier start, so that the check after requestRestart() sees the
    // optional being emptied.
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
    // A second channel answer before the id moves ActiveChannel to 5 but leaves InitialChannel at
    // 0x1B. The initial values keep the first answer, as the later "*EI=09" shows for the id.
    rig.receive("*CH=05\r\n*EI=07\r\n");
    QCOMPARE(state.InitialChannel, 0x1B);
    QCOMPARE(state.ActiveChannel, 5);
    QCOMPARE(state.InitialEquipmentId, std::optional<int>(7));
    QCOMPARE(state.startupPhase, StartupPhase::Done);
    rig.receive("*EI=09\r\n");
    QCOMPARE(state.InitialEquipmentId, std::optional<int>(7));
    // The top bar follows the active channel, so it gets both answers in order, the initial one
    // included.
    QCOMPARE(rig.topBar.channels, (QList<int>{0x1B, 5}));
}

void TestIdlePump::overflowReportedOnce()
{
    EngineRig rig;
    // Pushed in one call, so no pass can free cells in between and exactly 100 characters are
    // lost.
    QByteArray burst(engine::RxRing::kCells + 100, 'x');
    rig.engine.ring().push(burst.constData(), static_cast<int>(burst.size()));
    QCOMPARE(rig.engine.ring().count(), engine::RxRing::kCells);
    rig.drain();
    // Further passes give a repeated report the chance to appear. The log must still hold the one
    // message; bytes put straight into the ring leave no rx entry.
    rig.pump(5);
    QCOMPARE(rig.monitor.log,
             QStringList{"msg:>Receive buffer overflow: 100 characters lost.\r\n"});
}

// A pass while the pause before a write runs (a slot's, from the event loop)
// neither writes nor takes the next command.
void TestIdlePump::passDuringAWaitDoesNothing()
{
    EngineRig rig;
    int nested = 0;
    rig.clock.during = [&] {
        ++nested;
        rig.engine.pumpPass();
    };
    rig.engine.CommandOut({"@CH", "@MO"});
    rig.pump(1);
    // Shows that the nested pass really happened, so the single line below is its result and not
    // that of a hook that did not run.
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
    // Set only after "@CH42" has gone out, so the hook falls in the pause before "@RA". It must
    // act once: a second run in the pause before "@CH1B" would queue that command again.
    rig.clock.during = [&] {
        rig.clock.during = {};
        // Nothing answers "@RA" in this test, yet "@CH1B" has to follow it. These two calls are
        // what permits that, so writing the line already taken must not undo them after the pause.
        rig.engine.features().setTxDone();
        rig.engine.features().setReadyToSend();
        rig.engine.CommandOut({"@CH1B"});
    };
    rig.receive("*CH=42\r\n");
    rig.pump();
    QCOMPARE(rig.port.lines, (QList<QByteArray>{"@CH42\r\n", "@RA\r\n", "@CH1B\r\n"}));
    QCOMPARE(rig.engine.queue().count(), 0);
}

// The times are sums of waits: 205 is the 200 ms after "RI" plus the 5 ms before a write.
void TestIdlePump::waitsLastTheirTime_data()
{
    QTest::addColumn<QByteArray>("queued");
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("ms");
    QTest::newRow("pause before a write")
        << QByteArray("@CH") << QByteArray() << QByteArray("@CH") << 5;
    // The next command waits for the pause after "RI", then for its own.
    QTest::newRow("after RI") << QByteArray("@MO") << QByteArray("*RI=ON\r\n") << QByteArray("@MO")
                              << 205;
    // 2000 ms after the announcement plus the 5 ms before the write. Nothing is queued here: the
    // engine asks "@MO" by itself.
    QTest::newRow("restart announcement")
        << QByteArray() << QByteArray("*RSS\r\n") << QByteArray("@MO") << 2005;
}

void TestIdlePump::waitsLastTheirTime()
{
    QFETCH(QByteArray, queued);
    QFETCH(QByteArray, received);
    QFETCH(QByteArray, line);
    QFETCH(int, ms);
    EngineRig rig;
    if (!queued.isEmpty()) {
        rig.engine.CommandOut({queued});
        // Sent only once the answer comes.
        rig.engine.state().ReadyToSend = received.isEmpty();
    }
    rig.engine.portThread().receive(received);
    // The limit lies well above the longest row, so a write that comes somewhat late shows as a
    // wrong number rather than as -1.
    QCOMPARE(msUntilWritten(rig, line + "\r\n", 3000), ms);
    QCOMPARE(rig.port.lines.size(), 1);
}

// What arrives during a wait waits in the ring and is shown at once, but is
// parsed only when the wait is over.
void TestIdlePump::charactersWaitForTheEndOfAWait()
{
    EngineRig rig;
    rig.engine.portThread().receive("*RI=ON\r\n*CH=1B\r\n");
    QVERIFY(runUntilPaused(rig));
    // One millisecond short of the 200. The 32 passes that follow are more than the remaining
    // characters need, so only the wait can be holding the channel answer back.
    rig.clock.advance(199);
    for (int i = 0; i < 32; ++i)
        rig.engine.pumpPass();
    QCOMPARE(rig.responses.size(), 1);
    // Both answers stand in one entry, because the echo shows the burst as it arrived and does not
    // wait for the parser.
    QCOMPARE(rig.monitor.log, QStringList{"rx:*RI=ON\r\n*CH=1B\r\n"});
    rig.clock.advance(1);
    rig.drain();
    QCOMPARE(rig.responses.size(), 2);
    QCOMPARE(rig.responses.last().type, int(engine::ResponseType::CH));
}

void TestIdlePump::resetDuringAWaitDropsWhatFollows_data()
{
    QTest::addColumn<QByteArray>("queued");
    QTest::addColumn<QByteArray>("received");
    QTest::newRow("pause before a write") << QByteArray("@CH") << QByteArray();
    // The pause starts on the code alone, without a line end.
    QTest::newRow("restart announcement") << QByteArray() << QByteArray("*RSS");
}

// The port closed during a wait: what the wait held back (the paced line,
// the restart's "@MO") is not sent on the next link, and no write fails.
void TestIdlePump::resetDuringAWaitDropsWhatFollows()
{
    QFETCH(QByteArray, queued);
    QFETCH(QByteArray, received);
    EngineRig rig;
    if (!queued.isEmpty())
        rig.engine.CommandOut({queued});
    rig.engine.portThread().receive(received);
    QVERIFY(runUntilPaused(rig));
    rig.engine.resetLink();
    QVERIFY(!rig.engine.isWaiting());
    // Ends the clock's waits after the reset. If the reset left the held-back step tied to its
    // wait, this would let it run and write its line.
    rig.clock.endWaits();
    rig.pump();
    QVERIFY(rig.port.lines.isEmpty());
    QCOMPARE(rig.engine.queue().count(), 0);
    QVERIFY(rig.alerts.warnings.isEmpty());
}

QTEST_GUILESS_MAIN(TestIdlePump)
#include "tst_idlepump.moc"
