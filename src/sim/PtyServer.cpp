/*
 * Carries bytes between a VirtualModule and whatever program opens the slave side of a
 * pseudo-terminal. listen() takes the lock, opens the master, makes the link and then watches for
 * a client by timer; checkClient() swaps that timer for the read notifier, and hangUp() swaps it
 * back. Input goes from readMaster() straight into the module, and the module's output passes
 * through queueOutput() into a bounded buffer that writeMaster() empties. m_hasClient decides
 * which of the two states applies, and close() undoes a listen() that stopped at any step.
 */
#include "sim/PtyServer.h"

#include "sim/VirtualModule.h"

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zmt::sim {

namespace {

constexpr int kClientPollMs = 50;
constexpr int kReadChunk = 4096;

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool makeRaw(const QByteArray &device)
{
    const int slave = ::open(device.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0)
        return false;
    termios tio{};
    bool ok = ::tcgetattr(slave, &tio) == 0;
    if (ok) {
        ::cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        ::cfsetispeed(&tio, B19200);
        ::cfsetospeed(&tio, B19200);
        ok = ::tcsetattr(slave, TCSANOW, &tio) == 0;
    }
    // fail() builds its message from errno, which closing the descriptor could overwrite.
    const int saved = errno;
    ::close(slave);
    errno = saved;
    return ok;
}

} // namespace

PtyServer::PtyServer(VirtualModule *module, QObject *parent) : QObject(parent), m_module(module)
{
    m_clientPoll.setInterval(kClientPollMs);
    connect(&m_clientPoll, &QTimer::timeout, this, &PtyServer::checkClient);
    connect(&m_drops, &DropReport::reported, this, &PtyServer::outputDropped);
}

PtyServer::~PtyServer()
{
    close();
}

// Expects errno to be that of the call that just failed, so the text is made before close() runs
// further system calls. close() leaves m_error alone, and errorString() still has the reason
// afterwards.
bool PtyServer::fail(const QString &what)
{
    m_error = what + QStringLiteral(": ") + systemError(errno);
    close();
    return false;
}

bool PtyServer::listen(const QString &linkPath)
{
    if (!m_module) {
        m_error = QStringLiteral("no module to serve");
        return false;
    }
    // These early refusals return without fail(), whose close() would tear down the server that is
    // already running.
    if (isListening()) {
        m_error = QStringLiteral("already listening on ") + m_linkPath;
        return false;
    }
    if (!m_lock.acquire(linkPath)) {
        m_error = m_lock.errorString();
        return false;
    }
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0)
        return fail(QStringLiteral("cannot open a pseudo-terminal"));
    char name[128] = {};
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0 ||
        ::ptsname_r(m_master, name, sizeof name) != 0)
        return fail(QStringLiteral("cannot prepare the pseudo-terminal"));
    m_devicePath = QFile::decodeName(name);
    // Opening and closing the slave here leaves it raw for whoever opens it
    // next, and the master reports the hang-up until a client arrives.
    if (!makeRaw(name))
        return fail(QStringLiteral("cannot set raw mode on ") + m_devicePath);
    if (!makeLink(linkPath))
        return false;

    // Both notifiers start disabled. With no client the master stays in its hung-up state, and a
    // read notifier on it would keep waking the event loop; the timer looks for a client instead.
    m_reader = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    m_reader->setEnabled(false);
    connect(m_reader.get(), &QSocketNotifier::activated, this, &PtyServer::readMaster);
    m_writer = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Write);
    m_writer->setEnabled(false);
    connect(m_writer.get(), &QSocketNotifier::activated, this, &PtyServer::writeMaster);
    connect(m_module, &VirtualModule::transmit, this, &PtyServer::queueOutput);
    m_clientPoll.start();
    checkClient();
    return true;
}

bool PtyServer::makeLink(const QString &linkPath)
{
    const QByteArray link = QFile::encodeName(linkPath);
    struct stat info
    {
    };
    // lstat() looks at the link itself, so a link whose device is long gone is still found and
    // replaced.
    if (::lstat(link.constData(), &info) == 0) {
        if (!S_ISLNK(info.st_mode)) {
            // No system call failed here, so errno is set by hand for the message in fail().
            errno = EEXIST;
            return fail(linkPath + QStringLiteral(" exists and is not a symbolic link"));
        }
        if (::unlink(link.constData()) != 0)
            return fail(QStringLiteral("cannot replace ") + linkPath);
    }
    if (::symlink(QFile::encodeName(m_devicePath).constData(), link.constData()) != 0)
        return fail(QStringLiteral("cannot create ") + linkPath);
    // Recorded only once the link exists: close() removes a link only when this is set, so a
    // refused path keeps what was there.
    m_linkPath = linkPath;
    return true;
}

