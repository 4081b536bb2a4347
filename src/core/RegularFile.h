#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

class QFile;

namespace zmt::core {

// The most a settings or graph file may hold. The terminal's own stay below
// 20 kB; a larger file was chosen by mistake (a disk image, /dev/zero behind
// a link) and is refused before it is read.
inline constexpr qint64 kSettingsFileLimit = 1024 * 1024;

// What the errno of a failed file operation means, for a message that names
// the path: a symbolic link loop is said to be one, the rest in the system's
// words.
QString fileErrorText(int error);

// Settings, graph and log files are opened only through these. Only a regular
// file is used, also behind symbolic links: a folder, FIFO, device or socket
// is refused, and no open waits (one of a FIFO would wait for its other end
// forever). A refusal says why in a few words; the caller's message names
// the path.

struct FileContent
{
    // Nothing at the path: a reader sees an empty file.
    bool missing = false;
    QByteArray bytes;
    // Why the file was not read; empty when it was or is missing.
    QString refusal;
};

// The whole file, refused unread when it holds more than `limit` bytes.
FileContent readRegularFile(const QString &path, qint64 limit);

// Why a new file may not take the place of `path`; empty when nothing or a
// regular file is there.
QString checkReplaceable(const QString &path);

enum class WriteMode {
    // Written behind what the file holds.
    Append,
    // Emptied first, once it is known to be a regular file.
    Truncate,
};

// The file opened for writing, created when missing, or nullptr with the
// reason in *refusal. `extra` adds open flags (QIODevice::Unbuffered).
std::unique_ptr<QFile> openForWriting(const QString &path, WriteMode mode, QString *refusal,
                                      QIODevice::OpenMode extra = {});

// The file opened for reading as it goes, whatever its size, or nullptr with
// the reason in *refusal.
std::unique_ptr<QFile> openForReading(const QString &path, QString *refusal);

} // namespace zmt::core
