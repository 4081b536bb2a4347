#pragma once

#include <QString>

namespace zmt::sim {

// Marks a link path as served for as long as it is held: an exclusive lock
// on PATH.lock, which holds "pid N (program)". The system lets the lock go
// however the holder ends, so the path of a server that died is free again,
// while a second server on a live one is refused. A lock file is removed by
// its holder on release; one that does not look like a lock file is left
// alone and the path refused.
class LinkLock
{
public:
    LinkLock() = default;
    ~LinkLock();
    LinkLock(const LinkLock &) = delete;
    LinkLock &operator=(const LinkLock &) = delete;

    bool acquire(const QString &linkPath);
    void release();

    bool isHeld() const { return m_fd >= 0; }
    QString errorString() const { return m_error; }

    static QString lockPathFor(const QString &linkPath);

private:
    enum class Attempt { Held, Refused, Again };

    bool fail(const QString &what, int code);
    Attempt attempt(const QByteArray &path, const QString &linkPath);

    int m_fd = -1;
    QByteArray m_path;
    QString m_error;
};

} // namespace zmt::sim
