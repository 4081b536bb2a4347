/*
 * Works out where the program's settings and shipped files are. resolveAppPaths() derives the
 * program folders first, then settles the settings file, and resource() later searches those
 * folders. Only the fallback to the user's configuration folder writes to disk.
 */
#include "shell/AppPaths.h"

#include "shell/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zmt::shell {

QString AppPaths::resource(const QString &name) const
{
    const QFileInfo beside(QDir(exeDir), name);
    if (beside.exists() || dataDir.isEmpty())
        return beside.filePath();
    // Returned unchecked, so the file may not exist.
    return QDir(dataDir).filePath(name);
}

AppPaths resolveAppPaths(const QString &exePath, const QString &settingsOverride)
{
    AppPaths paths;
    const QFileInfo exe(exePath);
    paths.exePath = exe.absoluteFilePath();
    paths.exeDir = exe.absolutePath();
    // /opt/bin/term.exe gives /opt/bin/../share/term.
    paths.dataDir =
        QDir(paths.exeDir).absoluteFilePath(QStringLiteral("../share/") + exe.baseName());

    if (!settingsOverride.isEmpty()) {
        paths.settingsPath = QFileInfo(settingsOverride).absoluteFilePath();
        return paths;
    }
    const QString beside = SettingsFile::pathForExecutable(paths.exePath);
    if (QFileInfo(paths.exeDir).isWritable()) {
        paths.settingsPath = beside;
        return paths;
    }
    const QString configDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
        exe.baseName();
    // QFile::copy() does not create folders, so this comes first.
    QDir().mkpath(configDir);
    paths.settingsPath = configDir + QLatin1Char('/') + QFileInfo(beside).fileName();
    // Settings the user already has are left alone.
    if (!QFileInfo::exists(paths.settingsPath)) {
        const QString shipped = QFileInfo::exists(beside)
                                    ? beside
                                    : QDir(paths.dataDir).filePath(QFileInfo(beside).fileName());
        QFile::copy(shipped, paths.settingsPath);
        // The copy inherits the shipped file's permissions, which may be read-only.
        QFile(paths.settingsPath)
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    return paths;
}

} // namespace zmt::shell
