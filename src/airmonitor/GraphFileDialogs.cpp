/*
 * Works out the extensions, filters, proposed names and starting folders for the graph file
 * dialogs, purely from strings and paths.
 */
#include "airmonitor/GraphFileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace zmt::airmonitor {

QString graphFileExtension(GraphFileKind kind)
{
    return kind == GraphFileKind::Frequency ? QStringLiteral(".AMF") : QStringLiteral(".AMT");
}

QString graphFileFilter(GraphFileKind kind)
{
    return kind == GraphFileKind::Frequency ? QStringLiteral("AirMonitor files (*.AMF)|*.AMF")
                                            : QStringLiteral("AirMonitor files (*.AMT)|*.AMT");
}

QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are read in pairs, label then patterns, and an unpaired last part is dropped. A label
    // already ending in its bracketed patterns is kept as it is; "Data|*.a;*.b" becomes "Data (*.a
    // *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        const QString bracketed = u'(' + patterns + u')';
        filters.append(parts[i].endsWith(bracketed) ? parts[i] : parts[i] + u' ' + bracketed);
    }
    return filters.join(QStringLiteral(";;"));
}

QString proposedGraphFileName(const QString &fileNameField, GraphFileKind kind)
{
    return fileNameField + graphFileExtension(kind);
}

QString fileNameField(const QString &path)
{
    // Only the last suffix is cut, so "run.1.AMF" gives "run.1" and adding the extension again
    // yields the same name.
    return QFileInfo(path).completeBaseName();
}

void ExeDirPlace::setLastFile(const QString &path)
{
    m_value = QFileInfo(path).absoluteFilePath();
    m_isFile = true;
}

QString ExeDirPlace::folder() const
{
    // m_value is a file path once setLastFile() has run and a folder before that; the flag tells
    // which.
    return m_isFile ? QFileInfo(m_value).absolutePath() : m_value;
}

QString ExeDirPlace::saveStart(const QString &proposedName) const
{
    return QDir(folder()).filePath(proposedName);
}

} // namespace zmt::airmonitor
