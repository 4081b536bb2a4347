#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

// File system conditions that the settings tests need for real: a full disk,
// a file size limit, and a folder that nobody may write, root included. Each holds until it is
// destroyed. Where the condition cannot be made (mounting needs privileges),
// failure() says why, for the test to skip.
namespace zmt::testing {

// A tmpfs of `bytes` bytes mounted over `dir`, which it creates.
class SmallTmpfs
{
public:
    SmallTmpfs(const QString &dir, qint64 bytes) : m_dir(QFile::encodeName(dir))
    {
        QDir().mkpath(dir);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (::mount("tmpfs", m_dir.constData(), "tmpfs", 0, options.constData()) == 0)
            m_mounted = true;
        else
            m_failure = QStringLiteral("cannot mount a tmpfs: ") +
                        QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallTmpfs()
    {
        if (m_mounted)
            ::umount2(m_dir.constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs &) = delete;
    SmallTmpfs &operator=(const SmallTmpfs &) = delete;

    QString failure() const { return m_failure; }

private:
    QByteArray m_dir;
    bool m_mounted = false;
    QString m_failure;
};

// `dir` made read-only: by its permissions for an ordinary user, by a
// read-only bind mount over it for root, whom permissions do not stop.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &dir)
        : m_path(dir), m_dir(QFile::encodeName(dir)), m_permissions(QFile::permissions(dir))
    {
        if (::geteuid() != 0) {
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
        } else if (::mount(m_dir.constData(), m_dir.constData(), nullptr, MS_BIND, nullptr) != 0) {
            m_failure = QStringLiteral("cannot bind-mount: ") +
                        QString::fromLocal8Bit(std::strerror(errno));
            return;
        } else {
            m_mounted = true;
            if (::mount(nullptr, m_dir.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                        nullptr) != 0)
                m_failure = QStringLiteral("cannot remount read-only: ") +
                            QString::fromLocal8Bit(std::strerror(errno));
        }
        if (m_failure.isEmpty() && QFileInfo(dir).isWritable())
            m_failure = QStringLiteral("the folder stays writable");
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            ::umount2(m_dir.constData(), MNT_DETACH);
        else
            QFile::setPermissions(m_path, m_permissions);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    QString failure() const { return m_failure; }

private:
    QString m_path;
    QByteArray m_dir;
    QFile::Permissions m_permissions;
    bool m_mounted = false;
    QString m_failure;
};

// Writes that would make a file larger than `bytes` fail (with "File too
// large") for the whole process: the one failing write that needs no
// privileges and no particular file system.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Otherwise the signal ends the process instead of failing the write.
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

} // namespace zmt::testing
