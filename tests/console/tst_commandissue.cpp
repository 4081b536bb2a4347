#include "EngineFakes.h"
#include "QueueOrder.h"
#include "console/CommandIssue.h"
#include "console/InputLines.h"
#include "core/EncodingRule.h"

#include <QSignalSpy>
#include <QTest>

using namespace zmt;
using console::CommandIssue;
using console::InputLines;
using engine::CommMode;
using engine::ConsoleSubTab;
using zmt::testing::EngineRig;
using zmt::testing::wireOrder;
using Sequence = CommandIssue::Sequence;
using Setting = CommandIssue::Setting;

namespace {

// The order of the members matters. `lines` is built from `engine` and `encoding`, and `commands`
// from `engine` and `lines`; C++ initialises members in the order declared and destroys them in
// reverse, so a member must stay below those it refers to.
struct CommandIssueRig
{
    EngineRig engine;
    core::EncodingRule encoding;
    InputLines lines{engine.engine.features(), encoding};
    CommandIssue commands{engine.engine.features(), lines};

    engine::EngineState &state() { return engine.engine.state(); }
};

} // namespace

class TestCommandIssue : public QObject
{
    Q_OBJECT

private slots:
    void queryButtonsSendThroughLine2_data();
    void queryButtonsSendThroughLine2();
    void settingsSendTheSelectedIndex_data();
    void settingsSendTheSelectedIndex();
    void settingAlreadyRecordedStaysOutOfTheHistory();
    void sequencesGoStraightToTheQueue_data();
    void sequencesGoStraightToTheQueue();
    void queryInADataModeIsData();
    void subTabChanges_data();
    void subTabChanges();
    void numberLists();
};

void TestCommandIssue::queryButtonsSendThroughLine2_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("command");
    const char *const table[][2] = {
        {"Get comm mode @MO", "@MO"},
        {"Get User ID @UI", "@UI"},
        {"Get group ID @GI", "@GI"},
        {"Get equip. ID @EI", "@EI"},
        {"Get Dest. ID @DI", "@DI"},
        {"Get channel @CH", "@CH"},
        {"Get LoRa chip rate @SF", "@SF"},
        {"Get serial no. @SN", "@SN"},
        {"Get version no. @VR", "@VR"},
        {"Local station RSSI @RA", "@RA"},
        {"Last receive RSSI @RS", "@RS"},
        {"Show own ID", "@PI"},
        {"@PS", "@PS"},
        {"@PO", "@PO"},
        {"@PT", "@PT"},
        {"@PM", "@PM"},
        {"@PF", "@PF"},
        {"Own ID set (Use serial number of local station) @PIS", "@PIS"},
        {"Own ID receive wait @PIR", "@PIR"},
        {"Transmit Own ID @PIT", "@PIT"},
        {"Clear Own ID @PIC", "@PIC"},
        {"Show Own ID @PI", "@PI"},
        // A button the table does not know sends an empty line.
        {"No such button", ""},
    };
    // The caption doubles as the row name, so a failing row names its button.
    for (const auto &row : table)
        QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
}

void TestCommandIssue::queryButtonsSendThroughLine2()
{
    QFETCH(QString, caption);
    QFETCH(QString, command);
    CommandIssueRig rig;
    rig.lines.setText(2, QStringLiteral("@ZZ"));
    rig.lines.send(2);
    // The send above has raised this flag. It is lowered again so that the check after the press
    // shows the work of pressQuery().
    rig.state().AwaitingResponse = false;
    // Connected after the first send, so that the count covers the press alone.
    QSignalSpy focus(&rig.lines, &InputLines::focusRequested);
    rig.commands.pressQuery(caption);
    QCOMPARE(rig.lines.text(2), command);
    QCOMPARE(rig.lines.history(2), (QStringList{"@ZZ", command}));
    QVERIFY(rig.state().AwaitingResponse);
    // "@ZZ" was not pumped out and yet is not expected here: a new send from the line takes the
    // place of what was still waiting.
    QCOMPARE(wireOrder(rig.engine), QByteArrayList{command.toLatin1()});
    QCOMPARE(focus.size(), 1);
    QCOMPARE(focus.first().first().toInt(), 2);
    // The unknown caption is the row with an empty command, and it is left out because the table
    // of captions need not hold it.
    if (!command.isEmpty())
        QVERIFY(CommandIssue::queryCaptions().contains(caption));
}

