#include "airmonitor/GraphFileDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        const QString bracketed = u'(' + patterns.join(u' ') + u')';
        // Qt reads the patterns from the brackets that end the description,
        // blank-separated: a list there with commas is written its way.
        QString description = parts[i];
        const qsizetype open = description.lastIndexOf(u'(');
        if (open >= 0 && description.endsWith(u')')) {
            const QStringList listed =
                description.sliced(open + 1, description.size() - open - 2)
                    .split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
            if (listed == patterns)
                description = description.left(open).trimmed();
        }
        filters.append(description + u' ' + bracketed);
    }
    return filters.join(QStringLiteral(";;"));
}

QString proposedGraphFileName(const QString &fileNameField, GraphFileKind kind)
{
    return fileNameField + graphFileExtension(kind);
}

QString fileNameField(const QString &path)
{
    return QFileInfo(path).completeBaseName();
}

void ExeDirPlace::setLastFile(const QString &path)
{
    m_value = QFileInfo(path).absoluteFilePath();
    m_isFile = true;
    if (m_listener)
        m_listener(m_value);
}

QString ExeDirPlace::folder() const
{
    return m_isFile ? QFileInfo(m_value).absolutePath() : m_value;
}

QString ExeDirPlace::saveStart(const QString &proposedName) const
{
    return QDir(folder()).filePath(proposedName);
}

} // namespace zmt::airmonitor
