#pragma once

#include "airmonitor/GraphFileContent.h"
#include "core/TextEncoding.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace zmt::graphfiles {

// The terminal's general error message: every refusal of a graph file starts
// with it, followed by the file and the key that is wrong.
inline constexpr QStringView kApplicationError =
    u"     Application error occured !!  Please push the restart button.";

// Writes the content into the graph file at `path` with the settings file's
// INI writer, in `encoding` with CR LF line ends, as a Windows program writes
// such a file. An existing file is updated, not replaced: its other sections
// and keys stay. A level is stored as its magnitude in two hexadecimal
// digits, so one below -255 dBm (only -256 dBm occurs, from the answer
// "*AM=00") is stored as -255 dBm ("FF"), which every reader of pairs reads.
// Returns false, with the reason naming the file in *error, when the file was
// not written: a user text or a kept line the encoding cannot hold is refused
// before the file is touched, and so is a path that names a folder, FIFO,
// device or socket, or a file larger than any graph file (not even read); an
// old file then stays as it was.
bool saveGraphFile(const QString &path, const airmonitor::GraphFileContent &content,
                   core::TextEncoding encoding, QString *error = nullptr);
// In Shift_JIS, the terminal's encoding unless its settings name another
// (the command-line tool reads none).
inline bool saveGraphFile(const QString &path, const airmonitor::GraphFileContent &content,
                          QString *error = nullptr)
{
    return saveGraphFile(path, content, core::TextEncoding::ShiftJis, error);
}

// Reads the graph file at `path`, in whatever encoding it was written (see
// core::SettingsFile), and checks every key it restores before anything is
// applied, so a broken file never leaves half of itself over a measurement.
// `modelList` holds the model table's rows in the order of the model
// selector (core::CHPlan::OfferedModels()) and `selectedModel` the position
// selected now (-1 when none). "Number" must be a position in the list; a
// file that names none ("Number" -1 or missing) keeps the selected model,
// and the content's model number is then `selectedModel`. A measurement's
// channels or points must lie in the model's plan. Only a regular file of at
// most core::kSettingsFileLimit bytes is read.
//
// A level string longer than its range needs is read to its last needed
// level; the rest is ignored and said so in *notices. A level of -256 dBm may
// stand as three characters, "100", where the string is longer than pairs
// need. The file is not written. Returns the content, or nothing with
// *error: kApplicationError, then the file and the key that is wrong.
std::optional<airmonitor::GraphFileContent>
loadGraphFile(const QString &path, const QList<int> &modelList, int selectedModel,
              QString *error = nullptr, QStringList *notices = nullptr);

} // namespace zmt::graphfiles