void TestCommandIssue::settingsSendTheSelectedIndex_data()
{
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("command");
    // The index goes out as upper-case hexadecimal of at least two digits: 27 is 1B, 0 is 00, 255
    // is FF.
    QTest::newRow("channel 27") << Setting::Channel << 27 << "@CH1B";
    // An index of -1 is sent too. Taken as an unsigned 32-bit number it is FFFFFFFF, hence eight
    // digits instead of two.
    QTest::newRow("no channel selected") << Setting::Channel << -1 << "@CHFFFFFFFF";
    QTest::newRow("group ID") << Setting::GroupId << 255 << "@GIFF";
    QTest::newRow("equipment ID") << Setting::EquipmentId << 0 << "@EI00";
    QTest::newRow("destination ID") << Setting::DestinationId << 16 << "@DI10";
    QTest::newRow("port level") << Setting::PortLevel << 0x5A << "@PO5A";
    QTest::newRow("no port level selected") << Setting::PortLevel << -1 << "@POFFFFFFFF";
}

void TestCommandIssue::settingsSendTheSelectedIndex()
{
    QFETCH(Setting, setting);
    QFETCH(int, index);
    QFETCH(QString, command);
    CommandIssueRig rig;
    rig.commands.pressSetting(setting, index);
    QCOMPARE(rig.lines.text(2), command);
    QCOMPARE(rig.lines.history(2), QStringList{command});
    QCOMPARE(wireOrder(rig.engine), QByteArrayList{command.toLatin1()});
}

void TestCommandIssue::settingAlreadyRecordedStaysOutOfTheHistory()
{
    CommandIssueRig rig;
    rig.commands.pressSetting(Setting::Channel, 27);
    // The text equals the latest history entry, so it is not recorded again. With no pump between
    // the presses, the queue also ends up with one command and not two.
    rig.commands.pressSetting(Setting::Channel, 27);
    QCOMPARE(rig.lines.history(2), QStringList{"@CH1B"});
    QCOMPARE(wireOrder(rig.engine), QByteArrayList{"@CH1B"});
}

void TestCommandIssue::sequencesGoStraightToTheQueue_data()
{
    QTest::addColumn<Sequence>("sequence");
    QTest::addColumn<QByteArrayList>("wire");
    // Listed in the order of writing. wireOrder() reads from the highest slot down to slot 1, so
    // here "@CH" sits in slot 6 and "@MO" in slot 1.
    QTest::newRow("Get link ID") << Sequence::GetLinkId
                                 << QByteArrayList{"@CH", "@UI", "@GI", "@EI", "@DI", "@MO"};
    QTest::newRow("Get port state")
        << Sequence::GetPortState << QByteArrayList{"@PS", "@PO", "@PT", "@PM", "@PF"};
    QTest::newRow("FSK mode") << Sequence::FskMode << QByteArrayList{"@MO01"};
    QTest::newRow("LoRa mode") << Sequence::LoraMode << QByteArrayList{"@MO03"};
    // The number after the comma is the one the test passes to setInitNumber(), so the two must be
    // changed together.
    QTest::newRow("Initialize parameters")
        << Sequence::InitializeParameters << QByteArrayList{"@UI0000,4321"};
    QTest::newRow("Initialize link parameters")
        << Sequence::InitializeLinkParameters
        << QByteArrayList{"@GI00/w", "@EI01/w", "@DI01/w", "@CH1B/w"};
}

