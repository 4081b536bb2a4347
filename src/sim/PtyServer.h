#pragma once

#include "sim/DropReport.h"
#include "sim/LinkLock.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

class QSocketNotifier;

namespace zmt::sim {

class VirtualModule;

// Serves a VirtualModule on a pseudo-terminal, so any serial program can
// talk to it through a device path. The slave side is put in raw mode and a
// symbolic link names it. A pty carries no modem lines: DSR is not reported,
// and the client closing the device stands for releasing DTR (that is what
// closing a real port does), so a client gets the module out of a data mode
// by closing and reopening. Output while no client has the device open is
// dropped, as on an unplugged cable, and so is output beyond
// kMaxPendingOutput that a client leaves unread, as on a line whose receiver
// does not read. A link path is served by one server at a time (LinkLock).
class PtyServer : public QObject
{
    Q_OBJECT

public:
    // Unread output kept for the client; more is dropped.
    static constexpr qsizetype kMaxPendingOutput = 64 * 1024;

    explicit PtyServer(VirtualModule *module, QObject *parent = nullptr);
    ~PtyServer() override;

    // Opens the pty and links linkPath to its device. A path another live
    // server serves is refused; a symbolic link left there otherwise is
    // replaced; any other file is left alone and the call fails.
    bool listen(const QString &linkPath);
    void close();

    bool isListening() const;
    QString linkPath() const;
    QString devicePath() const;
    QString errorString() const;
    bool hasClient() const;
    qsizetype pendingOutput() const;
    // Bytes dropped because the client did not read them, in all.
    qint64 droppedOutput() const;

signals:
    void clientChanged(bool present);
    // Bytes dropped since the last report: at once when dropping starts,
    // then at most once a second while it goes on.
    void outputDropped(qint64 bytes);

private:
    bool fail(const QString &what);
    bool makeLink(const QString &linkPath);
    void readMaster();
    void writeMaster();
    void queueOutput(const QByteArray &bytes);
    void hangUp();
    void checkClient();

    QPointer<VirtualModule> m_module;
    int m_master = -1;
    std::unique_ptr<QSocketNotifier> m_reader;
    std::unique_ptr<QSocketNotifier> m_writer;
    QTimer m_clientPoll{this};
    LinkLock m_lock;
    DropReport m_drops;
    QByteArray m_pendingOutput;
    QString m_linkPath;
    QString m_devicePath;
    QString m_error;
    bool m_hasClient = false;
};

} // namespace zmt::sim
