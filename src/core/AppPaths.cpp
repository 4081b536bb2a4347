/*
 * Works out the terminal's folders and settings file from the executable's path, making the user's
 * copy of the settings where one is needed. resolveAppPaths() fills the result step by step and
 * returns as soon as the settings path is settled.
 */
#include "core/AppPaths.h"

#include "core/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zmt::core {

QString AppPaths::resource(const QString &name) const
{
    const QFileInfo beside(QDir(exeDir), name);
    // If the file is in neither place, the path under dataDir is returned, so a result does not
    // prove that the file exists.
    if (beside.exists() || dataDir.isEmpty())
        return beside.filePath();
    return QDir(dataDir).filePath(name);
}

namespace {

QString documentsFolder(const QString &documentsRoot)
{
    const QString documents =
        documentsRoot.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
            : documentsRoot;
    // A given root that is not a folder falls back to the home folder too.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

AppPaths resolveAppPaths(const QString &exePath, const QString &settingsOverride,
                         const QString &configRoot, const QString &documentsRoot)
{
    AppPaths paths;
    const QFileInfo exe(exePath);
    paths.exePath = exe.absoluteFilePath();
    paths.exeDir = exe.absolutePath();
    // For /opt/x/bin/term this gives /opt/x/share/term. baseName() ends at the first dot.
    paths.dataDir = QDir::cleanPath(paths.exeDir + QStringLiteral("/../share/") + exe.baseName());
    paths.documentsDir = documentsFolder(documentsRoot);

    const QString beside = SettingsFile::pathForExecutable(paths.exePath);
    const QString fileName = QFileInfo(beside).fileName();
    const QString shipped = QDir(paths.dataDir).filePath(fileName);
    // Whoever can write an installed bin/ (root) must not get a settings file
    // there: it would start empty and hide the shipped one.
    const bool shippedBeside = QFileInfo::exists(shipped);
    const bool writable = QFileInfo(paths.exeDir).isWritable();
    paths.installed = shippedBeside || !writable || paths.exeDir.startsWith(QLatin1String("/usr/"));
    // Checked only after the folders and `installed` are set, so an override changes the settings
    // path alone.
    if (!settingsOverride.isEmpty()) {
        paths.settingsPath = QFileInfo(settingsOverride).absoluteFilePath();
        return paths;
    }
    if (!shippedBeside && writable) {
        paths.settingsPath = beside;
        return paths;
    }

    // Shipped settings win over a file beside the executable; with neither, there is nothing to
    // copy.
    const QString source = shippedBeside ? shipped : QFileInfo::exists(beside) ? beside : QString();
    const QString configDir =
        (configRoot.isEmpty()
             ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
             : configRoot) +
        QLatin1Char('/') + exe.baseName();
    paths.settingsPath = configDir + QLatin1Char('/') + fileName;
    // An existing user file is kept and never overwritten by the shipped one.
    if (QFileInfo::exists(paths.settingsPath))
        return paths;

    const bool folderMade = QDir().mkpath(configDir);
    // Without a source the path names a file that does not exist yet.
    if (source.isEmpty())
        return paths;
    QFile copy(source);
    if (!folderMade || !copy.copy(paths.settingsPath)) {
        // Better the shipped settings, only read, than none at all.
        paths.settingsReadOnlyReason =
            QStringLiteral("Cannot copy %1 to %2 (%3): it is only read in this run")
                .arg(source, paths.settingsPath,
                     folderMade ? copy.errorString() : QStringLiteral("cannot create the folder"));
        // Changed only after the reason is built, as its text names the path that failed.
        paths.settingsPath = source;
        return paths;
    }
    // The shipped file may be read-only; the user's copy is the user's.
    QFile::setPermissions(paths.settingsPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return paths;
}

} // namespace zmt::core
