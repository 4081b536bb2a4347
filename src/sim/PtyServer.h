#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace zmt::sim {

class VirtualModule;

// Serves a VirtualModule on a pseudo-terminal, so any serial program can
// talk to it through a device path. The slave side is put in raw mode and a
// symbolic link names it. A pty carries no modem lines: DSR is not reported,
// and the client closing the device stands for releasing DTR (that is what
// closing a real port does), so a client gets the module out of a data mode
// by closing and reopening. Output while no client has the device open is
// dropped, as on an unplugged cable.
class PtyServer : public QObject
{
    Q_OBJECT

public:
    explicit PtyServer(VirtualModule *module, QObject *parent = nullptr);
    ~PtyServer() override;

    // Opens the pty and links linkPath to its device. A symbolic link already
    // there is replaced; any other file is left alone and the call fails.
    bool listen(const QString &linkPath);
    void close();

    bool isListening() const;
    QString linkPath() const;
    QString devicePath() const;
    QString errorString() const;
    bool hasClient() const;

signals:
    void clientChanged(bool present);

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
    QSocketNotifier *m_reader = nullptr;
    QSocketNotifier *m_writer = nullptr;
    QTimer m_clientPoll;
    QByteArray m_pendingOutput;
    QString m_linkPath;
    QString m_devicePath;
    QString m_error;
    bool m_hasClient = false;
};

} // namespace zmt::sim
