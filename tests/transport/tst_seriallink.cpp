/*
 * Drives a SerialLink against a scripted port device, so that received characters, line errors,
 * DSR changes, failed opens and stalled writes can be provoked without hardware. A link test
 * builds a LinkFixture, whose catalog makes the device during open; the test then acts on that
 * device and checks what reached the ring, the monitor, the alerts or the signals. The device
 * works in a port thread and its results pass through the engine's inbox, so a test has to settle
 * or poll before it compares. The driver counts and the catalog are tested directly, without a
 * link.
 */
#include "FakePortDevice.h"
#include "LinkTestSupport.h"
#include "transport/LineErrors.h"
#include "transport/PortAccess.h"
#include "transport/SerialLink.h"
#include "transport/SerialPortDevice.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zmt;
using namespace zmt::transport;
using zmt::testing::EngineRig;
using zmt::testing::RigLink;

// QTest stores its data columns by meta type, so the counts need one to be used in a table.
Q_DECLARE_METATYPE(zmt::transport::InterruptCounts)

namespace {

// The expected messages below spell this name out, so a change here has to be made there too.
const QString kFakeName = QStringLiteral("FAKE1");

// A link whose catalog makes scripted devices under kFakeName.
struct LinkFixture
{
    // The link is built from the rig, so the rig has to be declared before it and outlive it.
    EngineRig rig;
    RigLink link{rig};
    // Read when the catalog makes a device, so a test has to change it before it opens the port.
    FakePortDevice::Setup setup;
    // Not owned: the factory hands the device to its caller. It points to the latest device made,
    // so opening again replaces it.
    FakePortDevice *device = nullptr;
    QThread *portThread = nullptr;
    // Tells a device made anew from one used again after a port is reopened.
    int made = 0;

    LinkFixture()
    {
        // The factory captures this, so the fixture must stay where it was built.
        link.catalog().registerPort(kFakeName, QStringLiteral("scripted"), [this] {
            auto made_ = std::make_unique<FakePortDevice>(setup);
            device = made_.get();
            ++made;
            return made_;
        });
    }

    // Asks for the thread only after the link has opened the port, since settle() must sync with
    // the thread the device ends up in. A device must have been made by then. Tests of a failing
    // open call link.open() themselves.
    bool open(int writeTimeoutMs = kWriteTimeoutMs)
    {
        const bool ok = link.open({kFakeName, kDefaultBitRate, writeTimeoutMs}).ok();
        portThread = device->thread();
        return ok;
    }
    // Lets the port's thread handle what the test made the device do, then
    // runs what that posted to the user-interface thread.
    void settle()
    {
        // The sync comes first: a drain before it would miss what the port's thread posts
        // meanwhile.
        testing::syncThread(portThread);
        rig.engine.inbox().drain();
    }
    QStringList messages() const { return testing::monitorMessages(rig.monitor); }
    engine::RxRing &ring() { return rig.engine.ring(); }
};

} // namespace

class TestSerialLink : public QObject
{
    Q_OBJECT

private slots:
    void lineErrorsBeepOnceAndListEachFlagInOrder_data();
    void lineErrorsBeepOnceAndListEachFlagInOrder();
    void driverCountsBecomeLineErrors_data();
    void driverCountsBecomeLineErrors();
    void dsrLossIsReportedOnlyAfterTheCheckPassed_data();
    void dsrLossIsReportedOnlyAfterTheCheckPassed();
    void portWithoutModemLinesReportsNoDsr();
    void vanishedPortIsReportedOnceKeepsItsCharactersAndReopens();
    void openFailureTellsWhy_data();
    void openFailureTellsWhy();
    void permissionDeniedNamesTheDeviceGroup();
    void writeLineGoesOutAndTransmitEmptyFollows();
    void writeThatTimesOutIsDiscardedAndFreesTheTransmitter();
    void burstArrivesCompleteAndInOrderWhileConsumerLags();
    void clearBuffersDropsWhatWaitsForTheRing();
    void catalogListsRegisteredPortsAndFallsBackToSerialPorts();
};

