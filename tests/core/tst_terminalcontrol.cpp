// Who carries the DTR control, how the opening and the closing commands are
// paced, and what a failed adapter connection does to the port: the terminal
// without its window, on a scripted port, with a LAN variant among the
// models.
#include "EngineFakes.h"
#include "FakePortDevice.h"
#include "PortOpening.h"
#include "core/Terminal.h"
#include "transport/SerialLink.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace zmt;

namespace {

// Position in the model list once it has been filled for Europe: the model of the built-in table
// comes first, the row handed to the constructor after it. The indexes hold only while that table
// has one model for Europe.
constexpr int kNormalModel = 0;
constexpr int kLanModel = 1;

// The region text has to match the one passed to FillModelList, or the row is not listed and index
// 1 selects nothing.
const std::array<core::TVariantModel, 1> kLanRows = {{
    {"Europe",
     {"ZMT-434V-LAN   434VHz", 0, 116, core::TModelType::TxRx, core::ChannelPlan434, 90, 4800}},
}};

// Stands in for the LAN adapter's control link and writes each request into one list, so a test
// checks the order of the calls as well as their number.
struct RecordingControl final : core::ControlConnection
{
    QStringList calls;
    // A test clears this directly to play a connection that broke by itself; only disconnectLink
    // also leaves an entry in the calls.
    bool connected = true;
    // How many more times the exchange of a packet is still under way when asked.
    mutable int busyPolls = 0;

    void setDtr(bool on) override
    {
        calls.append(on ? QStringLiteral("on") : QStringLiteral("off"));
    }
    bool isConnected() const override { return connected; }
    // Counts down by being asked: with busyPolls at 3 it answers true three times, then false. The
    // left operand stops the decrement at zero, so the count never goes negative. The method is
    // const, hence the mutable counter.
    bool isBusy() const override { return busyPolls > 0 && busyPolls--; }
    void disconnectLink() override
    {
        calls.append(QStringLiteral("disconnect"));
        connected = false;
    }
};

// A terminal on the scripted port FAKE with the model of `selectorIndex`.
struct ControlRig
{
    testing::RecordingMonitor monitor;
    testing::RecordingAlerts alerts;
    testing::FakeClock clock{testing::FakeClock::Mode::Immediate};
    // Outlives the terminal, which drops it as it goes.
    RecordingControl control;
    // Held by pointer so that a test can destroy the terminal and still read what the control
    // recorded. As it is declared after the recorders, the clock and the control, it is also
    // destroyed before them.
    std::unique_ptr<core::Terminal> terminal = std::make_unique<core::Terminal>(kLanRows);
    // Not owned, and null until the port's factory has run. It may be used only while the port
    // holds the device.
    FakePortDevice *device = nullptr;
    // Shared with the device, so what was written and how DTR changed can still be read after the
    // port has closed and the device is gone.
    std::shared_ptr<const FakePortDevice::Wire> wire;

    explicit ControlRig(int selectorIndex)
    {
        terminal->setClock(&clock);
        terminal->engine().setMonitor(&monitor);
        terminal->engine().setAlerts(&alerts);
        terminal->setControlConnection(&control);
        // The factory notes the device and its wire before it gives the ownership away; afterwards
        // the rig has no other way to reach them. It captures the rig's address, so the rig must
        // stay where it was built.
        terminal->link().catalog().registerPort(QStringLiteral("FAKE"), {}, [this] {
            auto made = std::make_unique<FakePortDevice>(FakePortDevice::Setup{});
            device = made.get();
            wire = made->wire();
            return made;
        });
        terminal->plan().FillModelList(QStringLiteral("Europe"));
        terminal->plan().SelectModel(selectorIndex);
    }
    ~ControlRig()
    {
        // Closes the port while the recorders, which the engine reports to, still exist. The
        // pointer is null when a test has already destroyed the terminal.
        if (terminal)
            terminal->closePort();
    }

