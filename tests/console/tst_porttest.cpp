/*
 * Checks the port test logic from both sides: answers fed in by receive must change the state it
 * keeps, and calls on it must put the right commands on the wire. Each test has a rig of its own
 * with a fake engine. In a direction byte a bit of 1 is an input and 0 an output, with DIO1 in the
 * lowest bit. Tests of sending clear ReadyToSend first, so that finding it set again shows the
 * send itself did it.
 */
#include "EngineFakes.h"
#include "QueueOrder.h"
#include "console/PortTest.h"

#include <QSignalSpy>
#include <QTest>

using namespace zmt;
using console::PortTest;
using zmt::testing::EngineRig;
using zmt::testing::wireOrder;

namespace {

// A quint8 is never negative, so -1 can stand for "no value" in the tables without hiding a real
// level of 0.
int orNone(std::optional<quint8> value)
{
    return value ? int(*value) : -1;
}

struct PortTestRig
{
    // Declared first because the port test is built on this engine's features, and so destroyed
    // last.
    EngineRig engine;
    PortTest test{engine.engine.features()};
};

} // namespace

class TestPortTest : public QObject
{
    Q_OBJECT

private slots:
    void startsAsTheLampsShow();
    void directionsFromTheModule_data();
    void directionsFromTheModule();
    void ioToggles_data();
    void ioToggles();
    void sendLevelFollowsTheSwitches();
    void directCommands_data();
    void directCommands();
    void portReports_data();
    void portReports();
    void levelsAndOwnId();
};

// Before the module has answered, all pins count as inputs. Levels, target data and ID are empty
// rather than 0, so an unknown level is not taken for a low one.
void TestPortTest::startsAsTheLampsShow()
{
    PortTestRig rig;
    QCOMPARE(rig.test.direction(), quint8(0xFF));
    QCOMPARE(rig.test.sendLevel(), quint8(0x00));
    QVERIFY(!rig.test.store());
    QVERIFY(!rig.test.localLevel());
    QVERIFY(!rig.test.targetData());
    QVERIFY(!rig.test.ownId());
}

void TestPortTest::directionsFromTheModule_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<bool>>("groupsOutput");
    QTest::newRow("FE: DIO1 output")
        << QByteArray("*PS=FE\r\n") << 0xFE << QList<bool>{true, false, false, false};
    // F3 is 1111 0011: bits 2 and 3 are clear, and these two pins form the third group.
    QTest::newRow("F3: DIO3 and DIO4")
        << QByteArray("*PS=F3\r\n") << 0xF3 << QList<bool>{false, false, true, false};
    // A group counts as output only when all its pins are. 7F clears just one bit of the last
    // group's four, so the group still reads as not output.
    QTest::newRow("7F: one of DIO5 to DIO8")
        << QByteArray("*PS=7F\r\n") << 0x7F << QList<bool>{false, false, false, false};
    QTest::newRow("00: all outputs")
        << QByteArray("*PS=00\r\n") << 0x00 << QList<bool>{true, true, true, true};
}

void TestPortTest::directionsFromTheModule()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, direction);
    QFETCH(QList<bool>, groupsOutput);
    PortTestRig rig;
    QSignalSpy changed(&rig.test, &PortTest::directionChanged);
    rig.engine.receive(answer);
    QCOMPARE(rig.test.direction(), quint8(direction));
    // The whole byte is taken over with one signal, not one for each group.
    QCOMPARE(changed.size(), 1);
    for (int group = 0; group < PortTest::kGroupCount; ++group)
        QCOMPARE(rig.test.groupIsOutput(group), groupsOutput.at(group));
}

void TestPortTest::ioToggles_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("store");
    QTest::addColumn<QByteArray>("command");
    // Clearing bits 2 and 3 of FF gives F3. A group of -1 in this table means setPort, which sends
    // the direction as it stands.
    QTest::newRow("DIO3+DIO4 inputs become outputs")
        << QByteArray() << 2 << false << QByteArray("@PSF3");
    QTest::newRow("DIO3+DIO4, stored") << QByteArray() << 2 << true << QByteArray("@PSF3/w");
    QTest::newRow("DIO1 output becomes input")
        << QByteArray("*PS=FE\r\n") << 0 << false << QByteArray("@PSFF");
    // A mixed group goes to outputs first: 7F with its upper four bits cleared is 0F.
    QTest::newRow("DIO5-DIO8 partly outputs become all outputs")
        << QByteArray("*PS=7F\r\n") << 3 << false << QByteArray("@PS0F");
    QTest::newRow("Set port, stored")
        << QByteArray("*PS=FE\r\n") << -1 << true << QByteArray("@PSFE/w");
    QTest::newRow("Set port") << QByteArray() << -1 << false << QByteArray("@PSFF");
}

// "/w" goes with the send that finds "Store" checked, and unchecks it.
void TestPortTest::ioToggles()
{
    QFETCH(QByteArray, before);
    QFETCH(int, group);
    QFETCH(bool, store);
    QFETCH(QByteArray, command);
    PortTestRig rig;
    if (!before.isEmpty())
        rig.engine.receive(before);
    rig.test.setStore(store);
    rig.engine.engine.state().ReadyToSend = false;
    if (group < 0)
        rig.test.setPort();
    else
        rig.test.toggleGroup(group);
    QVERIFY(rig.engine.engine.state().ReadyToSend);
    QCOMPARE(wireOrder(rig.engine), QByteArrayList{command});
    QVERIFY(!rig.test.store());
    // Characters 3 and 4 of the command are the hex byte, F3 in "@PSF3/w". No answer has been
    // received, so the direction must change with the send itself.
    if (group >= 0)
        QCOMPARE(rig.test.direction(), quint8(command.mid(3, 2).toUInt(nullptr, 16)));
}