// The rows with one flag tie each flag to its line; the combined rows fix the order of the lines.
void TestSerialLink::lineErrorsBeepOnceAndListEachFlagInOrder_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("framing") << int(FramingError) << QStringList{"Framing error occured.\r\n"};
    QTest::newRow("parity") << int(ParityError) << QStringList{"Paity error occured.\r\n"};
    QTest::newRow("overrun") << int(OverrunError) << QStringList{"Overrun error occured.\r\n"};
    QTest::newRow("break") << int(BreakCondition)
                           << QStringList{"The hardware detected a break condition.\r\n"};
    QTest::newRow("io") << int(IoError) << QStringList{"I/O error occured.\r\n"};
    QTest::newRow("mode") << int(UnsupportedMode)
                          << QStringList{"The requested mode is not supported.\r\n"};
    QTest::newRow("input overflow")
        << int(InputOverflow) << QStringList{"An input buffer overflow has occured.\r\n"};
    QTest::newRow("output full") << int(OutputFull)
                                 << QStringList{"The output buffer is full.\r\n"};
    QTest::newRow("all, in order") << (FramingError | ParityError | OverrunError | BreakCondition |
                                       IoError | UnsupportedMode | InputOverflow | OutputFull)
                                   << QStringList{"Framing error occured.\r\n",
                                                  "Paity error occured.\r\n",
                                                  "Overrun error occured.\r\n",
                                                  "The hardware detected a break condition.\r\n",
                                                  "I/O error occured.\r\n",
                                                  "The requested mode is not supported.\r\n",
                                                  "An input buffer overflow has occured.\r\n",
                                                  "The output buffer is full.\r\n"};
    // The mask keeps no trace of the order in which the flags were joined, so the reporting code
    // alone decides it: framing, break, output full.
    QTest::newRow("output full before break is still shown after it")
        << (OutputFull | BreakCondition | FramingError)
        << QStringList{"Framing error occured.\r\n", "The hardware detected a break condition.\r\n",
                       "The output buffer is full.\r\n"};
}

// The whole mask is raised in a single call, which is why one beep is expected even for eight
// flags. Characters are fed before it to give the report something it could wrongly overtake.
void TestSerialLink::lineErrorsBeepOnceAndListEachFlagInOrder()
{
    QFETCH(int, flags);
    QFETCH(QStringList, lines);
    LinkFixture f;
    QVERIFY(f.open());

    f.device->feed("*CH=1B\r\n");
    f.device->raiseLineError(flags);
    f.settle();

    QCOMPARE(f.rig.alerts.beeps, 1);
    QCOMPARE(f.messages(), lines);
    // The report follows the characters received before it.
    QCOMPARE(f.rig.monitor.log.first(), QStringLiteral("rx:*CH=1B\r\n"));
}

void TestSerialLink::driverCountsBecomeLineErrors_data()
{
    QTest::addColumn<InterruptCounts>("after");
    QTest::addColumn<int>("flags");

    // Counted since {3, 3, 3, 3, 3}.
    QTest::newRow("unchanged") << InterruptCounts{3, 3, 3, 3, 3} << 0;
    QTest::newRow("frame") << InterruptCounts{4, 3, 3, 3, 3} << int(FramingError);
    // Parity rises by two here and break by six below, yet each gives its flag just once: the
    // result tells that a counter moved, not how far.
    QTest::newRow("parity") << InterruptCounts{3, 5, 3, 3, 3} << int(ParityError);
    QTest::newRow("overrun") << InterruptCounts{3, 3, 4, 3, 3} << int(OverrunError);
    QTest::newRow("break") << InterruptCounts{3, 3, 3, 9, 3} << int(BreakCondition);
    QTest::newRow("buffer overrun") << InterruptCounts{3, 3, 3, 3, 4} << int(InputOverflow);
    QTest::newRow("several") << InterruptCounts{4, 3, 3, 4, 4}
                             << (FramingError | BreakCondition | InputOverflow);
    // The new count is the lowest int, far below the old 3. Only a test for a difference sees it;
    // a test for a greater count would miss it. It is written as a subtraction because 2147483648
    // does not fit an int.
    QTest::newRow("counter wrapped")
        << InterruptCounts{-2147483647 - 1, 3, 3, 3, 3} << int(FramingError);
}

