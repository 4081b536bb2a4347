#pragma once

#include "engine/Seams.h"
#include "lan/NoticeBoard.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>

class QTcpSocket;

namespace zmt::lan {

// The TCP control connection to the LAN adapter, over which the line that a
// serial module sees as DTR is driven. After connecting, and after each
// control packet, the adapter's reply is read for as long as bytes keep
// arriving within the reply window, up to a fixed count, and each byte is
// shown in the monitor. The waits run on the event loop, so the window never
// freezes; packets asked for while a reply is being read wait their turn.
//
// A socket error or a connection attempt that times out shows the network
// error notice (what happened, at which address, and that the port is
// closed) with a beep, drops the connection and emits failed(): the owner
// closes its port and the user can try again.
class XPortControl : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kControlPort = 30704;
    static constexpr int kReplyWindowMs = 500;
    static constexpr int kConnectReplyLimit = 10;
    static constexpr int kDtrReplyLimit = 5;
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kPacketSize = 9;

    explicit XPortControl(QObject *parent = nullptr);
    // Packets still waiting are written before the socket goes.
    ~XPortControl() override;

    void setMonitor(engine::MonitorSink *monitor);
    void setAlerts(engine::AlertSink *alerts);
    void setNotices(NoticeBoard *notices);
    void setReplyWindow(int milliseconds);
    void setConnectTimeout(int milliseconds);

    // Drops any earlier connection first.
    void connectToAdapter(const QString &host, quint16 port);
    // Finishes the exchanges under way and those queued, then disconnects.
    void disconnectFromAdapter();
    bool isConnected() const;
    // The host is being looked up or the connection made.
    bool isConnecting() const;
    // A reply is being read or packets are waiting.
    bool isBusy() const;

    // Queues the control packet that asserts or releases the line. False,
    // with nothing sent, when no connection is up or being made.
    bool setDtr(bool on);

    static QByteArray dtrPacket(bool on);
    // One reply byte as the monitor shows it: "1B  27" and CR LF.
    static QString replyLine(quint8 byte);

signals:
    void connected();
    void disconnected();
    void failed(const QString &reason);

private:
    bool inExchange() const { return m_replyLimit > 0; }
    void startExchange(int replyLimit);
    void endExchange();
    void sendNext();
    void onConnected();
    void onDisconnected();
    void onReadyRead();
    void onError(QAbstractSocket::SocketError error);
    void fail(const QString &reason);
    void resetExchanges();

    engine::NullMonitorSink m_nullMonitor;
    engine::NullAlertSink m_nullAlerts;
    NullNoticeBoard m_nullNotices;
    engine::MonitorSink *m_monitor = &m_nullMonitor;
    engine::AlertSink *m_alerts = &m_nullAlerts;
    NoticeBoard *m_notices = &m_nullNotices;
    // "host:port" of the adapter last connected to, for the notice.
    QString m_address;

    QTcpSocket *m_socket;
    QTimer m_replyTimer;
    QTimer m_connectTimer;
    QQueue<QByteArray> m_pending;
    int m_replyLimit = 0;
    int m_replyCount = 0;
    bool m_disconnectWhenIdle = false;
};

} // namespace zmt::lan
