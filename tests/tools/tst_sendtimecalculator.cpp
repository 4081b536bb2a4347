/*
 * Drives the send-time calculator from both of its sides: setters stand for the user's edits,
 * received answer lines for the module. The tests compare the calculator's result, the issue
 * interval that has to follow the total, and the command lines that reached the fake port. Each
 * test function builds a fresh CalculatorRig, so no factor, mode or line carries over from one
 * data row to the next.
 */
#include "AirModeMetaType.h"
#include "EngineFakes.h"
#include "tools/ToolsModel.h"

#include <QTest>

using namespace zmt;
using tools::AirMode;
using tools::SendTimeCalculator;

Q_DECLARE_METATYPE(zmt::tools::SendTime)

namespace {

// The members depend on their order: tools is built from the features of rig's engine, and
// calculator is a reference into tools. Moving one up would use a member before it is built.
struct CalculatorRig
{
    testing::EngineRig rig;
    tools::ToolsModel tools{rig.engine.features(), std::make_unique<testing::ManualTicker>()};
    SendTimeCalculator &calculator = tools.calculator();

    // Returns the lines written since the rig was built, not just the new ones. A caller sees that
    // nothing was sent by a list that has not grown.
    QList<QByteArray> pump()
    {
        rig.engine.portThread().transmitEmpty();
        rig.pump();
        return rig.port.lines;
    }
};

} // namespace

class TestSendTimeCalculator : public QObject
{
    Q_OBJECT

private slots:
    void spreadingFactorChangeIsSent_data();
    void spreadingFactorChangeIsSent();
    void spreadingFactorAnswer_data();
    void spreadingFactorAnswer();
    void modemModeAnswerSwitchesTheMode_data();
    void modemModeAnswerSwitchesTheMode();
    void showAndSaveMode();
    void txDataSetsTheDataSize();
};

void TestSendTimeCalculator::spreadingFactorChangeIsSent_data()
{
    QTest::addColumn<int>("sf");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<qint64>("total");
    // The command carries the factor less 7 in two digits, so 8 goes out as 01 and 12 as 05. The
    // total is the send time of the default 5 bytes plus 1200 ms: 1974 + 1200 = 3174.
    QTest::newRow("8") << 8 << QByteArray("@SF01\r\n") << qint64(1974 + 1200);
    QTest::newRow("12") << 12 << QByteArray("@SF05\r\n") << qint64(21103 + 1200);
    QTest::newRow("13 is 12") << 13 << QByteArray("@SF05\r\n") << qint64(21103 + 1200);
}

void TestSendTimeCalculator::spreadingFactorChangeIsSent()
{
    QFETCH(int, sf);
    QFETCH(QByteArray, command);
    QFETCH(qint64, total);
    CalculatorRig r;
    // A command still unanswered does not hold the change back.
    r.rig.engine.state().ReadyToSend = false;
    r.calculator.setSpreadingFactor(sf);
    QCOMPARE(r.pump(), QList<QByteArray>{command});
    QCOMPARE(r.calculator.result().totalMs, total);
    QCOMPARE(r.tools.issueRate().interval(), int(total));

    // Setting the factor it already holds is no change and sends nothing; the list keeps its one
    // line.
    r.calculator.setSpreadingFactor(r.calculator.spreadingFactor());
    QCOMPARE(r.pump().size(), 1);
}

void TestSendTimeCalculator::spreadingFactorAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("sf");
    QTest::addColumn<tools::SendTime>("result");
    // The send time of the 5 bytes at that factor, and the total with 1200 ms.
    QTest::newRow("00") << QByteArray("*SF=00\r\n")
                        << QStringLiteral(">Spread factor=7 , Chip no.=128\r\n") << 7
                        << tools::SendTime{1069, 2269};
    QTest::newRow("03") << QByteArray("*SF=03\r\n")
                        << QStringLiteral(">Spread factor=10 , Chip no.=1024\r\n") << 10
                        << tools::SendTime{6586, 7786};
    QTest::newRow("05") << QByteArray("*SF=05\r\n")
                        << QStringLiteral(">Spread factor=12 , Chip no.=4096\r\n") << 12
                        << tools::SendTime{21103, 22303};
    // An unknown value is reported with its digits as received and leaves the factor at the 9 set
    // before: 3293 + 1200 = 4493.
    QTest::newRow("06, no such factor")
        << QByteArray("*SF=06\r\n") << QStringLiteral(">Spread factor unknown (@SF value 06)\r\n")
        << 9 << tools::SendTime{3293, 4493};
    QTest::newRow("FF, no such factor")
        << QByteArray("*SF=FF\r\n") << QStringLiteral(">Spread factor unknown (@SF value FF)\r\n")
        << 9 << tools::SendTime{3293, 4493};
}