void TestSerialLink::driverCountsBecomeLineErrors()
{
    QFETCH(InterruptCounts, after);
    QFETCH(int, flags);
    QCOMPARE(lineErrorsBetween(InterruptCounts{3, 3, 3, 3, 3}, after), flags);
}

void TestSerialLink::dsrLossIsReportedOnlyAfterTheCheckPassed_data()
{
    QTest::addColumn<bool>("checkPassed");
    QTest::addColumn<bool>("reopened");
    QTest::addColumn<bool>("reported");

    QTest::newRow("open OK") << true << false << true;
    QTest::newRow("check not passed") << false << false << false;
    // The passed check belongs to the earlier opening, so it must not carry over to the new one.
    QTest::newRow("reopened since the check") << true << true << false;
}

// The signal and the report are separate: dsrChanged comes for both edges in every row, while the
// message and the beep depend on the row. The return of the line adds no message.
void TestSerialLink::dsrLossIsReportedOnlyAfterTheCheckPassed()
{
    QFETCH(bool, checkPassed);
    QFETCH(bool, reopened);
    QFETCH(bool, reported);
    LinkFixture f;
    QVERIFY(f.open());
    QCOMPARE(f.link.dsr(), std::optional<bool>(true));
    f.link.setReportDsrLoss(checkPassed);
    // Opening again also puts a new device into f.device, and the edges below are made on that
    // one.
    if (reopened)
        QVERIFY(f.open());
    // Watches only from here on, so nothing signalled while opening can count among the two
    // changes expected.
    QSignalSpy dsr(&f.link, &SerialLink::dsrChanged);

    f.device->setDsrLine(false);
    // Each edge is settled on its own, so the link has dealt with the loss before the line comes
    // back.
    f.settle();
    f.device->setDsrLine(true);
    f.settle();

    QCOMPARE(dsr.count(), 2);
    QCOMPARE(dsr.at(0).at(0).toBool(), false);
    QCOMPARE(dsr.at(1).at(0).toBool(), true);
    QCOMPARE(f.link.dsr(), std::optional<bool>(true));
    const QStringList expected =
        reported ? QStringList{"DSR signal error. Check the signal line.\r\n"} : QStringList{};
    QCOMPARE(f.messages(), expected);
    QCOMPARE(f.rig.alerts.beeps, reported ? 1 : 0);
}

void TestSerialLink::portWithoutModemLinesReportsNoDsr()
{
    LinkFixture f;
    f.setup.modemLines = false;
    QVERIFY(f.open());

    // A missing line reads as nullopt, which callers must keep apart from false, a line that is
    // there but off.
    QCOMPARE(f.link.dsr(), std::nullopt);
    QCOMPARE(f.link.cts(), std::nullopt);
    QCOMPARE(noModemLinesNote(f.link.portName()),
             QStringLiteral(">FAKE1 reports no modem lines (DSR, CTS): the DSR check is "
                            "skipped.\r\n"));
    f.link.close();
    QCOMPARE(f.link.dsr(), std::nullopt);
}