    std::optional<core::Terminal::OpenResult> open()
    {
        // An empty optional equals none of the results, so a comparison with Opened or CannotOpen
        // fails if no result came.
        return testing::openPortAndWait(*terminal, QStringLiteral("FAKE"));
    }
    // The start-up exchange, then the module's answer that it is in a data mode.
    bool enterDataMode()
    {
        // Needs an opened port, as the wire is null before. Each answer is fed only once its
        // command is on the wire, so it cannot arrive ahead of the question. This first check
        // compares everything written, the later ones only the end.
        if (!QTest::qWaitFor([this] { return wire->written() == "@CH\r\n"; }))
            return false;
        device->feed("*CH=1B\r\n");
        if (!QTest::qWaitFor([this] { return wire->written().endsWith("@MO\r\n"); }))
            return false;
        device->feed("*MO=03\r\n");
        // The console command waits for the terminal to report that it is ready, which follows the
        // answer to @MO, the last of the start-up exchange.
        if (!QTest::qWaitFor([this] { return terminal->state().ReadyToSend; }))
            return false;
        terminal->features().sendConsoleCommand("@MDTX");
        if (!QTest::qWaitFor([this] { return wire->written().endsWith("@MDTX\r\n"); }))
            return false;
        device->feed("*MD=TX\r\n");
        // The mode changes on the module's answer *MD=TX, not on sending @MDTX, so the state is
        // awaited here too.
        return QTest::qWaitFor(
            [this] { return terminal->state().commMode == engine::CommMode::Data1; });
    }
};

} // namespace

class TestTerminalControl : public QObject
{
    Q_OBJECT

private slots:
    void dtrControlFollowsTheModel_data();
    void dtrControlFollowsTheModel();
    void lanOpeningAwaitsTheLineRelease_data();
    void lanOpeningAwaitsTheLineRelease();
    void closedWhileOpening_data();
    void closedWhileOpening();
    void lostConnection_data();
    void lostConnection();
    void goingTerminalDropsTheLanConnection_data();
    void goingTerminalDropsTheLanConnection();
    void closingCommandsArePaced();
    void addressAskedWhileTheLanConnectionIsDown_data();
    void addressAskedWhileTheLanConnectionIsDown();
};

void TestTerminalControl::dtrControlFollowsTheModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("controlCalls");
    QTest::addColumn<QList<bool>>("lineDtr");

    // One column is empty in each row: a model drives DTR either on the port's own line or through
    // the control connection, never on both. For the serial model false, true, false stand for
    // opening, data mode and closing.
    QTest::newRow("serial model") << kNormalModel << QStringList()
                                  << QList<bool>{false, true, false};
    QTest::newRow("LAN model") << kLanModel << QStringList{"off", "on", "off", "disconnect"}
                               << QList<bool>();
}

// Opening and closing release the line and the data mode asserts it, on the
// link the model uses; the LAN link goes after the port has closed.
void TestTerminalControl::dtrControlFollowsTheModel()
{
    QFETCH(int, model);
    QFETCH(QStringList, controlCalls);
    QFETCH(QList<bool>, lineDtr);

    ControlRig rig(model);
    QCOMPARE(rig.open(), core::Terminal::OpenResult::Opened);
    QVERIFY(rig.enterDataMode());
    // Closed here and not left to the rig's destructor, because the last release and the
    // disconnect have to be recorded before the comparisons.
    rig.terminal->closePort();
    QCOMPARE(rig.control.calls, controlCalls);
    QCOMPARE(rig.wire->dtrChanges(), lineDtr);
}

void TestTerminalControl::lanOpeningAwaitsTheLineRelease_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("busyPolls");
    QTest::addColumn<QList<int>>("waits");

    // The five busy polls must make no difference here: a serial model does not wait for the
    // control connection, so only the pause of 500 ms is recorded.
    QTest::newRow("serial model") << kNormalModel << 5 << QList<int>{500};
    QTest::newRow("answered at once") << kLanModel << 0 << QList<int>{500};
    // Each busy answer costs one wait of 10 ms, so three of them give three waits after the pause.
    QTest::newRow("answered after 30 ms") << kLanModel << 3 << QList<int>{500, 10, 10, 10};
    // The waiting is bounded: 150 polls of 10 ms, 1500 ms in all, and then the port opens all the
    // same. The 1000 busy polls are far more than that limit uses up.
    QTest::newRow("never answered") << kLanModel << 1000 << QList<int>{500} + QList<int>(150, 10);
}

