/*
 * Opens files by path and turns away whatever is not a regular file, with a reason in words.
 * Reading and writing both go through openRegular, which checks the path, opens it, then checks
 * the descriptor it got. That bare descriptor belongs to the caller, who closes it on every
 * failure or hands it to a QFile through wrap. checkReplaceable only looks at the path and opens
 * nothing.
 */
#include "core/RegularFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zmt::core {
namespace {

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO (named pipe), not a file");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device, not a file");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket, not a file");
    return QStringLiteral("not a regular file");
}

QString tooLarge(qint64 bytes, qint64 limit)
{
    return QStringLiteral("%1 bytes, more than a settings or graph file holds (%2 at most)")
        .arg(bytes)
        .arg(limit);
}

// A descriptor of a regular file, or why there is none.
struct Opened
{
    // When this is negative, either `missing` is set or `refusal` says why; otherwise the receiver
    // has to close it.
    int fd = -1;
    bool missing = false;
    QString refusal;
    qint64 size = 0;

    static Opened none(bool missing, const QString &refusal = {})
    {
        Opened opened;
        opened.missing = missing;
        opened.refusal = refusal;
        return opened;
    }
};

Opened openRegular(const QString &path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    // For a creating open, ENOENT from stat is no obstacle: the open below makes the file, or
    // fails itself if the folder is missing.
    const bool creates = (flags & O_CREAT) != 0;
    struct stat info = {};
    // Looked at before it is opened, so that what is not a file is named as
    // what it is.
    if (::stat(name.constData(), &info) != 0) {
        if (errno != ENOENT)
            return Opened::none(false, fileErrorText(errno));
        if (!creates)
            return Opened::none(true);
    } else if (!S_ISREG(info.st_mode)) {
        return Opened::none(false, kindOf(info.st_mode));
    }
    // Without waiting for whatever may have been put there since.
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        // The file may have vanished since stat, which still counts as missing. With O_CREAT,
        // ENOENT is a real failure.
        if (errno == ENOENT && !creates)
            return Opened::none(true);
        return Opened::none(false, fileErrorText(errno));
    }
    // The path may name something else by now, so the descriptor itself is checked. Only then is
    // O_NONBLOCK cleared, leaving the other flags such as O_APPEND as they are.
    QString refusal;
    if (::fstat(fd, &info) != 0)
        refusal = fileErrorText(errno);
    else if (!S_ISREG(info.st_mode))
        refusal = kindOf(info.st_mode);
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refusal = fileErrorText(errno);
    if (!refusal.isEmpty()) {
        ::close(fd);
        return Opened::none(false, refusal);
    }
    Opened opened;
    opened.fd = fd;
    opened.size = qint64(info.st_size);
    return opened;
}

std::unique_ptr<QFile> wrap(const Opened &opened, const QString &path, QIODevice::OpenMode mode,
                            QString *refusal)
{
    // The QFile gets the path as its name only and works on the open descriptor, which it closes
    // itself from then on. If its open fails, the descriptor is closed here.
    auto file = std::make_unique<QFile>(path);
    if (file->open(opened.fd, mode, QFileDevice::AutoCloseHandle))
        return file;
    ::close(opened.fd);
    if (refusal)
        *refusal = file->errorString();
    return nullptr;
}

} // namespace

QString fileErrorText(int error)
{
    if (error == ELOOP)
        return QStringLiteral("a loop of symbolic links");
    return QString::fromLocal8Bit(std::strerror(error));
}

FileContent readRegularFile(const QString &path, qint64 limit)
{
    const Opened opened = openRegular(path, O_RDONLY);
    FileContent content;
    content.missing = opened.missing;
    content.refusal = opened.refusal;
    if (opened.fd < 0)
        return content;
    // Spares reading a file already known to be too large; the loop below applies the limit again
    // to what really arrives.
    if (opened.size > limit) {
        content.refusal = tooLarge(opened.size, limit);
        ::close(opened.fd);
        return content;
    }
    // Read to the end, not to the size looked at: a file that grew since is
    // noticed one byte beyond the limit.
    constexpr qsizetype kChunk = 64 * 1024;
    // With a limit of 1048576 bytes, 16 full chunks of 65536 just fit. The next read returns 0 and
    // ends the loop, or brings at least one byte more and the file is refused.
    for (;;) {
        const qsizetype done = content.bytes.size();
        content.bytes.resize(done + kChunk);
        const ssize_t n = ::read(opened.fd, content.bytes.data() + done, size_t(kChunk));
        // Saved at once, since the resize below could change errno.
        const int error = errno;
        // Cuts the buffer back to what arrived. After a failed read that is nothing, so a retry
        // after EINTR continues at the same place.
        content.bytes.resize(done + std::max<ssize_t>(n, 0));
        if (n < 0 && error == EINTR)
            continue;
        if (n < 0)
            content.refusal = fileErrorText(error);
        else if (content.bytes.size() > limit)
            content.refusal = tooLarge(content.bytes.size(), limit);
        if (n <= 0 || !content.refusal.isEmpty())
            break;
    }
    ::close(opened.fd);
    // A refused file hands over no partial content.
    if (!content.refusal.isEmpty())
        content.bytes.clear();
    return content;
}

QString checkReplaceable(const QString &path)
{
    struct stat info = {};
    // stat follows links, so a link to nothing counts as a free place, and so does a path whose
    // folder is missing.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? QString() : fileErrorText(errno);
    return S_ISREG(info.st_mode) ? QString() : kindOf(info.st_mode);
}

std::unique_ptr<QFile> openForWriting(const QString &path, WriteMode mode, QString *refusal,
                                      QIODevice::OpenMode extra)
{
    const int append = mode == WriteMode::Append ? O_APPEND : 0;
    const Opened opened = openRegular(path, O_WRONLY | O_CREAT | append);
    if (opened.fd < 0) {
        if (refusal)
            *refusal = opened.refusal;
        return nullptr;
    }
    // Emptied through the checked descriptor instead of with O_TRUNC, which would act before the
    // check.
    if (mode == WriteMode::Truncate && ::ftruncate(opened.fd, 0) != 0) {
        if (refusal)
            *refusal = fileErrorText(errno);
        ::close(opened.fd);
        return nullptr;
    }
    return wrap(opened, path,
                (mode == WriteMode::Append ? QIODevice::WriteOnly | QIODevice::Append
                                           : QIODevice::WriteOnly) |
                    extra,
                refusal);
}

std::unique_ptr<QFile> openForReading(const QString &path, QString *refusal)
{
    const Opened opened = openRegular(path, O_RDONLY);
    if (opened.fd < 0) {
        // openRegular gives no reason for a missing file, so the system's text for ENOENT is
        // supplied here.
        if (refusal)
            *refusal = opened.missing ? fileErrorText(ENOENT) : opened.refusal;
        return nullptr;
    }
    return wrap(opened, path, QIODevice::ReadOnly, refusal);
}

} // namespace zmt::core
