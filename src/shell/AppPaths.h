#pragma once

#include <QString>

namespace zmt::shell {

// Where the running terminal finds its settings file and the files the
// settings name (icon, version box picture).
struct AppPaths
{
    QString exePath;
    // The executable's directory: file names in the settings are relative to
    // it, and file dialogs start there.
    QString exeDir;
    // Where an installed terminal keeps the files shipped with it.
    QString dataDir;
    QString settingsPath;

    // A file named by the settings: beside the executable, else among the
    // shipped files.
    QString resource(const QString &name) const;
};

// The settings file is the executable's name with ".ini", beside it. When
// that folder cannot be written (an installed program), the file lives in
// the user's configuration folder instead, starting as a copy of the one
// shipped with the program. `settingsOverride` names another file.
AppPaths resolveAppPaths(const QString &exePath, const QString &settingsOverride = {});

} // namespace zmt::shell
