#pragma once

#include <QString>

namespace zmt::graphfiles {

// The two kinds of graph file, by the page they are saved from.
enum class GraphFileKind { Frequency, Time };

// ".AMF" or ".AMT".
QString graphFileExtension(GraphFileKind kind);

// The filter of the save and open dialogs as the terminal names it:
// "AirMonitor files (*.AMF)|*.AMF" or "AirMonitor files (*.AMT)|*.AMT".
QString graphFileFilter(GraphFileKind kind);

// The save dialog's proposed name: the File Name field + the extension.
QString proposedGraphFileName(const QString &fileNameField, GraphFileKind kind);

// The File Name field after a load: the file's name without its folder and
// its extension.
QString fileNameField(const QString &path);

} // namespace zmt::graphfiles
