/*
 * Checks what a virtual module sends back for transmitted data: echoes, the raw data modes, losses
 * and the timing of answers. Each test builds a harness from a config, feeds it command bytes and
 * compares the collected output byte for byte. Where timing matters, most tests step a manual
 * clock and look at the output between steps, so they do not depend on the speed of the machine.
 * Where it does not, immediateEcho() lets the echo arrive within the same exchange() as the
 * command.
 */
#include "ModuleHarness.h"
#include "sim/AirTime.h"

#include <QSignalSpy>
#include <QTest>

using zmt::sim::CommMode;
using zmt::sim::Modulation;
using zmt::sim::VirtualModule;
using zmt::sim::VirtualModuleConfig;

namespace {

// With an air time scale of 0 an echo is due at once, so exchange() returns a command's answer and
// its echo together and no clock has to be moved.
VirtualModuleConfig immediateEcho()
{
    VirtualModuleConfig config;
    config.airTimeScale = 0;
    return config;
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table first,
// and its namesake then runs once per row, reading the columns with QFETCH by name and exact type.
class TestModuleData : public QObject
{
    Q_OBJECT

private slots:
    void dataModeIsLeftByReleasingDtr_data();
    void dataModeIsLeftByReleasingDtr();
    void dataModeEchoesComeBackInOrder();
    void echoFollowsAfterTheAirTime_data();
    void echoFollowsAfterTheAirTime();
    void echoedDataMayHoldFramingBytes();
    void dataCountMustMatch_data();
    void dataCountMustMatch();
    void lossRateDecidesWhichFramesComeBack_data();
    void lossRateDecidesWhichFramesComeBack();
    void receivedLevelFollowsEchoes();
    void latencyDelaysEveryAnswer();
    void pacingSendsAtTheLineRate();
    void realClockLatency();
};

void TestModuleData::dataModeIsLeftByReleasingDtr_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("mode");
    QTest::newRow("TX") << QByteArray("@MDTX") << int(CommMode::Transparent);
    QTest::newRow("BI") << QByteArray("@MDBI") << int(CommMode::Binary);
}

// The expected answer is cut from the command itself: "@MDTX" gives "MD" and "TX", hence "*MD=TX".
// The "@CH" behind it must come back as raw bytes, not as "*CH=1B".
void TestModuleData::dataModeIsLeftByReleasingDtr()
{
    QFETCH(QByteArray, command);
    QFETCH(int, mode);
    ModuleHarness h(immediateEcho());
    QSignalSpy modes(h.module.get(), &VirtualModule::commModeChanged);
    // Bytes behind the command in the same chunk already belong to the data mode.
    QCOMPARE(h.exchange(command + "\r\n@CH\r\n"),
             "*" + command.mid(1, 2) + "=" + command.mid(3) + "\r\n@CH\r\n");
    QCOMPARE(int(h.module->commMode()), mode);
    // Raising DTR must not end the data mode; only the drop further down does.
    h.module->setDtr(true);
    QCOMPARE(int(h.module->commMode()), mode);
    // A packet not yet ended still goes out when DTR drops.
    QCOMPARE(h.exchange("tail"), QByteArray());
    h.module->setDtr(false);
    QCOMPARE(h.take(), QByteArray("tail"));
    QCOMPARE(h.module->commMode(), CommMode::Command);
    // One change into the data mode and one back to command mode. The setDtr(true) in between must
    // not be reported as a change.
    QCOMPARE(modes.count(), 2);
    QCOMPARE(h.exchange("@CH\r\n"), QByteArray("*CH=1B\r\n"));
}

// The first packet is the longer one and so needs more air time. If both were timed independently
// from their arrival, the short one could overtake it; the second has to wait for the first.
void TestModuleData::dataModeEchoesComeBackInOrder()
{
    ModuleHarness h(manualConfig());
    h.exchange("@MDTX\r\n");
    h.module->receive("a longer first packet\n");
    h.module->receive("short\n");
    h.module->advanceClock(60000);
    QCOMPARE(h.take(), QByteArray("a longer first packet\nshort\n"));
}

void TestModuleData::echoFollowsAfterTheAirTime_data()
{
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<qint64>("airTimeUs");
    QTest::newRow("FSK") << QByteArray("@MO01\r\n") << zmt::sim::airTimeUs(Modulation::Fsk, 7, 5);
    // This row gives the air time as a literal, so it also checks the formula that the other two
    // rows take from airTimeUs().
    QTest::newRow("LoRa SF7") << QByteArray("@MO03\r\n@SF00\r\n") << qint64(1069056);
    QTest::newRow("LoRa SF12") << QByteArray("@MO03\r\n@SF05\r\n")
                               << zmt::sim::airTimeUs(Modulation::Lora, 12, 5);
}

void TestModuleData::echoFollowsAfterTheAirTime()
{
    QFETCH(QByteArray, setup);
    QFETCH(qint64, airTimeUs);
    ModuleHarness h(manualConfig());
    h.exchange(setup);
    QCOMPARE(h.exchange("@DT05HELLO\r\n"), QByteArray("*DT=05\r\n"));
    // Rounds up to whole milliseconds, because the clock steps in those: 1069056 us becomes 1070
    // ms. Nothing may come at 1069 ms, and the echo must be there one step later.
    const qint64 airMs = (airTimeUs + 999) / 1000;
    h.module->advanceClock(airMs - 1);
    QCOMPARE(h.take(), QByteArray());
    h.module->advanceClock(1);
    QCOMPARE(h.take(), QByteArray("*DR=05HELLO\r\n"));
    QVERIFY(h.module->isOutputIdle());
}

// The payload is exactly 8 bytes, "*CH=1B" plus CR and LF, so it looks like a complete answer. The
// count, not the line end, must decide where the data stops; the next CR LF closes the command and
// "@CH" is a command again.
void TestModuleData::echoedDataMayHoldFramingBytes()
{
    ModuleHarness h(immediateEcho());
    h.exchange("@MO01\r\n");
    QCOMPARE(h.exchange("@DT08*CH=1B\r\n\r\n@CH\r\n"),
             QByteArray("*DT=08\r\n*DR=08*CH=1B\r\n\r\n*CH=1B\r\n"));
}

void TestModuleData::dataCountMustMatch_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    // The count takes "AB", then "C" stands where the line end belongs. The rest of that line is
    // discarded, and "@MO" shows that the parser is back in step.
    QTest::newRow("too long") << QByteArray("@DT02ABC\r\n@MO\r\n")
                              << QByteArray("*ER=02\r\n*MO=03\r\n");
    // Short data takes the line end as data; the next line then breaks the count.
    QTest::newRow("too short") << QByteArray("@DT05ABC\r\n@CH\r\n@MO\r\n")
                               << QByteArray("*ER=02\r\n*MO=03\r\n");
    QTest::newRow("no count") << QByteArray("@DT\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("bad count") << QByteArray("@DTZZ\r\n") << QByteArray("*ER=02\r\n");
    QTest::newRow("nothing to send") << QByteArray("@DT00\r\n") << QByteArray("*DT=00\r\n");
}

void TestModuleData::dataCountMustMatch()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    ModuleHarness h(immediateEcho());
    QCOMPARE(h.exchange(input), expected);
    // Holds for the "@DT00" row too: it is answered normally, yet sends nothing.
    QCOMPARE(h.module->transmissionCount(), 0);
}

