/*
 * Turns the remembered path into starting points for dialogs.
 */
#include "ui/ExeDirPlace.h"

#include <QDir>
#include <QFileInfo>

namespace zmt::ui {

void ExeDirPlace::setLastFile(const QString &path)
{
    m_value = QFileInfo(path).absoluteFilePath();
    m_isFile = true;
    if (m_listener)
        m_listener(m_value);
}

QString ExeDirPlace::folder() const
{
    // Before any file is set the value is itself a folder; absolutePath() would turn "/opt/app"
    // into "/opt".
    return m_isFile ? QFileInfo(m_value).absolutePath() : m_value;
}

QString ExeDirPlace::saveStart(const QString &proposedName) const
{
    return QDir(folder()).filePath(proposedName);
}

} // namespace zmt::ui
