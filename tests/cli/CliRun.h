#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <csignal>

// zmt-cli run as a user runs it, its exit code and both outputs kept. The
// test target names the executable in ZMT_CLI.
namespace zmt::testing {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A run that does not end within the wait keeps exit code -1.
inline CliRun zmtCli(const QStringList &arguments, int waitMs = 60000)
{
    QProcess process;
    process.start(QStringLiteral(ZMT_CLI), arguments);
    CliRun run;
    if (!process.waitForFinished(waitMs))
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The signals that end a measurement early. `oneByOne`: each after the
// program said it heard the one before, when its handler has surely run and
// a signal the program no longer handles would end it.
struct Interruption
{
    QList<int> signalNumbers;
    bool oneByOne = false;
};

// What zmt-cli says when it heard the signal.
inline constexpr char kStopping[] = "stopping the measurement";

// The shapes of interruption for a table: every kind of signal, one and two.
inline void addInterruptionRows()
{
    QTest::addColumn<Interruption>("interruption");
    QTest::newRow("Ctrl+C") << Interruption{{SIGINT}};
    QTest::newRow("SIGTERM") << Interruption{{SIGTERM}};
    // GNU timeout signals the program and then its process group.
    QTest::newRow("SIGTERM twice at once") << Interruption{{SIGTERM, SIGTERM}};
    QTest::newRow("SIGINT again while finishing") << Interruption{{SIGINT, SIGINT}, true};
    QTest::newRow("SIGINT, then SIGTERM while finishing") << Interruption{{SIGINT, SIGTERM}, true};
}

// Starts zmt-cli, waits until `ready` shows on its standard error and then
// `runMs` more, sends the signals and waits for the end. A run killed by a
// signal keeps exit code -1.
inline CliRun zmtCliInterrupted(const QStringList &arguments, const QByteArray &ready,
                                const Interruption &interruption, int runMs = 0, int waitMs = 30000)
{
    QProcess process;
    process.setReadChannel(QProcess::StandardError);
    process.start(QStringLiteral(ZMT_CLI), arguments);
    CliRun run;
    const QDeadlineTimer deadline(waitMs);
    const auto waitForError = [&](const QByteArray &text) {
        while (!run.err.contains(text) && !deadline.hasExpired() &&
               process.state() == QProcess::Running) {
            process.waitForReadyRead(int(deadline.remainingTime()));
            run.err += process.readAllStandardError();
        }
        return run.err.contains(text);
    };
    if (!process.waitForStarted(waitMs) || !waitForError(ready))
        return run;
    if (runMs > 0 && process.waitForFinished(runMs))
        return run;
    for (qsizetype i = 0; i < interruption.signalNumbers.size(); ++i) {
        if (i > 0 && interruption.oneByOne && !waitForError(kStopping))
            return run;
        ::kill(pid_t(process.processId()), interruption.signalNumbers[i]);
    }
    if (!process.waitForFinished(int(deadline.remainingTime())))
        return run;
    run.out = process.readAllStandardOutput();
    run.err += process.readAllStandardError();
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    return run;
}

} // namespace zmt::testing

Q_DECLARE_METATYPE(zmt::testing::Interruption)
