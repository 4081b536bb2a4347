/*
 * Answers register requests from TCP clients and passes changes of the DTR pin on to the module.
 * Bytes flow from readClient(), which cuts them into requests, through answer(), which reads or
 * changes the registers, and back to the same socket. The registers are shared by all clients,
 * whereas unfinished input is kept per client in m_partial. That table is also the list of
 * connected clients, so its size is the client count.
 */
#include "sim/VirtualLanAdapter.h"

#include "sim/VirtualModule.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

namespace zmt::sim {

namespace {

constexpr char kFirstGet = 0x10;
constexpr char kLastGet = 0x13;
constexpr char kFirstSet = 0x19;
constexpr char kLastSet = 0x1B;
constexpr qint64 kReadBufferSize = 64 * 1024;

quint32 readWord(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

} // namespace

VirtualLanAdapter::VirtualLanAdapter(VirtualModule *module, QObject *parent)
    : QObject(parent), m_module(module), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &VirtualLanAdapter::acceptClients);
    connect(&m_drops, &DropReport::reported, this, &VirtualLanAdapter::repliesDropped);
}

VirtualLanAdapter::~VirtualLanAdapter()
{
    close();
}

bool VirtualLanAdapter::listen(quint16 port)
{
    return m_server->listen(QHostAddress::LocalHost, port);
}

void VirtualLanAdapter::close()
{
    m_server->close();
    m_drops.flush();
    if (m_partial.isEmpty())
        return;
    const QList<QTcpSocket *> clients = m_partial.keys();
    // The table is emptied and the signals are cut before abort(), which would otherwise report
    // each disconnection to dropClient(). Listeners get one change to 0 instead of a countdown.
    m_partial.clear();
    for (QTcpSocket *client : clients) {
        client->disconnect(this);
        client->abort();
        client->deleteLater();
    }
    emit clientCountChanged(0);
}

bool VirtualLanAdapter::isListening() const
{
    return m_server->isListening();
}

quint16 VirtualLanAdapter::port() const
{
    return m_server->serverPort();
}

QString VirtualLanAdapter::errorString() const
{
    return m_server->errorString();
}

int VirtualLanAdapter::clientCount() const
{
    return int(m_partial.size());
}

qint64 VirtualLanAdapter::pendingReplies() const
{
    qint64 pending = 0;
    for (auto client = m_partial.keyBegin(); client != m_partial.keyEnd(); ++client)
        pending += (*client)->bytesToWrite();
    return pending;
}

// Needs exactly kRequestSize bytes, since readWord() does not check lengths itself: the mask is at
// offset 1 and the values at offset 5.
QByteArray VirtualLanAdapter::answer(QByteArrayView request)
{
    Q_ASSERT(request.size() == kRequestSize);
    const char command = request[0];
    Register which;
    if (command >= kFirstGet && command <= kLastGet) {
        which = Register(command - kFirstGet);
    } else if (command >= kFirstSet && command <= kLastSet) {
        // Set commands start at register 1, hence the + 1: 0x19 selects Directions and 0x1B
        // selects PinStates, while the get command 0x10 selects Functions.
        which = Register(command - kFirstSet + 1);
        const quint32 mask = readWord(request, 1) & kPinMask;
        const quint32 before = m_registers[which];
        // Pins outside the mask keep their value. With 5 stored, mask 2 and new values 3, the
        // result is (5 & ~2) | (3 & 2) = 7.
        m_registers[which] = (before & ~mask) | (readWord(request, 5) & mask);
        // Only a real change of the DTR bit is passed on, so writing the same pin state again does
        // not reach the module.
        if (which == PinStates && ((before ^ m_registers[which]) & kDtrPin)) {
            const bool dtr = m_registers[which] & kDtrPin;
            if (m_module)
                m_module->setDtr(dtr);
            emit dtrChanged(dtr);
        }
    } else {
        return QByteArray(1, kUnknownCommand);
    }
    QByteArray reply(kAnswerSize, '\0');
    reply[0] = command;
    qToLittleEndian(m_registers[which], reply.data() + 1);
    return reply;
}

void VirtualLanAdapter::acceptClients()
{
    while (QTcpSocket *client = m_server->nextPendingConnection()) {
        // A client that sends faster than the requests are answered waits,
        // as TCP makes it, instead of its requests piling up here.
        client->setReadBufferSize(kReadBufferSize);
        m_partial.insert(client, {});
        // Naming this as the context ties both connections to the adapter, which is what lets
        // close() cut them with disconnect(this).
        connect(client, &QTcpSocket::readyRead, this, [this, client] { readClient(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] { dropClient(client); });
        emit clientCountChanged(clientCount());
    }
}

void VirtualLanAdapter::readClient(QTcpSocket *client)
{
    auto partial = m_partial.find(client);
    if (partial == m_partial.end())
        return;
    partial->append(client->readAll());
    QByteArray replies;
    // Replies collected in this call are not yet in the socket's count, so room shrinks by hand.
    // If 65530 bytes wait, 6 are left: one 5-byte reply fits and a second one is counted as
    // dropped.
    qint64 room = kMaxPendingReplies - client->bytesToWrite();
    qint64 dropped = 0;
    qsizetype used = 0;
    for (; partial->size() - used >= kRequestSize; used += kRequestSize) {
        const QByteArray request = partial->sliced(used, kRequestSize);
        emit requestReceived(request);
        // Each request still takes effect; only its reply is lost, whole, so
        // a client that reads again finds replies on their boundaries.
        const QByteArray reply = answer(request);
        if (reply.size() <= room) {
            replies.append(reply);
            room -= reply.size();
        } else {
            dropped += reply.size();
        }
    }
    // Consumed bytes go in one step after the loop. Of 20 bytes, two requests use 18 and the last
    // 2 stay for the next readyRead.
    partial->remove(0, used);
    if (!replies.isEmpty())
        client->write(replies);
    if (dropped > 0)
        m_drops.note(dropped);
}

void VirtualLanAdapter::dropClient(QTcpSocket *client)
{
    // A client no longer in the table has been dealt with, so it is neither deleted nor counted
    // twice.
    if (m_partial.remove(client) == 0)
        return;
    // This runs inside a signal of the socket itself, so deletion has to wait for the event loop.
    client->deleteLater();
    emit clientCountChanged(clientCount());
}

} // namespace zmt::sim
