// The tools panel standing alone, as the console's "Tools" sub-tab will hold
// it, on a real terminal talking to the virtual module.
#include "ToolsRig.h"
#include "WindowTestSupport.h"
#include "tools/widgets/HexSpinBox.h"
#include "tools/widgets/IssueRateGroup.h"
#include "tools/widgets/SendTimeGroup.h"
#include "tools/widgets/TxDataDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>

using namespace zmt;
using testing::ToolsRig;

namespace {

QList<qint64> times(const QList<testing::TimedWire::Line> &lines)
{
    QList<qint64> result;
    for (const auto &line : lines)
        result.append(line.atMs);
    return result;
}

} // namespace

class TestToolsPanel : public QObject
{
    Q_OBJECT

private slots:
    void oneTimeSendsOnceAndReturnsToStart();
    void threeTimesAtOneHundredMilliseconds();
    void dataModeStallsTheRun();
    void generateTxDataFillsLine1AndRecalculates();
    void codeOfNoCharacterGeneratesNothing();
    void spreadingFactorAnswerSetsTheSpin();
    void modeChoiceShowsItsAllowance();
    void errorRateMatchesTheFramesSentBack();
};

void TestToolsPanel::oneTimeSendsOnceAndReturnsToStart()
{
    ToolsRig rig;
    rig.open();
    tools::IssueRateGroup *group = rig.panel->issueRate();
    // With a single transmission the run starts and ends inside the click: the first line goes out
    // at the start, and the button is back on "Start" before a tick has fired.
    group->timesSpin()->setValue(1);
    QTest::mouseClick(group->startButton(), Qt::LeftButton);
    QVERIFY(!group->startButton()->isChecked());
    QCOMPARE(group->startButton()->text(), QStringLiteral("Start"));
    QVERIFY(rig.waitForReceived("*DT=05\r\n", 1));
    rig.ticker->fire();
    rig.pacer.flush();
    QCOMPARE(group->counterLabel()->text(), QStringLiteral("1"));
    QCOMPARE(rig.wire->texts(2), QList<QByteArray>{"@DT05PPPPP\r\n"});
    QVERIFY(!rig.ticker->isActive());
}

void TestToolsPanel::threeTimesAtOneHundredMilliseconds()
{
    ToolsRig rig;
    rig.open();
    tools::IssueRateGroup *group = rig.panel->issueRate();
    group->intervalSpin()->setValue(100);
    group->timesSpin()->setValue(3);
    QTest::mouseClick(group->startButton(), Qt::LeftButton);
    QCOMPARE(group->startButton()->text(), QStringLiteral("Stop"));
    // The click sends the first line and two ticks the other two. Waiting after each of these
    // ticks puts its line on the wire before the next one fires.
    QVERIFY(rig.waitForWire(3));
    rig.ticker->fire();
    QVERIFY(rig.waitForWire(4));
    rig.ticker->fire();
    QVERIFY(rig.waitForWire(5));
    QCOMPARE(group->startButton()->text(), QStringLiteral("Start"));
    // One tick too many, to show that the finished run neither sends a fourth line nor counts it.
    rig.ticker->fire();
    rig.pacer.flush();
    QCOMPARE(group->counterLabel()->text(), QStringLiteral("3"));

    const QList<testing::TimedWire::Line> run = rig.wire->lines().sliced(2);
    // The first stamp is 0 as the run does not wait an interval before its first line; the others
    // follow 100 ms apart.
    QCOMPARE(times(run), (QList<qint64>{0, 100, 200}));
    QCOMPARE(rig.wire->texts(2), QList<QByteArray>(3, "@DT05PPPPP\r\n"));
    QVERIFY(rig.waitForReceived("*DT=05\r\n", 3));
}

