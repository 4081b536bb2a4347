#pragma once

#include <QProcess>
#include <QStringList>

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

} // namespace zmt::testing