void TestSerialLink::vanishedPortIsReportedOnceKeepsItsCharactersAndReopens()
{
    LinkFixture f;
    QVERIFY(f.open());
    QSignalSpy lost(&f.link, &SerialLink::lost);
    QSignalSpy openChanged(&f.link, &SerialLink::openChanged);
    // More than the ring holds, so part of it still waits in the device.
    const QByteArray burst = testing::burstPattern(3000);

    f.device->feed(burst);
    // Waits for a full ring before the device goes, so the rest of the burst has to be rescued
    // from a port that is already gone.
    QTRY_COMPARE(f.ring().count(), engine::RxRing::kCells);
    f.device->vanish(QStringLiteral("Device disappeared from the system"), 2);
    f.settle();

    QCOMPARE(f.messages(),
             QStringList{">Port FAKE1 is gone (Device disappeared from the system). "
                         "It was closed; open it again when the device is back.\r\n"});
    QCOMPARE(lost.count(), 1);
    QCOMPARE(openChanged.count(), 1);
    QCOMPARE(openChanged.at(0).at(0).toBool(), false);
    QVERIFY(!f.link.isOpen());
    // A closed link refuses the line at once instead of keeping it for the next opening.
    QVERIFY(!f.link.writeLine("@CH\r\n"));

    // Reading goes on after the port was closed: as cells become free the rescued rest follows, in
    // order and with nothing counted as lost.
    QCOMPARE(testing::consumeSlowly(f.rig, burst.size()), burst);
    QCOMPARE(f.ring().takeLost(), 0u);

    QVERIFY(f.open());
    // The vanished device is not used again; the catalog was asked for a second one.
    QCOMPARE(f.made, 2);
    QVERIFY(f.link.writeLine("@CH\r\n"));
    QTRY_COMPARE(f.device->written(), QByteArray("@CH\r\n"));
    QCOMPARE(lost.count(), 1);
}

// The kind of failure picks the advice, and the system's own reason is placed before it.
void TestSerialLink::openFailureTellsWhy_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");

    QTest::newRow("not found")
        << int(OpenFailure::NotFound) << "No such file or directory"
        << ">Cannot open FAKE1: No such file or directory. Check that the adapter is plugged in, "
           "then pick the port again in COM Setting.\r\n";
    QTest::newRow("busy") << int(OpenFailure::Busy) << "Device or resource busy"
                          << ">Cannot open FAKE1: Device or resource busy. Another program has "
                             "the port open: close it and try again.\r\n";
    // FAKE1 is no device file, so there is no group to name and the advice turns to the
    // administrator.
    QTest::newRow("permission, no device file")
        << int(OpenFailure::PermissionDenied) << "Permission denied"
        << ">Cannot open FAKE1: Permission denied. Ask the administrator for read and write "
           "access to the device.\r\n";
    // This reason brings its own full stop, and the message must not end with two.
    QTest::newRow("other") << int(OpenFailure::Other) << "Invalid argument."
                           << ">Cannot open FAKE1: Invalid argument.\r\n";
    QTest::newRow("no reason") << int(OpenFailure::Other) << ""
                               << ">Cannot open FAKE1: the system gave no reason.\r\n";
}

void TestSerialLink::openFailureTellsWhy()
{
    QFETCH(int, failure);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    LinkFixture f;
    f.setup.openResult = {static_cast<OpenFailure>(failure), reason};
    QSignalSpy openChanged(&f.link, &SerialLink::openChanged);

    // Goes past the fixture's open(), which would reduce the result to yes or no.
    const PortOpenResult result = f.link.open({kFakeName});
    // Draining is enough, and settle() would not do: portThread is set only by the fixture's
    // open().
    f.rig.engine.inbox().drain();

    QCOMPARE(int(result.failure), failure);
    QCOMPARE(result.reason, reason);
    QVERIFY(!f.link.isOpen());
    QVERIFY(!f.link.writeLine("@CH\r\n"));
    // The port was never open, so a failed attempt is no change of state.
    QCOMPARE(openChanged.count(), 0);
    QCOMPARE(f.messages(), QStringList{message});
}

