// zmt-cli send as a user runs it: against the built-in virtual module,
// against zmt-sim on a pseudo-terminal, and against ports that fail.
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run zmtCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZMT_CLI), arguments);
    Run run;
    if (!process.waitForFinished(20000))
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

class TestSendCommand : public QObject
{
    Q_OBJECT

private slots:
    void sendsToTheBuiltInModule();
    void sendsOverZmtSim();
    void unopenablePortIsExitOne();
    void silentModuleIsExitTwo();
    void needsExactlyOnePort();
};

void TestSendCommand::sendsToTheBuiltInModule()
{
    const Run run = zmtCli({"send", "--sim", "@CH05", "@XX"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("*CH=1B\n*MO=03\n*CH=05\n*ER=01\n"));
}

void TestSendCommand::sendsOverZmtSim()
{
    QTemporaryDir dir;
    const QString link = dir.filePath("zmt");
    QProcess sim;
    sim.start(QStringLiteral(ZMT_SIM), {"--pty", link, "--latency", "2", "--line-rate"});
    QVERIFY(sim.waitForReadyRead(5000));
    const Run run = zmtCli({"send", "--port", link, "@GI", "@SF02", "@SF"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("*CH=1B\n*MO=03\n*GI=00\n*SF=02\n*SF=02\n"));
    sim.terminate();
    sim.waitForFinished();
}

void TestSendCommand::unopenablePortIsExitOne()
{
    const Run run = zmtCli({"send", "--port", "/nonexistent/ttyZMT", "@CH"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains("COM port can't open.  Please check COM parameter."));
    QVERIFY(run.out.isEmpty());
}

// A pseudo-terminal nobody answers on.
void TestSendCommand::silentModuleIsExitTwo()
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString slave = QString::fromLatin1(ptsname(master));
    const Run run = zmtCli({"send", "--port", slave, "--timeout", "300", "@CH"});
    ::close(master);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains("no answer to the start-up exchange within 300 ms"));
}

void TestSendCommand::needsExactlyOnePort()
{
    QCOMPARE(zmtCli({"send", "@CH"}).exitCode, 1);
    QCOMPARE(zmtCli({"send", "--sim", "--port", "/dev/null", "@CH"}).exitCode, 1);
}

QTEST_GUILESS_MAIN(TestSendCommand)
#include "tst_sendcommand.moc"
