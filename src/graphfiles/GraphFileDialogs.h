#pragma once

#include <QString>
#include <functional>

namespace zmt::airmonitor {

// The two kinds of graph file, by the page they are saved from.
enum class GraphFileKind { Frequency, Time };

// ".AMF" or ".AMT".
QString graphFileExtension(GraphFileKind kind);

// The filter of the save and open dialogs as the terminal names it:
// "AirMonitor files (*.AMF)|*.AMF" or "AirMonitor files (*.AMT)|*.AMT".
QString graphFileFilter(GraphFileKind kind);

// A filter of the form "description|patterns|description|patterns", the
// patterns separated by ';', in the form Qt's file dialogs take. A
// description that already ends in its patterns in brackets keeps them once:
// "AirMonitor files (*.AMF)|*.AMF" gives "AirMonitor files (*.AMF)", and
// "Images (*.a, *.b)|*.a;*.b" gives "Images (*.a *.b)".
QString qtFileFilter(const QString &filter);

// The save dialog's proposed name: the File Name field + the extension.
QString proposedGraphFileName(const QString &fileNameField, GraphFileKind kind);

// The File Name field after a load: the file's name without its folder and
// its extension.
QString fileNameField(const QString &path);

// `ExeDir`: where the next graph-file or image dialog starts. At first the
// executable's folder (or the folder an installed terminal starts in), then
// the full name of the last file saved or read, so that a dialog opens in
// that file's folder.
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

} // namespace zmt::airmonitor