// The group is looked up from a path, so a temporary file supplies one that exists, while a fake
// registered under the same path does the refusing.
void TestSerialLink::permissionDeniedNamesTheDeviceGroup()
{
    QTemporaryFile deviceFile;
    QVERIFY(deviceFile.open());
    const QString path = deviceFile.fileName();
    struct stat info
    {
    };
    QCOMPARE(::stat(path.toLocal8Bit().constData(), &info), 0);
    // The advice names a group the user can join; run as root, give the file
    // one that is not root's.
    if (info.st_gid == 0) {
        const group *other = ::getgrnam("dialout");
        if (!other)
            other = ::getgrnam("daemon");
        // An owner of -1 tells chown to leave the owner as it is, so only the group changes.
        if (!other ||
            ::chown(path.toLocal8Bit().constData(), static_cast<uid_t>(-1), other->gr_gid) != 0)
            QSKIP("no group other than root to give the file");
    }
    // The expected message takes its group from this same lookup, so the checks below first make
    // sure that it gave a name a user can act on.
    const QString group = deviceGroup(path);
    QVERIFY(!group.isEmpty());
    QVERIFY(group != QLatin1String("root"));

    LinkFixture f;
    f.link.catalog().registerPort(path, QStringLiteral("denied"), [] {
        return std::make_unique<FakePortDevice>(FakePortDevice::Setup{
            {OpenFailure::PermissionDenied, QStringLiteral("Permission denied")}, true, true});
    });
    const PortOpenResult result = f.link.open({path});
    f.rig.engine.inbox().drain();

    QCOMPARE(result.failure, OpenFailure::PermissionDenied);
    QCOMPARE(f.messages(),
             QStringList{QStringLiteral(">Cannot open %1: Permission denied. The device belongs to "
                                        "group '%2': add your user to it (sudo usermod -aG %2 "
                                        "$USER) and log in again.\r\n")
                             .arg(path, group)});
}

// Accepting a line and sending it are two steps: writeLine() returns true while the output is
// still held, and TxDone follows only once the data is out.
void TestSerialLink::writeLineGoesOutAndTransmitEmptyFollows()
{
    LinkFixture f;
    QVERIFY(!f.link.writeLine("@CH\r\n"));
    QVERIFY(f.open());
    std::atomic<bool> &txDone = f.rig.engine.state().TxDone;

    f.device->holdOutput(true);
    // Cleared by the test, so that a true seen later must come from this write.
    txDone = false;
    QVERIFY(f.link.writeLine("@CH\r\n"));
    f.settle();
    QCOMPARE(f.device->heldOutput(), QByteArray("@CH\r\n"));
    QVERIFY(!txDone);

    f.device->holdOutput(false);
    QTRY_VERIFY(txDone);
    QCOMPARE(f.device->written(), QByteArray("@CH\r\n"));

    // Both changes are made before settling: each has to reach the device in order, not just the
    // final state.
    f.link.setDtr(false);
    f.link.setDtr(true);
    f.settle();
    QCOMPARE(f.device->dtrChanges(), (QList<bool>{false, true}));
    QVERIFY(f.messages().isEmpty());
}

// The held output never moves, so only the timeout can end the write. TxDone must rise all the
// same, or a sender waiting for it would be stuck.
void TestSerialLink::writeThatTimesOutIsDiscardedAndFreesTheTransmitter()
{
    LinkFixture f;
    // A short limit keeps the test quick, and the message must quote this same number.
    QVERIFY(f.open(30));
    std::atomic<bool> &txDone = f.rig.engine.state().TxDone;
    f.device->holdOutput(true);
    txDone = false;

    QVERIFY(f.link.writeLine("@CH\r\n"));
    QTRY_VERIFY(txDone);
    f.rig.engine.inbox().drain();

    // The line is taken back from the device, so it cannot go out late once the output moves
    // again.
    QCOMPARE(f.device->heldOutput(), QByteArray());
    QCOMPARE(f.messages(), QStringList{">Write timed out: the port took no data for 30 ms (is CTS "
                                       "off?). The unsent rest was discarded.\r\n"});
}

