#pragma once

#include <QString>

namespace zmt::core {

struct AppPaths;
class SettingsFile;

// Where the file dialogs of the graph files, the images and the viewer
// start. From a build tree: the executable's folder in every run, as
// `ExeDir` always was. An installed terminal never offers its own folder,
// which the user cannot write: before any file has been saved or read it
// starts in the documents folder, afterwards where the last file was, also
// in later runs.
QString firstDialogFolder(const AppPaths &paths);

// The last file an installed terminal saved or read in an earlier run, as
// the settings file remembers it, if its folder is still there; else empty.
QString rememberedDialogFile(const SettingsFile &settings);
void rememberDialogFile(const SettingsFile &settings, const QString &path);

} // namespace zmt::core
