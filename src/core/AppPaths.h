#pragma once

#include <QString>

namespace zmt::core {

// Where the running terminal finds its settings file and the files the
// settings name (icon, version box picture).
struct AppPaths
{
    QString exePath;
    // The executable's directory: file names in the settings are relative to
    // it, and the file dialogs of a run from the build tree start there.
    QString exeDir;
    // Where an installed terminal keeps the files shipped with it.
    QString dataDir;
    QString settingsPath;
    // Set when the settings file can only be read in this run: why, naming
    // the files.
    QString settingsReadOnlyReason;
    // Installed (its shipped files under ../share, its folder under /usr or
    // not writable) rather than run from a build tree: its file dialogs
    // keep out of its folder.
    bool installed = false;
    // The user's documents folder (XDG), or the home folder where there is
    // none.
    QString documentsDir;

    // A file named by the settings: beside the executable, else among the
    // shipped files.
    QString resource(const QString &name) const;
};

// The settings file is the executable's name with ".ini". An installed
// terminal, one with its shipped settings under ../share/<name>/, keeps it
// in the user's configuration folder (<config>/<name>/), starting as a copy
// of the shipped one. Otherwise it lies beside the executable, unless that
// folder cannot be written: then it goes to the configuration folder too,
// starting as a copy of the one beside the executable if there is one.
// `settingsOverride` names another file; `configRoot` stands in for the
// user's configuration folder, `documentsRoot` for the documents folder.
AppPaths resolveAppPaths(const QString &exePath, const QString &settingsOverride = {},
                         const QString &configRoot = {}, const QString &documentsRoot = {});

} // namespace zmt::core
