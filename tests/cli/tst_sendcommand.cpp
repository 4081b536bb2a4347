// zmt-cli send as a user runs it: against the built-in virtual module,
// against zmt-sim on a pseudo-terminal, and against ports that fail.
#include "CliRun.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using zmt::testing::zmtCli;
using Run = zmt::testing::CliRun;

// Processor time, user and system, of the children waited for so far.
qint64 childrenCpuMs()
{
    rusage usage{};
    // RUSAGE_CHILDREN covers only children that have ended and been waited for. A process still
    // running adds nothing, so a difference of two calls is the cost of the runs that finished in
    // between.
    getrusage(RUSAGE_CHILDREN, &usage);
    // The cast widens the seconds before they are multiplied: 1 s and 250000 us give 1250 ms.
    // Microseconds below a full millisecond are cut off.
    const auto ms = [](const timeval &t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

class TestSendCommand : public QObject
{
    Q_OBJECT

private slots:
    void sendsToTheBuiltInModule_data();
    void sendsToTheBuiltInModule();
    void moduleErrorIsExitThree_data();
    void moduleErrorIsExitThree();
    void sendsOverZmtSim();
    void unopenablePortIsExitOne();
    void commandTheEncodingCannotHoldIsExitFour();
    void silentModuleIsExitTwoAndWaitsIdle();
    void refusesABadPortChoice_data();
    void refusesABadPortChoice();
};

// Both ways of choosing the built-in module must give the same output, so the expected text is in
// the test and not in the rows.
void TestSendCommand::sendsToTheBuiltInModule_data()
{
    QTest::addColumn<QStringList>("port");
    QTest::newRow("--sim") << QStringList{"--sim"};
    // The window's name for it.
    QTest::newRow("--port VIRTUAL") << QStringList{"--port", "VIRTUAL"};
}

void TestSendCommand::sendsToTheBuiltInModule()
{
    QFETCH(QStringList, port);
    const Run run = zmtCli(QStringList{"send"} + port + QStringList{"@CH05", "@GI"});
    QCOMPARE(run.exitCode, 0);
    // The first two lines answer the start-up exchange, which runs before any command given here.
    // The answers to @CH05 and @GI follow in the order sent.
    QCOMPARE(run.out, QByteArray("*CH=1B\n*MO=03\n*CH=05\n*GI=00\n"));
}

// The column "out" holds the answers after the start-up lines, and "refused" the commands listed
// in the error message, each with the module's answer.
void TestSendCommand::moduleErrorIsExitThree_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("refused");
    QTest::newRow("the last command")
        << QStringList{"@CH05", "@XX"} << QByteArray("*CH=05\n*ER=01\n")
        << QByteArray("@XX (*ER=01)\n");
    // A script reads every answer; the commands after an error still go.
    QTest::newRow("the first of three")
        << QStringList{"@CH80", "@CH05", "@GI"} << QByteArray("*ER=02\n*CH=05\n*GI=00\n")
        << QByteArray("@CH80 (*ER=02)\n");
    // Refused commands are listed in sending order with a comma between them, and the accepted
    // @CH05 is left out. The newline at the end of the expected text makes sure nothing follows
    // the list.
    QTest::newRow("two of them") << QStringList{"@XX", "@CH05", "@CHZZ"}
                                 << QByteArray("*ER=01\n*CH=05\n*ER=02\n")
                                 << QByteArray("@XX (*ER=01), @CHZZ (*ER=02)\n");
}

void TestSendCommand::moduleErrorIsExitThree()
{
    QFETCH(QStringList, commands);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, refused);
    const Run run = zmtCli(QStringList{"send", "--sim"} + commands);
    QCOMPARE(run.exitCode, 3);
    const QByteArray startUp = "*CH=1B\n*MO=03\n";
    // Error answers are printed on standard output in their place among the others; standard error
    // only sums them up.
    QCOMPARE(run.out, startUp + out);
    const QByteArray message = "zmt-cli send: the module refused " + refused;
    QVERIFY2(run.err.contains(message), run.err.constData());
}