// Ticks in a data mode neither send nor count; back in command mode the run
// goes on where it stopped.
void TestToolsPanel::dataModeStallsTheRun()
{
    ToolsRig rig;
    rig.open();
    tools::IssueRateGroup *group = rig.panel->issueRate();
    group->intervalSpin()->setValue(100);
    // Four transmissions, two before the stall and two after it, so a tick counted in data mode
    // would shift the end of the run.
    group->timesSpin()->setValue(4);
    QTest::mouseClick(group->startButton(), Qt::LeftButton);
    QVERIFY(rig.waitForWire(3));
    rig.ticker->fire();
    QVERIFY(rig.waitForWire(4));

    // An echo still being parsed would end the mode command's wait for its answer.
    QVERIFY(rig.waitForResponses(engine::ResponseType::DR, 2));
    rig.terminal.features().sendConsoleCommand("@MDTX");
    QVERIFY(testing::waitUntil(
        [&rig] { return rig.terminal.state().commMode == engine::CommMode::Data1; }));
    // Taken once the mode has changed, so "@MDTX" itself is already in the number and whatever
    // comes on top of it was sent by a tick.
    const qsizetype inDataMode = rig.wire->size();
    for (int i = 0; i < 3; ++i)
        rig.ticker->fire();
    // Lets queued work run before the comparison; a line still waiting to be written would
    // otherwise go unnoticed.
    QCoreApplication::processEvents();
    rig.pacer.flush();
    QCOMPARE(rig.wire->size(), inDataMode);
    QCOMPARE(group->counterLabel()->text(), QStringLiteral("2"));
    QVERIFY(group->startButton()->isChecked());

    // The console's way back to command mode: the module's line released
    // and the terminal in command mode again.
    rig.terminal.link().setDtr(false);
    rig.terminal.state().commMode = engine::CommMode::Command;
    rig.ticker->fire();
    QVERIFY(rig.waitForWire(inDataMode + 1));
    rig.ticker->fire();
    QVERIFY(rig.waitForWire(inDataMode + 2));
    rig.pacer.flush();
    QCOMPARE(group->counterLabel()->text(), QStringLiteral("4"));
    QVERIFY(!group->startButton()->isChecked());
    QCOMPARE(rig.wire->texts(inDataMode), QList<QByteArray>(2, "@DT05PPPPP\r\n"));
    // The fourth answer shows that the module took the last two lines as commands again and not as
    // data to send.
    QVERIFY(rig.waitForReceived("*DT=05\r\n", 4));
}

