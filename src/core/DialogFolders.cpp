#include "core/DialogFolders.h"

#include "core/AppPaths.h"
#include "core/SettingsFile.h"

#include <QDir>
#include <QFileInfo>

namespace zmt::core {
namespace {

constexpr char kSection[] = "File dialogs";
constexpr char kLastFile[] = "LastFile";

} // namespace

QString firstDialogFolder(const AppPaths &paths)
{
    return paths.installed ? paths.documentsDir : paths.exeDir;
}

QString rememberedDialogFile(const SettingsFile &settings)
{
    QString path;
    settings.access([&path](IniAccess &ini) { path = ini.readString(kSection, kLastFile, {}); });
    if (path.isEmpty() || !QFileInfo(path).isAbsolute() || !QFileInfo(path).absoluteDir().exists())
        return {};
    return path;
}

// A settings file that is only read in this run forgets the place quietly:
// the start-up has told why already.
void rememberDialogFile(const SettingsFile &settings, const QString &path)
{
    settings.access([&path](IniAccess &ini) { ini.writeString(kSection, kLastFile, path); });
}

} // namespace zmt::core