// The opening's own pause, then the polls while the release is answered;
// the start-up exchange is queued only after them.
void TestTerminalControl::lanOpeningAwaitsTheLineRelease()
{
    QFETCH(int, model);
    QFETCH(int, busyPolls);
    QFETCH(QList<int>, waits);

    ControlRig rig(model);
    rig.control.busyPolls = busyPolls;
    QList<int> queuedDuringWaits;
    // Runs inside each wait of the clock and notes how many commands are queued at that moment.
    rig.clock.during = [&rig, &queuedDuringWaits] {
        queuedDuringWaits.append(rig.terminal->engine().queue().count());
    };
    QCOMPARE(rig.open(), core::Terminal::OpenResult::Opened);
    QCOMPARE(rig.clock.waits, waits);
    // Checks two things at once: the hook ran once for each wait, and the queue was empty each
    // time.
    QCOMPARE(queuedDuringWaits, QList<int>(waits.size(), 0));
    QTRY_COMPARE(rig.wire->written(), QByteArray("@CH\r\n"));
}

void TestTerminalControl::closedWhileOpening_data()
{
    QTest::addColumn<int>("model");
    // The number of the wait, counted from 1, in which the port is closed. For the LAN model the
    // waits are 500, 10, 10, so the third is the second poll.
    QTest::addColumn<int>("closingWait");
    QTest::newRow("in the opening's pause") << kNormalModel << 1;
    QTest::newRow("while the release is awaited") << kLanModel << 3;
}

// The user closes the port from inside one of the opening's waits.
void TestTerminalControl::closedWhileOpening()
{
    QFETCH(int, model);
    QFETCH(int, closingWait);

    ControlRig rig(model);
    // Enough busy polls for the opening to be still waiting when the third wait comes; the serial
    // model ignores them.
    rig.control.busyPolls = 5;
    QSignalSpy opened(rig.terminal.get(), &core::Terminal::portOpened);
    rig.clock.during = [&rig, closingWait] {
        // The clock has already listed the current wait when the hook runs, so the size is that
        // wait's number. Testing for equality closes the port in one wait only.
        if (rig.clock.waits.size() == closingWait)
            rig.terminal->closePort();
    };
    // The opening has to notice after its wait that the port has gone. If it carried on, it would
    // announce an open port and queue the start-up exchange, which the checks below rule out.
    QCOMPARE(rig.open(), core::Terminal::OpenResult::CannotOpen);
    QVERIFY(!rig.terminal->isPortOpen());
    QVERIFY(!rig.terminal->PortOpenOk());
    QCOMPARE(opened.size(), 0);
    QCOMPARE(rig.terminal->engine().queue().count(), 0);
    QVERIFY(rig.monitor.log.isEmpty());
}

void TestTerminalControl::lostConnection_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("when");
    QTest::addColumn<bool>("openAfter");
    // How many times portClosed is emitted: once for a port that was open or opening, not at all
    // for one that was closed already.
    QTest::addColumn<int>("closings");

    QTest::newRow("LAN port open") << kLanModel << "open" << false << 1;
    QTest::newRow("LAN port opening") << kLanModel << "opening" << false << 1;
    QTest::newRow("LAN port closed") << kLanModel << "closed" << false << 0;
    // A serial port does not depend on the adapter, so it stays open; the failure is still logged,
    // as in the other rows.
    QTest::newRow("serial port open") << kNormalModel << "open" << true << 0;
}

void TestTerminalControl::lostConnection()
{
    QFETCH(int, model);
    QFETCH(QString, when);
    QFETCH(bool, openAfter);
    QFETCH(int, closings);

    ControlRig rig(model);
    QSignalSpy closed(rig.terminal.get(), &core::Terminal::portClosed);
    // The connection is marked as down before the terminal hears of it, so the terminal finds it
    // closed when it reacts.
    const auto lose = [&rig] {
        rig.control.connected = false;
        rig.terminal->controlConnectionLost(QStringLiteral("gone"));
    };
    if (when == u"opening") {
        // Inside the opening's wait, as the event loop delivers it.
        rig.clock.during = [&rig, lose] {
            rig.clock.during = {};
            lose();
        };
    }
    // Also holds for the loss during the opening: open() still reports Opened, yet the port is
    // closed by the time of the checks below.
    if (when != u"closed")
        QCOMPARE(rig.open(), core::Terminal::OpenResult::Opened);
    if (when != u"opening")
        lose();

    QCOMPARE(rig.terminal->isPortOpen(), openAfter);
    QCOMPARE(rig.terminal->PortOpenOk(), openAfter);
    QCOMPARE(closed.size(), closings);
    QVERIFY(
        rig.monitor.log.contains(QStringLiteral("msg:>LAN adapter connection failed: gone\r\n")));
    // The closed connection is not asked to disconnect again.
    QVERIFY(!rig.control.calls.contains(QStringLiteral("disconnect")));
}