void TestModuleData::lossRateDecidesWhichFramesComeBack_data()
{
    QTest::addColumn<double>("lossRate");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("none lost") << 0.0 << 400 << 400;
    // Of 400 frames 300 are expected back; the bounds leave 40 either way. The fixed seed makes
    // the count the same on every run.
    QTest::newRow("about a quarter lost") << 0.25 << 260 << 340;
    QTest::newRow("all lost") << 1.0 << 0 << 0;
}

// Two modules with the same config must lose the same frames, so b's answer is compared with a's
// in every round. The "*DT" answer must come even for a lost frame; only the "*DR" echo may be
// missing.
void TestModuleData::lossRateDecidesWhichFramesComeBack()
{
    QFETCH(double, lossRate);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    VirtualModuleConfig config = immediateEcho();
    config.lossRate = lossRate;
    config.seed = 99;
    ModuleHarness a(config);
    ModuleHarness b(config);
    int echoes = 0;
    for (int i = 0; i < 400; ++i) {
        const QByteArray answer = a.exchange("@DT01X\r\n");
        QVERIFY(answer.startsWith("*DT=01\r\n"));
        echoes += answer.count("*DR=01X\r\n");
        QCOMPARE(b.exchange("@DT01X\r\n"), answer);
    }
    QVERIFY2(echoes >= lowest && echoes <= highest, qPrintable(QString::number(echoes)));
    QCOMPARE(a.module->transmissionCount() - a.module->lostCount(), echoes);
}

// The echo sets the received level, so a frame is sent first. "@RS" must report the very value the
// module holds, not draw a new one.
void TestModuleData::receivedLevelFollowsEchoes()
{
    ModuleHarness h(immediateEcho());
    h.exchange("@DT01X\r\n");
    const int level = h.module->lastReceivedLevel();
    QVERIFY(level >= -66 && level <= -58);
    QCOMPARE(h.exchange("@RS\r\n"), "*RS=" + QByteArray::number(level) + "dBm\r\n");
}

// Both commands arrive together and both answers are due at 20 ms: the latency counts from arrival
// and does not add up per command.
void TestModuleData::latencyDelaysEveryAnswer()
{
    VirtualModuleConfig config = manualConfig();
    config.answerLatencyMs = 20;
    ModuleHarness h(config);
    h.module->receive("@CH\r\n@MO\r\n");
    h.module->advanceClock(19);
    QCOMPARE(h.take(), QByteArray());
    h.module->advanceClock(1);
    QCOMPARE(h.take(), QByteArray("*CH=1B\r\n*MO=03\r\n"));
}

void TestModuleData::pacingSendsAtTheLineRate()
{
    VirtualModuleConfig config = manualConfig();
    config.linePacing = true;
    ModuleHarness h(config);
    h.module->receive("@CH\r\n@MO\r\n");
    // Even the first byte takes its time on the line, so nothing is out before the clock moves.
    QCOMPARE(h.take(), QByteArray());
    // 10 bits per byte at 19200 bit/s: a byte every 520.8 us.
    h.module->advanceClock(2);
    // Three bytes take 1.56 ms and a fourth would need 2.08 ms. At 8 ms in total 15 of the 16
    // bytes are out, and the last LF follows at 8.33 ms.
    QCOMPARE(h.take(), QByteArray("*CH"));
    h.module->advanceClock(6);
    QCOMPARE(h.take(), QByteArray("=1B\r\n*MO=03\r"));
    h.module->advanceClock(100);
    QCOMPARE(h.take(), QByteArray("\n"));
    QVERIFY(h.module->isOutputIdle());
}

// Without a manual clock the answer waits for the event loop, which does not run between receive()
// and take(). The retry macro spins it, and reads h.output directly because take() would empty it.
void TestModuleData::realClockLatency()
{
    VirtualModuleConfig config;
    config.answerLatencyMs = 5;
    ModuleHarness h(config);
    h.module->receive("@CH\r\n");
    QCOMPARE(h.take(), QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(h.output, QByteArray("*CH=1B\r\n"), 2000);
}

QTEST_GUILESS_MAIN(TestModuleData)
#include "tst_moduledata.moc"
