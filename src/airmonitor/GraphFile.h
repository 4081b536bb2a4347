#pragma once

#include "airmonitor/GraphFileContent.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace zmt::airmonitor {

// The terminal's general error message: every refusal of a graph file starts
// with it, followed by the file and the key that is wrong.
inline constexpr QStringView kApplicationError =
    u"     Application error occured !!  Please push the restart button.";

// Writes the content into the graph file at `path` with the settings file's
// INI writer. An existing file is updated, not replaced: its other sections
// and keys stay. A level is stored as its magnitude in two hexadecimal
// digits, so one below -255 dBm (only -256 dBm occurs, from the answer
// "*AM=00") is stored as -255 dBm ("FF"). Returns false, with the reason
// naming the file in *error, when the file was not written (also when the
// path names a folder, FIFO, device or socket, or a file larger than any
// graph file, which is not even read); an old file then stays as it was.
bool saveGraphFile(const QString &path, const GraphFileContent &content, QString *error = nullptr);

// Reads the graph file at `path` and checks every key it restores before
// anything is applied, so a broken file never leaves half of itself over a
// measurement. `modelList` holds the model table's rows in the order of the
// model selector (core::CHPlan::OfferedModels()): "Number" must be a
// position in it (a file saved without a model, "Number" -1, is refused
// too: there is no model to check its channels against), and the file's
// channels must lie in that model's plan. Only a regular file of at most
// core::kSettingsFileLimit bytes is read. The file is not written.
// Returns the content, or nothing with *error: kApplicationError, then the
// file and the key that is wrong.
std::optional<GraphFileContent> loadGraphFile(const QString &path, const QList<int> &modelList,
                                              QString *error = nullptr);

} // namespace zmt::airmonitor