// No line 2, no history, and the outstanding flag as it was.
void TestCommandIssue::sequencesGoStraightToTheQueue()
{
    QFETCH(Sequence, sequence);
    QFETCH(QByteArrayList, wire);
    // Both values are tried because a single one could not tell a flag left alone from a flag set
    // to that value.
    for (const bool awaiting : {false, true}) {
        CommandIssueRig rig;
        rig.commands.setInitNumber(QStringLiteral("4321"));
        // Lowered first, so that the check below proves that run() raises it.
        rig.state().ReadyToSend = false;
        rig.state().AwaitingResponse = awaiting;
        rig.commands.run(sequence);
        QVERIFY(rig.state().ReadyToSend);
        QCOMPARE(rig.state().AwaitingResponse, awaiting);
        QCOMPARE(wireOrder(rig.engine), wire);
        QCOMPARE(rig.lines.text(2), QStringLiteral("@CH"));
        QVERIFY(rig.lines.history(2).isEmpty());
    }
}

void TestCommandIssue::queryInADataModeIsData()
{
    CommandIssueRig rig;
    // The same press as in command mode still queues the text, but it counts as data: no answer is
    // awaited and nothing is recorded.
    rig.state().commMode = CommMode::Data1;
    rig.commands.pressQuery(u"Get channel @CH");
    QCOMPARE(wireOrder(rig.engine), QByteArrayList{"@CH"});
    QVERIFY(!rig.state().AwaitingResponse);
    QVERIFY(rig.lines.history(2).isEmpty());
}

void TestCommandIssue::subTabChanges_data()
{
    QTest::addColumn<ConsoleSubTab>("tab");
    QTest::addColumn<CommMode>("mode");
    QTest::addColumn<QByteArrayList>("wire");
    QTest::newRow("Command issue")
        << ConsoleSubTab::CommandIssue << CommMode::Command << QByteArrayList{};
    QTest::newRow("Tools") << ConsoleSubTab::Tools << CommMode::Command
                           << QByteArrayList{"@MO", "@SF"};
    QTest::newRow("Switching communication test")
        << ConsoleSubTab::SwitchingTest << CommMode::Command << QByteArrayList{"@PS", "@PO", "@PI"};
    // The queries are queued in a data mode as well, so the mode does not hold them back.
    QTest::newRow("Switching communication test, data mode")
        << ConsoleSubTab::SwitchingTest << CommMode::Data2 << QByteArrayList{"@PS", "@PO", "@PI"};
}

void TestCommandIssue::subTabChanges()
{
    QFETCH(ConsoleSubTab, tab);
    QFETCH(CommMode, mode);
    QFETCH(QByteArrayList, wire);
    CommandIssueRig rig;
    rig.state().commMode = mode;
    rig.state().ReadyToSend = false;
    rig.commands.subTabEntered(tab);
    QCOMPARE(rig.state().consoleSubTab, tab);
    QCOMPARE(wireOrder(rig.engine), wire);
    // The flag was lowered above and is expected to rise just where the tab queues something.
    // Entering "Command issue" queues nothing and leaves it down.
    QCOMPARE(rig.state().ReadyToSend, !wire.isEmpty());
}

void TestCommandIssue::numberLists()
{
    // An entry is the index in two hexadecimal digits, two blanks and the same index in decimal.
    // Counting starts at 0, so 117 channels end at 116, which is 74 in hexadecimal.
    const QStringList channels = CommandIssue::numberListEntries(CommandIssue::kChannelCount);
    QCOMPARE(channels.size(), 117);
    QCOMPARE(channels.first(), QStringLiteral("00  0"));
    QCOMPARE(channels.at(10), QStringLiteral("0A  10"));
    QCOMPARE(channels.last(), QStringLiteral("74  116"));
    const QStringList ids = CommandIssue::numberListEntries(CommandIssue::kIdCount);
    QCOMPARE(ids.size(), 256);
    QCOMPARE(ids.last(), QStringLiteral("FF  255"));
}

// Runs under a QCoreApplication, without a window system. The moc include below is needed because
// the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestCommandIssue)
#include "tst_commandissue.moc"