void TestSerialLink::burstArrivesCompleteAndInOrderWhileConsumerLags()
{
    LinkFixture f;
    QVERIFY(f.open());
    // 65536 characters, so the ring has to be refilled many times over while the reader lags.
    const QByteArray burst = testing::burstPattern(64 * 1024);

    f.device->feed(burst);
    // Nobody reads: the ring fills and the rest waits in the device.
    QTRY_COMPARE(f.ring().count(), engine::RxRing::kCells);
    // Gives the port's thread another turn with the ring full, when reading on would lose
    // characters.
    f.settle();
    QCOMPARE(f.device->bytesAvailable(), burst.size() - engine::RxRing::kCells);
    QVERIFY(!f.ring().hasLost());

    QCOMPARE(testing::consumeSlowly(f.rig, burst.size()), burst);
    QCOMPARE(f.ring().takeLost(), 0u);
    // The monitor's echo is a second path for the same characters and has to be complete too.
    QCOMPARE(testing::echoedReceived(f.rig.monitor), burst);
}

void TestSerialLink::clearBuffersDropsWhatWaitsForTheRing()
{
    LinkFixture f;
    QVERIFY(f.open());
    f.device->feed(testing::burstPattern(3000));
    QTRY_COMPARE(f.ring().count(), engine::RxRing::kCells);

    // Two stores have to be emptied, the device and the ring. Emptying the ring alone would free
    // cells for the waiting characters to fill.
    f.link.clearBuffers();
    f.rig.engine.ClearRingBuf();
    f.settle();

    QCOMPARE(f.device->bytesAvailable(), 0);
    QVERIFY(f.ring().isEmpty());
    f.device->feed("*CH=1B\r\n");
    // Eight is the length of the new line with its CR and LF, so nothing of the burst came with it
    // and reception still works.
    QTRY_COMPARE(f.ring().count(), 8);
}

void TestSerialLink::catalogListsRegisteredPortsAndFallsBackToSerialPorts()
{
    PortCatalog catalog;
    int firstMade = 0;
    int secondMade = 0;
    catalog.registerPort(QStringLiteral("VM1"), QStringLiteral("first"), [&firstMade] {
        ++firstMade;
        return std::make_unique<FakePortDevice>(FakePortDevice::Setup{});
    });
    // The same name again replaces the first entry, description and factory alike, so one
    // registered port remains.
    catalog.registerPort(QStringLiteral("VM1"), QStringLiteral("virtual module"), [&secondMade] {
        ++secondMade;
        return std::make_unique<FakePortDevice>(FakePortDevice::Setup{});
    });

    const QList<PortInfo> ports = catalog.ports();
    // The machine's real ports may be listed too, so the checks look at the first entry and count
    // only the registered ones.
    QVERIFY(!ports.isEmpty());
    QCOMPARE(ports.first().name, QStringLiteral("VM1"));
    QCOMPARE(ports.first().description, QStringLiteral("virtual module"));
    QVERIFY(ports.first().registered);
    QCOMPARE(std::count_if(ports.cbegin(), ports.cend(),
                           [](const PortInfo &port) { return port.registered; }),
             1);

    QVERIFY(qobject_cast<FakePortDevice *>(catalog.create(QStringLiteral("VM1")).get()));
    QCOMPARE(firstMade, 0);
    QCOMPARE(secondMade, 1);
    // A name nobody registered is taken for a serial port. It is only created, not opened, so the
    // path need not exist.
    const std::unique_ptr<PortDevice> real = catalog.create(QStringLiteral("/dev/ttyUSB7"));
    QVERIFY(qobject_cast<SerialPortDevice *>(real.get()));
    // Qt cannot move an object with a parent to another thread, and the device has to work in the
    // port's thread.
    QVERIFY(!real->parent());

    catalog.unregisterPort(QStringLiteral("VM1"));
    // With its entry gone, the same name now falls through to a serial port.
    QVERIFY(qobject_cast<SerialPortDevice *>(catalog.create(QStringLiteral("VM1")).get()));
}

QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_seriallink.moc"
