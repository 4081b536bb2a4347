/*
 * Checks the faults a virtual module can be told to play: lost or damaged answers, line errors,
 * changed handshake lines, a vanished device and unasked lines. The tests arm a fault through the
 * module's methods, send ordinary commands through the harness and compare the output, or count
 * signals with QSignalSpy. Several go on after the fault to see that the module answers normally
 * again.
 */
#include "ModuleHarness.h"

#include <QSignalSpy>
#include <QTest>

using zmt::sim::CommMode;
using zmt::sim::VirtualModule;
using zmt::sim::VirtualModuleConfig;

class TestModuleFaults : public QObject
{
    Q_OBJECT

private slots:
    void droppedAnswers();
    void corruptedAnswerDiffersInTheAskedNumberOfBytes_data();
    void corruptedAnswerDiffersInTheAskedNumberOfBytes();
    void lineErrorCarriesItsFlags();
    void lineSignalsReportOnlyChanges();
    void vanishedModuleAnswersNothingUntilPowerCycle();
    void injectedLineQueuesBehindAnswers();
    void answerFromWithinTransmitKeepsOrder();
};

// The number counts answers, not commands received in one chunk: the first two of four are lost,
// the others arrive. Called without a number, dropAnswers() loses one.
void TestModuleFaults::droppedAnswers()
{
    ModuleHarness h;
    h.module->dropAnswers(2);
    QCOMPARE(h.exchange("@CH\r\n@MO\r\n@GI\r\n@EI\r\n"), QByteArray("*GI=00\r\n*EI=01\r\n"));
    // The commands still took effect although their answers were lost.
    h.module->dropAnswers();
    QCOMPARE(h.exchange("@CH05\r\n@CH\r\n"), QByteArray("*CH=05\r\n"));
}

void TestModuleFaults::corruptedAnswerDiffersInTheAskedNumberOfBytes_data()
{
    QTest::addColumn<int>("bytes");
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

// Corruption changes bytes but neither adds nor removes any, so the answers can be compared
// position by position. It applies to one answer only; the second "@SN" must come back intact.
void TestModuleFaults::corruptedAnswerDiffersInTheAskedNumberOfBytes()
{
    QFETCH(int, bytes);
    ModuleHarness h;
    h.module->corruptNextAnswer(bytes);
    const QByteArray corrupted = h.exchange("@SN\r\n");
    const QByteArray clean("*SN=12345678\r\n");
    QCOMPARE(corrupted.size(), clean.size());
    int differing = 0;
    for (qsizetype i = 0; i < clean.size(); ++i)
        differing += corrupted.at(i) != clean.at(i) ? 1 : 0;
    // Two draws may hit the same byte.
    QVERIFY(differing >= 1 && differing <= bytes);
    QCOMPARE(h.exchange("@SN\r\n"), clean);
}

void TestModuleFaults::lineErrorCarriesItsFlags()
{
    ModuleHarness h;
    QSignalSpy errors(h.module.get(), &VirtualModule::lineError);
    h.module->raiseLineError(VirtualModule::LineError::Framing | VirtualModule::LineError::Break);
    QCOMPARE(errors.count(), 1);
    // Both flags travel in a single signal, combined as bits: 0x9 is 1 | 8.
    QCOMPARE(errors.at(0).at(0).toInt(), 0x9);
}

// Setting DSR low twice gives one signal. A power cycle raises both lines again, which is the
// second change for each.
void TestModuleFaults::lineSignalsReportOnlyChanges()
{
    ModuleHarness h;
    QSignalSpy dsr(h.module.get(), &VirtualModule::dsrChanged);
    QSignalSpy cts(h.module.get(), &VirtualModule::ctsChanged);
    QVERIFY(h.module->dsr());
    QVERIFY(h.module->cts());
    h.module->setDsr(false);
    h.module->setDsr(false);
    h.module->setCts(false);
    QCOMPARE(dsr.count(), 1);
    QCOMPARE(dsr.at(0).at(0).toBool(), false);
    QVERIFY(!h.module->dsr());
    h.module->powerCycle();
    QVERIFY(h.module->dsr());
    QVERIFY(h.module->cts());
    QCOMPARE(dsr.count(), 2);
    QCOMPARE(cts.count(), 2);
}

// Vanishing discards the answer to "@CH" that was still waiting out its latency, and "@MO" sent
// meanwhile is ignored. After the power cycle neither may turn up late: only the new "@MO" is
// answered.
void TestModuleFaults::vanishedModuleAnswersNothingUntilPowerCycle()
{
    VirtualModuleConfig config = manualConfig();
    config.answerLatencyMs = 10;
    ModuleHarness h(config);
    QSignalSpy vanished(h.module.get(), &VirtualModule::vanished);
    h.module->receive("@CH\r\n");
    h.module->vanish();
    h.module->receive("@MO\r\n");
    h.module->advanceClock(100);
    QCOMPARE(h.take(), QByteArray());
    QCOMPARE(vanished.count(), 1);
    QVERIFY(h.module->hasVanished());
    h.module->powerCycle();
    h.module->receive("@MO\r\n");
    h.module->advanceClock(10);
    QCOMPARE(h.take(), QByteArray("*MO=03\r\n"));
}

// The injected text gets its CR LF from the module. It goes out without another clock step, so the
// answer latency does not apply to it.
void TestModuleFaults::injectedLineQueuesBehindAnswers()
{
    VirtualModuleConfig config = manualConfig();
    config.answerLatencyMs = 5;
    ModuleHarness h(config);
    h.module->receive("@CH\r\n");
    h.module->advanceClock(5);
    h.module->injectLine("*PR=02015A");
    QCOMPARE(h.take(), QByteArray("*CH=1B\r\n*PR=02015A\r\n"));
}

// The lambda calls receive() while the module is still inside transmit. Commands sent this way
// must wait until the bytes already received are handled, so "@EI" is answered before "@MO".
void TestModuleFaults::answerFromWithinTransmitKeepsOrder()
{
    // A host that writes its next command as soon as it sees an answer.
    ModuleHarness h;
    QByteArrayList next{"@MO\r\n", "@GI\r\n"};
    QObject::connect(h.module.get(), &VirtualModule::transmit, h.module.get(), [&] {
        // takeFirst() shortens the list before receive() runs, so a nested transmit sees only the
        // commands still left.
        if (!next.isEmpty())
            h.module->receive(next.takeFirst());
    });
    QCOMPARE(h.exchange("@CH\r\n@EI\r\n"), QByteArray("*CH=1B\r\n*EI=01\r\n*MO=03\r\n*GI=00\r\n"));
}

QTEST_GUILESS_MAIN(TestModuleFaults)
#include "tst_modulefaults.moc"
