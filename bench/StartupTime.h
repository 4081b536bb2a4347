#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The terminal's start as a user sees it, each run in a process of its own
// started afresh (so loading the program and its libraries counts): from
// the moment it is started until its start screen, the main window and the
// caution panel on it, has been painted, and the memory it holds then.
struct StartupRun
{
    // Until the first window's first frame was drawn and handed to the
    // display.
    double firstFrameMs = 0;
    // Until every window shown at the start had its first frame.
    double startScreenMs = 0;
    qint64 residentKiB = 0;
};

// Starts `program` with `arguments` and reads its report; nullopt when the
// run failed.
std::optional<StartupRun> timeStartup(const QString &program, const QStringList &arguments);

// The started process's side: the argument that makes a run a start-up run,
// and the run itself, with the shipped settings file copied to a folder of
// its own. Returns the exit status.
inline const char *const kStartupRunOption = "--startup-run";
int runStartupAndReport(int argc, char **argv, const QString &shippedData);