void TestTerminalControl::goingTerminalDropsTheLanConnection_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("controlCalls");
    QTest::newRow("serial model") << kNormalModel << QStringList();
    // The port was never opened, so there is no DTR release before the disconnect, unlike the list
    // for closing an open port.
    QTest::newRow("LAN model") << kLanModel << QStringList{"disconnect"};
}

void TestTerminalControl::goingTerminalDropsTheLanConnection()
{
    QFETCH(int, model);
    QFETCH(QStringList, controlCalls);

    ControlRig rig(model);
    // The control is a member of the rig and outlives this, so its calls can be compared
    // afterwards.
    rig.terminal.reset();
    QCOMPARE(rig.control.calls, controlCalls);
}

// The channel, 250 ms, the equipment ID, 250 ms, and the port closes; a
// second request meanwhile changes nothing.
void TestTerminalControl::closingCommandsArePaced()
{
    // Outlives the terminal that is switched to it.
    testing::FakeClock clock;
    ControlRig rig(kNormalModel);
    QCOMPARE(rig.open(), core::Terminal::OpenResult::Opened);
    QTRY_COMPARE(rig.wire->written(), QByteArray("@CH\r\n"));
    rig.device->feed("*CH=1B\r\n");
    QTRY_COMPARE(rig.wire->written(), QByteArray("@CH\r\n@MO\r\n"));
    // Gives the terminal the equipment ID 07 and the channel 0A, the values that the closing
    // commands send back as @EI07 and @CH0A.
    rig.device->feed("*MO=03\r\n*EI=07\r\n*CH=0A\r\n");
    // The channel comes last in the fed text, so once it shows, the lines before it have been
    // handled as well.
    QTRY_COMPARE(rig.terminal->state().ActiveChannel, 0x0A);

    // Only now, since the opening needs the immediate clock to get through its pause. This one
    // moves only when the test advances it.
    rig.terminal->setClock(&clock);
    QSignalSpy written(rig.terminal.get(), &core::Terminal::closingCommandsWritten);
    const QByteArray before = rig.wire->written();
    QVERIFY(rig.terminal->writeClosingCommands());
    QTRY_COMPARE(rig.wire->written(), before + "@CH0A\r\n");
    clock.advance(249);
    // The repeated request is accepted but neither writes the channel again nor restarts the
    // pause: one more millisecond completes the 250 and sends the equipment ID.
    QVERIFY(rig.terminal->writeClosingCommands());
    QCOMPARE(rig.wire->written(), before + "@CH0A\r\n");
    clock.advance(1);
    QTRY_COMPARE(rig.wire->written(), before + "@CH0A\r\n@EI07\r\n");
    clock.advance(249);
    // The pause after the last command has run for 249 of its 250 ms, so the port must still be
    // open.
    QVERIFY(rig.terminal->isPortOpen());
    clock.advance(1);
    QVERIFY(!rig.terminal->isPortOpen());
    QCOMPARE(written.size(), 1);
    // Two waits in all, which shows that the repeated request started none of its own.
    QCOMPARE(clock.waits, (QList<int>{250, 250}));
    // With the port closed there is nothing to send, and the call says so by returning false.
    QVERIFY(!rig.terminal->writeClosingCommands());
}

void TestTerminalControl::addressAskedWhileTheLanConnectionIsDown_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("needed");
    QTest::newRow("serial model") << kNormalModel << false << false;
    // The one case in which a connection is needed first: the model uses the adapter and the
    // adapter is not connected.
    QTest::newRow("LAN model, connection down") << kLanModel << false << true;
    QTest::newRow("LAN model, connection up") << kLanModel << true << false;
}

void TestTerminalControl::addressAskedWhileTheLanConnectionIsDown()
{
    QFETCH(int, model);
    QFETCH(bool, connected);
    QFETCH(bool, needed);

    ControlRig rig(model);
    rig.control.connected = connected;
    QCOMPARE(rig.terminal->needsControlConnection(), needed);
}

QTEST_GUILESS_MAIN(TestTerminalControl)
#include "tst_terminalcontrol.moc"
