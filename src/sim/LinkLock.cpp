#include "sim/LinkLock.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zmt::sim {

namespace {

// A holder that died between creating the file and writing into it leaves
// it empty; anything else must read like a holder's line.
constexpr char kOwnerPrefix[] = "pid ";
constexpr qsizetype kOwnerMax = 256;
// Each round is lost only to a holder removing the file in between.
constexpr int kAttempts = 8;

QByteArray readOwner(int fd)
{
    char buffer[kOwnerMax] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    return n > 0 ? QByteArray(buffer, n).trimmed() : QByteArray();
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

LinkLock::~LinkLock()
{
    release();
}

QString LinkLock::lockPathFor(const QString &linkPath)
{
    return linkPath + QStringLiteral(".lock");
}

bool LinkLock::fail(const QString &what, int code)
{
    m_error =
        code ? what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code)) : what;
    return false;
}

bool LinkLock::acquire(const QString &linkPath)
{
    if (isHeld())
        return fail(QStringLiteral("already holding ") + QFile::decodeName(m_path), 0);
    const QByteArray path = QFile::encodeName(lockPathFor(linkPath));
    for (int round = 0; round < kAttempts; ++round) {
        const Attempt result = attempt(path, linkPath);
        if (result != Attempt::Again)
            return result == Attempt::Held;
    }
    return fail(QStringLiteral("cannot lock ") + lockPathFor(linkPath), EAGAIN);
}

LinkLock::Attempt LinkLock::attempt(const QByteArray &path, const QString &linkPath)
{
    const QString shown = QFile::decodeName(path);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail(QStringLiteral("cannot open ") + shown, errno);
        return Attempt::Refused;
    }
    const auto refuse = [fd, this](const QString &what, int code) {
        ::close(fd);
        fail(what, code);
        return Attempt::Refused;
    };
    struct stat held
    {
    };
    if (::fstat(fd, &held) != 0)
        return refuse(QStringLiteral("cannot examine ") + shown, errno);
    if (!S_ISREG(held.st_mode))
        return refuse(shown + QStringLiteral(" exists and is not a lock file"), 0);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code != EWOULDBLOCK)
            return refuse(QStringLiteral("cannot lock ") + shown, code);
        const QByteArray owner = readOwner(fd);
        return refuse(linkPath + QStringLiteral(" is already served") +
                          (owner.isEmpty()
                               ? QString()
                               : QStringLiteral(" by ") + QString::fromLocal8Bit(owner)),
                      0);
    }
    // The last holder may have removed the file between our open and our
    // lock; a lock on a file no longer named by the path guards nothing.
    struct stat named
    {
    };
    if (::stat(path.constData(), &named) != 0 || !sameFile(held, named)) {
        ::close(fd);
        return Attempt::Again;
    }
    const QByteArray owner = readOwner(fd);
    if (!owner.isEmpty() && !owner.startsWith(kOwnerPrefix))
        return refuse(shown + QStringLiteral(" exists and is not a lock file"), 0);

    const QByteArray line = kOwnerPrefix + QByteArray::number(qint64(::getpid())) + " (" +
                            QCoreApplication::applicationName().toLocal8Bit() + ")\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, line.constData(), size_t(line.size()), 0) < 0)
        return refuse(QStringLiteral("cannot write ") + shown, errno);
    m_fd = fd;
    m_path = path;
    return Attempt::Held;
}

void LinkLock::release()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, so that whoever opened it meanwhile sees
    // the file is gone and starts over on a new one.
    struct stat held
    {
    };
    struct stat named
    {
    };
    if (::fstat(m_fd, &held) == 0 && ::stat(m_path.constData(), &named) == 0 &&
        sameFile(held, named))
        ::unlink(m_path.constData());
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

} // namespace zmt::sim