void TestToolsPanel::generateTxDataFillsLine1AndRecalculates()
{
    ToolsRig rig;
    tools::SendTimeGroup *group = rig.panel->sendTime();
    QSignalSpy generated(rig.panel.get(), &tools::ToolsPanel::line1Generated);
    QCOMPARE(group->generateButton()->toolTip(),
             QStringLiteral("Transmit data will appear in data input line 1."));

    // No onModal is set yet and the dialog ends without being accepted: no line is generated, and
    // size and total stay at 5 bytes and 2269 ms.
    QTest::mouseClick(group->generateButton(), Qt::LeftButton);
    QCOMPARE(generated.size(), 0);
    rig.pacer.flush();
    QCOMPARE(group->dataSizeField()->text(), QStringLiteral("5"));
    QCOMPARE(group->totalField()->text(), QStringLiteral("2269"));

    tools::TxDataDialog *shown = nullptr;
    // The pointer is kept for use after the modal call. That works because the panel holds on to
    // its dialog, and what is typed into it below is what the next click on the button generates
    // from.
    rig.dialogs.onModal = [&shown](QDialog &dialog) {
        shown = qobject_cast<tools::TxDataDialog *>(&dialog);
        testing::saveScreenshot(QStringLiteral("tx-data-dialog"));
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(group->generateButton(), Qt::LeftButton);
    QVERIFY(shown);
    QCOMPARE(shown->sizeHexSpin()->text(), QStringLiteral("0A"));
    QCOMPARE(shown->codeHexSpin()->text(), QStringLiteral("50"));
    QCOMPARE(shown->characterLabel()->text(), QStringLiteral("\"P\""));
    QCOMPARE(generated.size(), 1);
    QCOMPARE(generated.first().first().toString(), QStringLiteral("@DT0APPPPPPPPPP"));
    rig.pacer.flush();
    QCOMPARE(group->dataSizeField()->text(), QStringLiteral("10"));
    QCOMPARE(group->sendTimeField()->text(), QStringLiteral("1233"));
    QCOMPARE(group->totalField()->text(), QStringLiteral("2433"));
    QCOMPARE(rig.panel->issueRate()->intervalSpin()->value(), 2433);

    // The hexadecimal and decimal fields follow each other as the user types.
    shown->sizeHexSpin()->selectAll();
    QTest::keyClicks(shown->sizeHexSpin(), "FF");
    QCOMPARE(shown->sizeSpin()->value(), 255);
    shown->codeSpin()->selectAll();
    QTest::keyClicks(shown->codeSpin(), "65");
    QCOMPARE(shown->codeHexSpin()->text(), QStringLiteral("41"));
    QCOMPARE(shown->characterLabel()->text(), QStringLiteral("\"A\""));
    shown->randomButton()->setChecked(true);
    QVERIFY(!shown->codeSpin()->isEnabled());
    QTest::mouseClick(group->generateButton(), Qt::LeftButton);
    const QString random = generated.last().first().toString();
    // Three characters of "@DT", two of the size and 255 drawn ones make 260. The drawn characters
    // are not compared, since they are random.
    QCOMPARE(random.size(), 3 + 2 + 255);
    QVERIFY(random.startsWith(QLatin1String("@DTFF")));
    rig.pacer.flush();
    QCOMPARE(group->dataSizeField()->text(), QStringLiteral("255"));
}

// The module's answer is shown in the spin and the console and recalculated
// with, but not sent back; the user's change is sent.
// In Shift_JIS the byte 82 begins a character of two: it cannot fill a line
// byte by byte. The user is told; line 1 and the calculation stay. Latin-1
// reads it as a character of its own.
void TestToolsPanel::codeOfNoCharacterGeneratesNothing()
{
    ToolsRig rig;
    tools::SendTimeGroup *group = rig.panel->sendTime();
    QSignalSpy generated(rig.panel.get(), &tools::ToolsPanel::line1Generated);
    tools::TxDataDialog *dialog = rig.panel->txDataDialog();
    dialog->codeSpin()->setValue(0x82);
    QCOMPARE(dialog->characterLabel()->text(), QString());
    rig.dialogs.onModal = [](QDialog &) { return int(QDialog::Accepted); };
    QTest::mouseClick(group->generateButton(), Qt::LeftButton);
    QCOMPARE(generated.size(), 0);
    QCOMPARE(rig.dialogs.warnings.size(), 1);
    QVERIFY2(rig.dialogs.warnings.first().startsWith(
                 QStringLiteral("The character code 82 (hex) is no character of Shift_JIS")),
             qPrintable(rig.dialogs.warnings.first()));
    rig.pacer.flush();
    QCOMPARE(group->dataSizeField()->text(), QStringLiteral("5"));

    rig.terminal.textEncoding().setEncoding(core::TextEncoding::Latin1);
    // In Latin-1 82 is a control character, which gives the label nothing to show. E9 is a
    // printable one and appears as it is.
    QCOMPARE(dialog->characterLabel()->text(), QString());
    dialog->codeSpin()->setValue(0xE9);
    QCOMPARE(dialog->characterLabel()->text(), QStringLiteral("\"é\""));
    QTest::mouseClick(group->generateButton(), Qt::LeftButton);
    QCOMPARE(generated.size(), 1);
    QCOMPARE(generated.first().first().toString(), QStringLiteral("@DT0A") + QString(10, u'é'));
}

void TestToolsPanel::spreadingFactorAnswerSetsTheSpin()
{
    sim::VirtualModuleConfig config = testing::immediateModule();
    // The module counts factors from 7, so 3 is factor 10 and its answer has to move the spin
    // there. The total is 6586 + 1200 = 7786, which the interval takes over.
    config.initial.spreadingFactor = 3;
    ToolsRig rig(config);
    rig.open();
    tools::SendTimeGroup *group = rig.panel->sendTime();
    QCOMPARE(group->spreadingFactorSpin()->toolTip(), QStringLiteral("Set the spreading factor"));

    rig.terminal.features().sendConsoleCommand("@SF");
    QVERIFY(rig.waitForMessage(QStringLiteral(">Spread factor=10 , Chip no.=1024\r\n")));
    rig.pacer.flush();
    QCOMPARE(group->spreadingFactorSpin()->value(), 10);
    QCOMPARE(group->sendTimeField()->text(), QStringLiteral("6586"));
    QCOMPARE(group->totalField()->text(), QStringLiteral("7786"));
    QCOMPARE(rig.panel->issueRate()->intervalSpin()->value(), 7786);

    group->spreadingFactorSpin()->setValue(11);
    QVERIFY(rig.waitForMessage(QStringLiteral(">Spread factor=11 , Chip no.=2048\r\n")));
    // No "@SF03" stands between the two: the answer moved the spin to 10 without being sent back.
    // The one setting command comes from the change to 11.
    QCOMPARE(rig.wire->texts(2), (QList<QByteArray>{"@SF\r\n", "@SF04\r\n"}));
}

void TestToolsPanel::modeChoiceShowsItsAllowance()
{
    ToolsRig rig;
    rig.open();
    tools::SendTimeGroup *group = rig.panel->sendTime();
    QCOMPARE(group->allowanceLabel()->text(), QStringLiteral("+1200ms"));
    // A radio button takes clicks on its indicator and label, not on the blank space a layout may
    // add, so the click goes near the left edge instead of the middle.
    QTest::mouseClick(group->fskButton(), Qt::LeftButton, {}, QPoint(6, 6));
    rig.pacer.flush();
    // isHidden() reads the spin's own state; isVisible() would also be false for a spin whose
    // window is not shown.
    QVERIFY(group->spreadingFactorSpin()->isHidden());
    QCOMPARE(group->allowanceLabel()->text(), QStringLiteral("+200ms"));
    QCOMPARE(group->sendTimeField()->text(), QStringLiteral("78"));
    QCOMPARE(group->totalField()->text(), QStringLiteral("278"));
    QTest::mouseClick(group->saveModeButton(), Qt::LeftButton);
    QVERIFY(rig.waitForReceived("*MO=01\r\n", 1));

    // The module's answer to "Show mode" sets the calculator back to LoRa.
    rig.terminal.features().sendConsoleCommand("@MO03");
    // One such answer had come in before this command, so the one awaited is the second.
    QVERIFY(rig.waitForReceived("*MO=03\r\n", 2));
    rig.pacer.flush();
    QVERIFY(group->loraButton()->isChecked());
    QVERIFY(!group->spreadingFactorSpin()->isHidden());
    QCOMPARE(group->allowanceLabel()->text(), QStringLiteral("+1200ms"));
    QTest::mouseClick(group->showModeButton(), Qt::LeftButton);
    QVERIFY(rig.waitForReceived("*MO=03\r\n", 3));
    QCOMPARE(rig.wire->texts(2), (QList<QByteArray>{"@MO01\r\n", "@MO03\r\n", "@MO\r\n"}));
}

// A packet error-rate test end to end: line 1 generated, 100 transmissions,
// a tenth of them lost on the air. The console's data-frame count is stood
// in for by counting the module's "DR" frames here.
void TestToolsPanel::errorRateMatchesTheFramesSentBack()
{
    sim::VirtualModuleConfig config = testing::immediateModule();
    config.lossRate = 0.1;
    // A fixed seed makes the losses repeatable from run to run; otherwise the bounds on the frame
    // count could fail by chance.
    config.seed = 42;
    ToolsRig rig(config);
    rig.open();
    qint64 frames = 0;
    const engine::Subscription count = rig.terminal.features().observe(
        engine::ResponseType::DR, [&rig, &frames](const engine::Response &) {
            rig.model->errorRate().setDataFrameCount(++frames);
        });
    // The panel hands the generated line out by signal and the run sends what rig.line1 holds, so
    // without this connection the old line with 5 bytes would be sent.
    connect(rig.panel.get(), &tools::ToolsPanel::line1Generated, this,
            [&rig](const QString &line) { rig.line1 = line.toLatin1(); });
    rig.dialogs.onModal = [](QDialog &) { return int(QDialog::Accepted); };
    QTest::mouseClick(rig.panel->sendTime()->generateButton(), Qt::LeftButton);
    QCOMPARE(rig.line1, QByteArray("@DT0APPPPPPPPPP"));

    tools::IssueRateGroup *group = rig.panel->issueRate();
    group->intervalSpin()->setValue(10);
    group->timesSpin()->setValue(100);
    QTest::mouseClick(group->startButton(), Qt::LeftButton);
    for (int sent = 1; sent < 100; ++sent) {
        QVERIFY(rig.waitForWire(2 + sent));
        rig.ticker->fire();
    }
    QVERIFY(rig.waitForReceived("*DT=0A\r\n", 100));
    // The last frames may arrive after the last answer. Comparing with the module's own count also
    // shows that none got lost on the way in.
    QVERIFY(testing::waitUntil([&] { return frames == rig.device->framesSentBack(); }));
    QCOMPARE(rig.device->transmissions(), 100);
    QVERIFY2(frames > 80 && frames < 100, qPrintable(QString::number(frames)));

    rig.pacer.flush();
    testing::saveScreenshot(QStringLiteral("tools-after-error-rate-run"));
    QCOMPARE(group->startButton()->text(), QStringLiteral("Start"));
    QCOMPARE(group->counterLabel()->text(), QStringLiteral("100"));
    QCOMPARE(rig.model->errorRate().returned(), frames);
    QCOMPARE(group->returnedLabel()->text(), QString::number(frames) + QStringLiteral(" / 100"));
    // Out of 100 transmissions the number lost is also the percentage: 91 frames back would read
    // as "91 / 100" and "9.0 %".
    QCOMPARE(group->rateLabel()->text(), QString::number(100 - frames) + QStringLiteral(".0 %"));
}

QTEST_MAIN(TestToolsPanel)
#include "tst_toolspanel.moc"
