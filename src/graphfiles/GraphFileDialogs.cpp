/*
 * Supplies the extension, dialog filter and proposed name for each kind of graph file, and takes
 * the File Name field back out of a path.
 */
#include "graphfiles/GraphFileDialogs.h"

#include <QFileInfo>

namespace zmt::graphfiles {

QString graphFileExtension(GraphFileKind kind)
{
    return kind == GraphFileKind::Frequency ? QStringLiteral(".AMF") : QStringLiteral(".AMT");
}

QString graphFileFilter(GraphFileKind kind)
{
    return kind == GraphFileKind::Frequency ? QStringLiteral("AirMonitor files (*.AMF)|*.AMF")
                                            : QStringLiteral("AirMonitor files (*.AMT)|*.AMT");
}

QString proposedGraphFileName(const QString &fileNameField, GraphFileKind kind)
{
    return fileNameField + graphFileExtension(kind);
}

QString fileNameField(const QString &path)
{
    // Only the last suffix is dropped, so "run.1.AMF" gives "run.1".
    return QFileInfo(path).completeBaseName();
}

} // namespace zmt::graphfiles