// The module's answer is shown, never sent back to it.
void TestSendTimeCalculator::spreadingFactorAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, line);
    QFETCH(int, sf);
    QFETCH(tools::SendTime, result);
    CalculatorRig r;
    // 9 is none of the factors the answers name, so a changed factor can come from the answer
    // alone. Its own command, "@SF02", is pumped out first and the log cleared, to leave just the
    // answer's effects to look at.
    r.calculator.setSpreadingFactor(9);
    r.pump();
    r.rig.monitor.log.clear();
    r.rig.receive(answer);
    QCOMPARE(r.rig.monitor.log.filter(QStringLiteral("msg:")),
             QStringList{QStringLiteral("msg:") + line});
    QCOMPARE(r.calculator.spreadingFactor(), sf);
    QCOMPARE(r.calculator.result(), result);
    QCOMPARE(r.pump(), QList<QByteArray>{"@SF02\r\n"});
}

void TestSendTimeCalculator::modemModeAnswerSwitchesTheMode_data()
{
    QTest::addColumn<AirMode>("before");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<AirMode>("after");
    QTest::addColumn<tools::SendTime>("result");
    // 5 bytes: LoRa at SF7 with its 1200 ms, FSK with its 200 ms.
    const tools::SendTime lora{1069, 2269};
    const tools::SendTime fsk{78, 278};
    // Of the five answers 01 and 03 alone switch the mode. The binary rows start in the other mode
    // than the one they name, so a wrong switch would show: 00 arrives in LoRa and has to leave
    // 2269 ms, not 278.
    QTest::newRow("FSK command") << AirMode::LoRa << QByteArray("*MO=01\r\n") << AirMode::Fsk
                                 << fsk;
    QTest::newRow("LoRa command") << AirMode::Fsk << QByteArray("*MO=03\r\n") << AirMode::LoRa
                                  << lora;
    QTest::newRow("FSK binary") << AirMode::LoRa << QByteArray("*MO=00\r\n") << AirMode::LoRa
                                << lora;
    QTest::newRow("LoRa binary") << AirMode::Fsk << QByteArray("*MO=02\r\n") << AirMode::Fsk << fsk;
    QTest::newRow("Air monitor") << AirMode::Fsk << QByteArray("*MO=04\r\n") << AirMode::Fsk << fsk;
}

void TestSendTimeCalculator::modemModeAnswerSwitchesTheMode()
{
    QFETCH(AirMode, before);
    QFETCH(QByteArray, answer);
    QFETCH(AirMode, after);
    QFETCH(tools::SendTime, result);
    CalculatorRig r;
    r.calculator.setMode(before);
    r.rig.receive(answer);
    QCOMPARE(r.calculator.mode(), after);
    QCOMPARE(r.calculator.result(), result);
    QCOMPARE(r.tools.issueRate().interval(), int(r.calculator.result().totalMs));
    // The engine's own handler still shows the mode.
    QCOMPARE(r.rig.topBar.modemModes.size(), 1);
}

void TestSendTimeCalculator::showAndSaveMode()
{
    CalculatorRig r;
    r.rig.engine.state().ReadyToSend = false;
    r.calculator.showMode();
    r.pump();
    r.calculator.saveMode();
    r.pump();
    // Choosing a mode changes the calculation alone; it goes to the module with saveMode(). The
    // three pumps collect into one list, so the comparison also shows that setMode() sent no line
    // of its own.
    r.calculator.setMode(AirMode::Fsk);
    r.calculator.saveMode();
    QCOMPARE(r.pump(), (QList<QByteArray>{"@MO\r\n", "@MO03\r\n", "@MO01\r\n"}));
}

void TestSendTimeCalculator::txDataSetsTheDataSize()
{
    CalculatorRig r;
    // Starting issues once immediately, with no tick fired, which leaves a count of 1 for the
    // reset below to clear.
    r.tools.issueRate().setRunning(true);
    r.tools.issueRate().setRunning(false);
    QCOMPARE(r.tools.issueRate().shownCount(), 1u);

    QCOMPARE(r.calculator.takeTxData(QStringLiteral("0APPPPPPPPPP")),
             QStringLiteral("@DT0APPPPPPPPPP"));
    QCOMPARE(r.calculator.dataSize(), 10);
    QCOMPARE(r.calculator.result(), (tools::SendTime{1233, 2433}));
    // The new interval resets the counter as an edit of the spin would.
    QCOMPARE(r.tools.issueRate().interval(), 2433);
    QCOMPARE(r.tools.issueRate().shownCount(), 0u);

    // A size of 00 has no characters after it and is taken as a size of 0, not refused.
    QCOMPARE(r.calculator.takeTxData(QStringLiteral("00")), QStringLiteral("@DT00"));
    QCOMPARE(r.calculator.dataSize(), 0);
}

QTEST_GUILESS_MAIN(TestSendTimeCalculator)
#include "tst_sendtimecalculator.moc"