// The folder is declared before the process, so it is destroyed after it and the link's place
// exists as long as the simulator runs. If a check fails early, QProcess's destructor ends the
// simulator.
void TestSendCommand::sendsOverZmtSim()
{
    QTemporaryDir dir;
    const QString link = dir.filePath("zmt");
    QProcess sim;
    sim.start(QStringLiteral(ZMT_SIM), {"--pty", link, "--latency", "2", "--line-rate"});
    // The simulator's first output is the sign that it is up; sending before that could find no
    // port at the link.
    QVERIFY(sim.waitForReadyRead(5000));
    // @SF02 sets a value and @SF reads it back, so the last answer shows that the module kept it.
    const Run run = zmtCli({"send", "--port", link, "@GI", "@SF02", "@SF"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("*CH=1B\n*MO=03\n*GI=00\n*SF=02\n*SF=02\n"));
    sim.terminate();
    sim.waitForFinished();
}

// Refused before the port opens: not even the start-up exchange goes.
void TestSendCommand::commandTheEncodingCannotHoldIsExitFour()
{
    const Run run = zmtCli({"send", "--sim", "@CH05", QStringLiteral("@DT02☃")});
    // @CH05 could be encoded, but it must not go either: all commands are checked before the first
    // is sent.
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains(QStringLiteral("zmt-cli send: @DT02☃: \"☃\" (U+2603) cannot be "
                                             "sent in Shift_JIS; nothing was sent")
                                  .toUtf8()),
             run.err.constData());
    QVERIFY(run.out.isEmpty());
}

void TestSendCommand::unopenablePortIsExitOne()
{
    const Run run = zmtCli({"send", "--port", "/nonexistent/ttyZMT", "@CH"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.err.contains("COM port can't open.  Please check COM parameter."));
    QVERIFY(run.out.isEmpty());
}

// A pseudo-terminal nobody answers on. The wait for the answer sleeps: it
// costs a small part of the time it lasts, where spinning costs all of it.
void TestSendCommand::silentModuleIsExitTwoAndWaitsIdle()
{
    // O_NOCTTY keeps the new terminal from becoming the test's controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // Both calls have to succeed before the other side can be opened by its name.
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString slave = QString::fromLatin1(ptsname(master));
    // Taken before the run, so that children of earlier tests drop out of the difference.
    const qint64 cpuBefore = childrenCpuMs();
    QElapsedTimer wall;
    wall.start();
    const Run run = zmtCli({"send", "--port", slave, "--timeout", "1000", "@CH"});
    const qint64 wallMs = wall.elapsed();
    // Counts the run only because its process has already been waited for. The master side is
    // closed after the run, since closing it earlier would hang up the port, and before the
    // checks, since a failing one returns at once.
    const qint64 cpuMs = childrenCpuMs() - cpuBefore;
    ::close(master);
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.err.contains("no answer to the start-up exchange within 1000 ms"));
    // At most a quarter of the elapsed time: a wait of 1000 ms may cost just under 250 ms of
    // processor time. The wide margin leaves room for starting the program.
    QVERIFY2(cpuMs * 4 < wallMs,
             qPrintable(QStringLiteral("%1 ms of processor time in %2 ms").arg(cpuMs).arg(wallMs)));
}

// Naming no port and naming two get the same message; an empty name gets its own, in both
// spellings of the option.
void TestSendCommand::refusesABadPortChoice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    const QByteArray eitherOne = "give either --port DEVICE or --sim";
    const QByteArray noName = "--port needs a device name";
    QTest::newRow("neither") << QStringList{"send", "@CH"} << eitherOne;
    QTest::newRow("both") << QStringList{"send", "--sim", "--port", "/dev/null", "@CH"}
                          << eitherOne;
    // An unset variable in a script: "--port $PORT".
    QTest::newRow("empty name") << QStringList{"send", "--port", "", "@CH"} << noName;
    QTest::newRow("empty name after =") << QStringList{"send", "--port=", "@CH"} << noName;
}

void TestSendCommand::refusesABadPortChoice()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Run run = zmtCli(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), run.err.constData());
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(TestSendCommand)
#include "tst_sendcommand.moc"
