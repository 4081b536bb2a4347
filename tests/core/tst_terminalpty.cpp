// The terminal without its window, over real pseudo-terminals: the virtual
// module's own program on one, and a burst larger than the receive ring on
// another.
#include "EngineFakes.h"
#include "PortOpening.h"
#include "core/Terminal.h"
#include "sim/PtyServer.h"
#include "sim/VirtualModule.h"
#include "transport/SerialLink.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zmt;

namespace {

// A terminal whose engine reports into recorders; waits take no time.
struct PtyTerminal
{
    // Declared first and so destroyed last, after the recorders its engine reports to; the
    // destructor below therefore closes the port while they still exist.
    core::Terminal terminal;
    testing::RecordingMonitor monitor;
    testing::RecordingAlerts alerts;
    testing::RecordingTopBar topBar;
    testing::FakeClock clock{testing::FakeClock::Mode::Immediate};
    QList<engine::Response> responses;

    PtyTerminal()
    {
        terminal.setClock(&clock);
        terminal.engine().setMonitor(&monitor);
        terminal.engine().setAlerts(&alerts);
        terminal.engine().setTopBar(&topBar);
        // Keeps each response in the order of dispatch, so that a test can look at the last one.
        terminal.engine().dispatch().setTap(
            [this](const engine::Response &r) { responses.append(r); });
    }
    ~PtyTerminal() { terminal.closePort(); }

    std::optional<core::Terminal::OpenResult> open(const QString &path)
    {
        return testing::openPortAndWait(terminal, path);
    }
    QByteArray received() const
    {
        QByteArray all;
        for (const QString &entry : monitor.log) {
            // Joins the received pieces without their "rx:" prefix of three characters. How the
            // reads happened to split the data does not matter to the result.
            if (entry.startsWith(QLatin1String("rx:")))
                all += entry.mid(3).toLatin1();
        }
        return all;
    }
};

} // namespace

class TestTerminalPty : public QObject
{
    Q_OBJECT

private slots:
    void startupExchangeAndCommandOverZmtSim();
    void burstLargerThanTheRingArrivesWhole();
};

void TestTerminalPty::startupExchangeAndCommandOverZmtSim()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("zmt"));
    QProcess sim;
    sim.start(QStringLiteral(ZMT_SIM), {QStringLiteral("--pty"), link});
    // The simulator's first output is taken as the sign that its link exists; opening the path
    // earlier could fail.
    QVERIFY(sim.waitForReadyRead(5000));
    QVERIFY(QFileInfo(link).isSymLink());

    PtyTerminal rig;
    QCOMPARE(rig.open(link), core::Terminal::OpenResult::Opened);
    // A pty reports no DSR: the check is skipped with a note, not failed.
    QVERIFY(rig.monitor.log.first().startsWith(QLatin1String("msg:>")));
    QVERIFY(rig.alerts.warnings.isEmpty());
    QTRY_COMPARE(rig.topBar.modemModes, QList<int>{3});
    QCOMPARE(rig.terminal.state().InitialChannel, 0x1B);

    rig.terminal.features().sendConsoleCommand("@CH05");
    // The first entry is the channel 1B from the start-up exchange and the second is the answer to
    // @CH05, so counting entries tells the new answer from the old.
    QTRY_COMPARE(rig.topBar.channels.size(), 2);
    QCOMPARE(rig.topBar.channels.last(), 5);
    rig.terminal.features().sendConsoleCommand("@CH1B");
    QTRY_COMPARE(rig.topBar.channels.size(), 3);
    // Channels travel as hexadecimal text: 1B is 27.
    QCOMPARE(engine::describe(rig.responses.last()), QStringLiteral("15 CH 27"));
    QCOMPARE(rig.received(), QByteArray("*CH=1B\r\n*MO=03\r\n*CH=05\r\n*CH=1B\r\n"));

    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
}

void TestTerminalPty::burstLargerThanTheRingArrivesWhole()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("burst"));
    sim::VirtualModule module;
    sim::PtyServer server(&module);
    QVERIFY2(server.listen(link), qPrintable(server.errorString()));

    PtyTerminal rig;
    QCOMPARE(rig.open(link), core::Terminal::OpenResult::Opened);
    // The start-up exchange must be over before the received text is noted below, or its answers
    // would mix with the burst.
    QTRY_COMPARE(rig.topBar.modemModes, QList<int>{3});

    QByteArray burst(64 * 1024, '\0');
    // Letters only, so no line end falls inside the burst. Each run of 26 uses every letter once
    // and the next run is shifted by one: position 0 gives A, position 26 gives B. A lost or
    // swapped piece therefore shows in the comparison.
    for (qsizetype i = 0; i < burst.size(); ++i)
        burst[i] = char('A' + (i * 7 + i / 26) % 26);
    const QByteArray before = rig.received();
    module.injectLine(burst);
    // The two extra bytes are the line end that injectLine adds: 65536 + 2 = 65538 bytes after the
    // start-up answers.
    QTRY_VERIFY_WITH_TIMEOUT(rig.received().size() >= before.size() + burst.size() + 2, 20000);
    QCOMPARE(rig.received(), before + burst + "\r\n");
    QVERIFY(rig.monitor.log.filter(QStringLiteral("overflow")).isEmpty());
}

QTEST_GUILESS_MAIN(TestTerminalPty)
#include "tst_terminalpty.moc"
