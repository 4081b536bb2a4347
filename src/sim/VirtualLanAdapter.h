#pragma once

#include "sim/DropReport.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>

class QTcpServer;
class QTcpSocket;

namespace zmt::sim {

class VirtualModule;

// The control port of the LAN adapter in front of a VirtualModule, served on
// the loopback address only. A request is 9 bytes: a command byte, then two
// 32-bit little-endian masks, which pins and their new values (bit 0 is the
// first configurable pin). The get commands 0x10 to 0x13 read a register, the
// set commands 0x19 to 0x1B change registers 1 to 3 under the mask; both
// answer with the command byte and the register after the command (32-bit
// little-endian). Any other command is answered with the single byte 0xFF.
// Nothing is sent on connect. Requests may arrive in any chunking; each
// client's partial request is kept until it is complete. Replies a client
// leaves unread are kept up to kMaxPendingReplies; the whole replies beyond
// are dropped, as the pseudo-terminal drops the module's output, and a
// client that goes takes what waited for it along. A client that sends
// faster than its requests are answered is held back by TCP.
//
// The pin states (register 3) drive the module: pin bit 1 is wired to its DTR.
// Without a module of its own (a module on another thread, say), whoever
// listens to dtrChanged() wires the pin.
class VirtualLanAdapter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kRequestSize = 9;
    static constexpr int kAnswerSize = 5;
    static constexpr char kUnknownCommand = char(0xFF);
    // The adapter has three configurable pins; mask bits above them are ignored.
    static constexpr quint32 kPinMask = 0x7;
    static constexpr quint32 kDtrPin = 0x2;
    // Unread replies kept for one client; more are dropped.
    static constexpr qint64 kMaxPendingReplies = 64 * 1024;

    enum Register { Functions, Directions, ActiveLevels, PinStates, RegisterCount };

    explicit VirtualLanAdapter(VirtualModule *module, QObject *parent = nullptr);
    ~VirtualLanAdapter() override;

    // Listens on 127.0.0.1; port 0 takes a free one (see port()).
    bool listen(quint16 port = 0);
    // Stops listening and drops every client, as an adapter losing power does.
    void close();

    bool isListening() const;
    quint16 port() const;
    QString errorString() const;
    int clientCount() const;
    // Reply bytes waiting for the clients to read them, over all clients.
    qint64 pendingReplies() const;
    // Reply bytes dropped because a client did not read them, in all.
    qint64 droppedReplies() const { return m_drops.total(); }
    quint32 value(Register which) const { return m_registers[which]; }

    // The answer to one complete request.
    QByteArray answer(QByteArrayView request);

signals:
    void clientCountChanged(int count);
    // Each complete request as it arrived, before it is answered.
    void requestReceived(const QByteArray &request);
    void dtrChanged(bool on);
    // Reply bytes dropped since the last report: at once when dropping
    // starts, then at most once a second while it goes on.
    void repliesDropped(qint64 bytes);

private:
    void acceptClients();
    void readClient(QTcpSocket *client);
    void dropClient(QTcpSocket *client);

    QPointer<VirtualModule> m_module;
    QTcpServer *m_server;
    QHash<QTcpSocket *, QByteArray> m_partial;
    std::array<quint32, RegisterCount> m_registers{};
    DropReport m_drops;
};

} // namespace zmt::sim
