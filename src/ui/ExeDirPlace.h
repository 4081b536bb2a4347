#pragma once

#include <QString>
#include <functional>

namespace zmt::ui {

// `ExeDir`: where the next graph-file, image or viewer dialog starts. At
// first the executable's folder (or the folder an installed terminal starts
// in, core::firstDialogFolder()), then the full name of the last file saved
// or read, so that a dialog opens in that file's folder.
class ExeDirPlace
{
public:
    explicit ExeDirPlace(const QString &exeDir) : m_value(exeDir) {}

    QString value() const { return m_value; }
    // ExeDir := the full name of the file just saved or read; told to the
    // listener, if there is one.
    void setLastFile(const QString &path);
    // Called with each file's full name from then on: an installed terminal
    // remembers the place for its next run.
    void setLastFileListener(std::function<void(const QString &)> listener)
    {
        m_listener = std::move(listener);
    }

    // The folder an open dialog starts in, with no file name proposed.
    QString folder() const;
    // Where a save dialog starts: that folder, with the proposed name.
    QString saveStart(const QString &proposedName) const;

private:
    QString m_value;
    bool m_isFile = false;
    std::function<void(const QString &)> m_listener;
};

} // namespace zmt::ui
