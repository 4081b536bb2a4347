#pragma once

#include <QByteArray>
#include <QString>

namespace zmt::core {

// An exclusive lock (flock) on "<file>.lock" beside `file`, or beside the
// file a symbolic link there names, held until it is destroyed. Programs
// that share a file take it around each read-and-replace, so that one's
// replacement cannot fall between another's read and write. The lock file
// goes with its holder. Where none can be made (a folder that cannot be
// written) there is no lock: a replacement there fails on its own.
class FileLock
{
public:
    explicit FileLock(const QString &file);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    QByteArray m_path;
    int m_fd = -1;
};

} // namespace zmt::core
