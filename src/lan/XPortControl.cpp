#include "lan/XPortControl.h"

#include <QTcpSocket>

namespace zmt::lan {

namespace {

// The first line is the one users of the terminal know; the rest says what
// happened, and that the terminal goes on with only the port closed (the
// failure closes it), rather than that the program ends.
QStringList networkErrorNotice(const QString &adapter, const QString &reason)
{
    QString what = reason.trimmed();
    if (!what.endsWith(u'.') && !what.endsWith(u'!'))
        what += u'.';
    return {QStringLiteral(">Network error occured !! "),
            QStringLiteral(">LAN adapter %1: %2").arg(adapter, what),
            QStringLiteral(">The COM port is closed; open it again to reconnect.")};
}

} // namespace

XPortControl::XPortControl(QObject *parent) : QObject(parent), m_socket(new QTcpSocket(this))
{
    m_replyTimer.setSingleShot(true);
    m_replyTimer.setInterval(kReplyWindowMs);
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(kConnectTimeoutMs);
    connect(&m_replyTimer, &QTimer::timeout, this, [this] {
        endExchange();
        sendNext();
    });
    connect(&m_connectTimer, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("The LAN adapter did not answer the connection.")); });
    connect(m_socket, &QTcpSocket::connected, this, &XPortControl::onConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &XPortControl::onDisconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &XPortControl::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &XPortControl::onError);
}

XPortControl::~XPortControl()
{
    m_socket->disconnect(this);
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    while (!m_pending.isEmpty())
        m_socket->write(m_pending.dequeue());
    m_socket->flush();
}

void XPortControl::setMonitor(engine::MonitorSink *monitor)
{
    m_monitor = monitor ? monitor : &m_nullMonitor;
}

void XPortControl::setAlerts(engine::AlertSink *alerts)
{
    m_alerts = alerts ? alerts : &m_nullAlerts;
}

void XPortControl::setNotices(NoticeBoard *notices)
{
    m_notices = notices ? notices : &m_nullNotices;
}

void XPortControl::setReplyWindow(int milliseconds)
{
    m_replyTimer.setInterval(milliseconds);
}

void XPortControl::setConnectTimeout(int milliseconds)
{
    m_connectTimer.setInterval(milliseconds);
}

void XPortControl::connectToAdapter(const QString &host, quint16 port)
{
    resetExchanges();
    m_socket->abort();
    m_address = QStringLiteral("%1:%2").arg(host).arg(port);
    m_connectTimer.start();
    m_socket->connectToHost(host, port);
}

void XPortControl::disconnectFromAdapter()
{
    m_connectTimer.stop();
    if (m_socket->state() == QAbstractSocket::ConnectedState && isBusy()) {
        m_disconnectWhenIdle = true;
        return;
    }
    resetExchanges();
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->disconnectFromHost();
    else
        m_socket->abort();
}

bool XPortControl::isConnected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

bool XPortControl::isConnecting() const
{
    const auto state = m_socket->state();
    return state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
}

bool XPortControl::isBusy() const
{
    return inExchange() || !m_pending.isEmpty();
}

bool XPortControl::setDtr(bool on)
{
    if ((!isConnected() && !isConnecting()) || m_disconnectWhenIdle)
        return false;
    m_pending.enqueue(dtrPacket(on));
    sendNext();
    return true;
}

QByteArray XPortControl::dtrPacket(bool on)
{
    QByteArray packet(kPacketSize, '\0');
    packet[0] = char(27);
    packet[1] = char(2);
    packet[5] = char(on ? 2 : 0);
    return packet;
}

QString XPortControl::replyLine(quint8 byte)
{
    return QStringLiteral("%1  %2\r\n")
        .arg(QString::number(byte, 16).toUpper().rightJustified(2, u'0'))
        .arg(byte);
}

void XPortControl::startExchange(int replyLimit)
{
    m_replyLimit = replyLimit;
    m_replyCount = 0;
    m_replyTimer.start();
}

void XPortControl::endExchange()
{
    m_replyLimit = 0;
    m_replyTimer.stop();
}

void XPortControl::sendNext()
{
    if (inExchange() || !isConnected())
        return;
    if (m_pending.isEmpty()) {
        if (m_disconnectWhenIdle)
            disconnectFromAdapter();
        return;
    }
    m_socket->write(m_pending.dequeue());
    startExchange(kDtrReplyLimit);
}

void XPortControl::onConnected()
{
    m_connectTimer.stop();
    m_notices->hideNotice();
    m_monitor->write(QStringLiteral(">XPort connected\r\n"));
    startExchange(kConnectReplyLimit);
    emit connected();
}

void XPortControl::onDisconnected()
{
    resetExchanges();
    m_monitor->write(QStringLiteral(">XPort disconnected\r\n"));
    emit disconnected();
}

void XPortControl::onReadyRead()
{
    const bool wasInExchange = inExchange();
    char byte = 0;
    while (inExchange() && m_socket->getChar(&byte)) {
        m_monitor->write(replyLine(quint8(byte)));
        if (++m_replyCount == m_replyLimit)
            endExchange();
    }
    if (m_socket->bytesAvailable() > 0) {
        m_socket->readAll();
        m_monitor->write(QStringLiteral(">Data received (from XPort)\r\n"));
    }
    if (inExchange())
        m_replyTimer.start();
    else if (wasInExchange)
        sendNext();
}

void XPortControl::onError(QAbstractSocket::SocketError)
{
    fail(m_socket->errorString());
}

void XPortControl::fail(const QString &reason)
{
    m_connectTimer.stop();
    resetExchanges();
    m_notices->showNotice(networkErrorNotice(m_address, reason));
    m_alerts->beep();
    m_socket->abort();
    emit failed(reason);
}

void XPortControl::resetExchanges()
{
    endExchange();
    m_pending.clear();
    m_disconnectWhenIdle = false;
}

} // namespace zmt::lan