// Can be called at any stage of listen() and more than once, since each step copes with what was
// never set up. The notifiers go before the descriptor they watch is closed.
void PtyServer::close()
{
    m_clientPoll.stop();
    if (m_module)
        disconnect(m_module, &VirtualModule::transmit, this, &PtyServer::queueOutput);
    m_reader.reset();
    m_writer.reset();
    if (!m_linkPath.isEmpty()) {
        // Only our own link goes; someone may have pointed the path elsewhere since.
        const QByteArray link = QFile::encodeName(m_linkPath);
        char target[512] = {};
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n > 0 && QFile::decodeName(QByteArray(target, n)) == m_devicePath)
            ::unlink(link.constData());
        m_linkPath.clear();
    }
    if (m_master >= 0) {
        ::close(m_master);
        m_master = -1;
    }
    // The lock is held until the link has been dealt with, so a server that waits for the path
    // does not create its own link in the middle of the removal.
    m_lock.release();
    m_pendingOutput.clear();
    m_drops.flush();
    m_devicePath.clear();
    // The signal comes last, when the state is already reset, so a slot sees a server that is no
    // longer listening.
    if (m_hasClient) {
        m_hasClient = false;
        emit clientChanged(false);
    }
}

bool PtyServer::isListening() const
{
    return m_master >= 0 && !m_linkPath.isEmpty();
}

QString PtyServer::linkPath() const
{
    return m_linkPath;
}

QString PtyServer::devicePath() const
{
    return m_devicePath;
}

QString PtyServer::errorString() const
{
    return m_error;
}

bool PtyServer::hasClient() const
{
    return m_hasClient;
}

qsizetype PtyServer::pendingOutput() const
{
    return m_pendingOutput.size();
}

qint64 PtyServer::droppedOutput() const
{
    return m_drops.total();
}

void PtyServer::checkClient()
{
    if (m_master < 0 || m_hasClient)
        return;
    // A zero timeout makes this a pure look at the state: POLLHUP means that nobody has the slave
    // open, and its absence means that a client has arrived.
    pollfd p{m_master, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0 || (p.revents & POLLHUP))
        return;
    m_hasClient = true;
    m_clientPoll.stop();
    m_reader->setEnabled(true);
    // DTR goes up before the first byte is read, so the module sees the port open before it sees
    // data.
    if (m_module)
        m_module->setDtr(true);
    emit clientChanged(true);
    readMaster();
}

void PtyServer::readMaster()
{
    char buffer[kReadChunk];
    // Both conditions are tested again on each pass, because receive() and the signals it leads to
    // can end in close().
    while (m_master >= 0 && m_hasClient) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            if (m_module)
                m_module->receive(QByteArrayView(buffer, n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // End of file or another error, such as the EIO that Linux gives once the last slave
        // descriptor is closed, counts as the client leaving.
        hangUp();
        return;
    }
}

void PtyServer::hangUp()
{
    // Cleared before setDtr(false), which may flush a last packet and make the module transmit at
    // once; queueOutput() then discards those bytes instead of keeping them for the next client.
    m_hasClient = false;
    m_reader->setEnabled(false);
    m_writer->setEnabled(false);
    m_pendingOutput.clear();
    ::tcflush(m_master, TCIOFLUSH);
    if (m_module)
        m_module->setDtr(false);
    emit clientChanged(false);
    m_clientPoll.start();
}

void PtyServer::queueOutput(const QByteArray &bytes)
{
    if (!m_hasClient)
        return;
    m_pendingOutput.append(bytes);
    // Writing comes before the bound is applied, so only what the device refused counts. With
    // 65000 bytes waiting, 1000 new ones and a device that takes none, the excess is 66000 - 65536
    // = 464, cut from the end.
    writeMaster();
    // What the device would not take waits, up to the bound; the newest
    // bytes beyond it are lost, as in a receiver's full buffer.
    const qsizetype excess = m_pendingOutput.size() - kMaxPendingOutput;
    if (excess > 0) {
        m_pendingOutput.chop(excess);
        m_drops.note(excess);
    }
}

void PtyServer::writeMaster()
{
    while (!m_pendingOutput.isEmpty() && m_master >= 0) {
        const ssize_t n =
            ::write(m_master, m_pendingOutput.constData(), size_t(m_pendingOutput.size()));
        if (n > 0) {
            m_pendingOutput.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The write notifier is on only while the device is full. A descriptor with room is
            // ready all the time and would fire without pause.
            m_writer->setEnabled(true);
            return;
        }
        // The client went away; the reader notices and hangs up.
        m_pendingOutput.clear();
    }
    if (m_writer)
        m_writer->setEnabled(false);
}

} // namespace zmt::sim