void TestPortTest::sendLevelFollowsTheSwitches()
{
    PortTestRig rig;
    rig.test.sendLevelData();
    QCOMPARE(wireOrder(rig.engine), QByteArrayList{"@PT00"});
    // A switch changes only the byte kept here. The next list holds a single command, so the
    // toggle sent nothing.
    rig.test.toggleSendLevel(0);
    rig.test.sendLevelData();
    QCOMPARE(wireOrder(rig.engine), QByteArrayList{"@PT01"});
    // Toggling flips one bit: 01 becomes 81 with bit 7, then 80 when bit 0 is flipped back.
    rig.test.toggleSendLevel(7);
    rig.test.toggleSendLevel(0);
    QCOMPARE(rig.test.sendLevel(), quint8(0x80));
}

void TestPortTest::directCommands_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("Get (target)") << 0 << QByteArray("@PT");
    QTest::newRow("Get (local)") << 1 << QByteArray("@PO");
    QTest::newRow("@PM10") << 2 << QByteArray("@PM10");
    QTest::newRow("@PM20") << 3 << QByteArray("@PM20");
    QTest::newRow("Stop @PM00") << 4 << QByteArray("@PM00");
}

void TestPortTest::directCommands()
{
    QFETCH(int, control);
    QFETCH(QByteArray, command);
    PortTestRig rig;
    rig.engine.engine.state().ReadyToSend = false;
    using Mode = PortTest::ContinuousMode;
    switch (control) {
    case 0:
        rig.test.getTargetLevel();
        break;
    case 1:
        rig.test.getLocalLevel();
        break;
    default:
        // Rows 2 to 4 map to modes 0 to 2, so control 3 gives mode 1 and "@PM20".
        rig.test.setContinuousMode(Mode(control - 2));
        break;
    }
    QVERIFY(rig.engine.engine.state().ReadyToSend);
    QCOMPARE(wireOrder(rig.engine), QByteArrayList{command});
}

void TestPortTest::portReports_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("station");
    QTest::addColumn<QByteArrayList>("queued");
    const QByteArrayList none;
    // A report is three pairs of digits: kind, station and data. Only kind 02 sends its data on,
    // here 5A as "@PO5A".
    QTest::newRow("02: outputs follow")
        << QByteArray("02015A") << 0x5A << -1 << -1 << QByteArrayList{"@PO5A"};
    for (const char *kind : {"03", "05", "06", "08"})
        QTest::addRow("%s: local level", kind)
            << kind + QByteArray("015A") << 0x5A << -1 << -1 << none;
    // For these kinds the data belongs to the target: station 07 and 5A are kept, and the local
    // level stays empty.
    for (const char *kind : {"01", "04", "07"})
        QTest::addRow("%s: target", kind)
            << kind + QByteArray("075A") << -1 << 0x5A << 0x07 << none;
    QTest::newRow("other kind") << QByteArray("09015A") << -1 << -1 << -1 << none;
    // G is no hex digit, so neither a level is stored nor a command sent.
    QTest::newRow("02 with data not hexadecimal") << QByteArray("02015G") << -1 << -1 << -1 << none;
}

void TestPortTest::portReports()
{
    QFETCH(QByteArray, report);
    QFETCH(int, level);
    QFETCH(int, target);
    QFETCH(int, station);
    QFETCH(QByteArrayList, queued);
    PortTestRig rig;
    rig.engine.engine.state().ReadyToSend = false;
    rig.engine.receive(QByteArray("*PR=" + report + "\r\n"));
    QCOMPARE(orNone(rig.test.localLevel()), level);
    QCOMPARE(orNone(rig.test.targetData()), target);
    QCOMPARE(orNone(rig.test.targetStation()), station);
    // The kind is kept even when the rest of the report is of no use, as in the last two rows.
    QCOMPARE(rig.test.lastReportKind(), report.left(2));
    QByteArrayList written;
    for (const QByteArray &command : queued)
        written.append(command + "\r\n");
    QCOMPARE(rig.engine.port.lines, written);
    const QString notice =
        QStringLiteral("msg:>When @PO command is issued, the status of the port will be set.\r\n");
    // The notice must come with the follow-up command and stay away without it.
    QCOMPARE(rig.engine.monitor.log.contains(notice), !queued.isEmpty());
}

void TestPortTest::levelsAndOwnId()
{
    PortTestRig rig;
    QSignalSpy ownId(&rig.test, &PortTest::ownIdChanged);
    // Both answers arrive in one read and have to be split at the CR LF.
    rig.engine.receive("*PO=A5\r\n*PI=BC614E\r\n");
    QCOMPARE(orNone(rig.test.localLevel()), 0xA5);
    QCOMPARE(rig.test.ownId().value_or(0), 0xBC614Eu);
    // The receive wait's answer names no ID.
    rig.engine.receive("*PI=R\r\n");
    QCOMPARE(rig.test.ownId().value_or(0), 0xBC614Eu);
    // Still one signal: the second *PI answer neither replaces the ID nor announces a change.
    QCOMPARE(ownId.size(), 1);
}

// No widgets are used here, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPortTest)
#include "tst_porttest.moc"
