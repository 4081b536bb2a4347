/*
 * Runs the control link to a LAN adapter over real sockets on the local machine: DTR packets out,
 * replies in, and the reports on connecting, losing and being refused a connection.
 * ScriptedAdapter answers with bytes the test picks, while the virtual adapter passes DTR on to a
 * simulated module. ControlRig ties the link to recorders for the monitor, the alerts and the
 * notices. The link is busy while a packet or a reply is outstanding, and sockets move only while
 * the event loop runs, so the tests wait for a state and not for a fixed time.
 */
#include "EngineFakes.h"
#include "LanFakes.h"
#include "lan/XPortControl.h"
#include "sim/VirtualLanAdapter.h"
#include "sim/VirtualModule.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <memory>

using namespace zmt;
using lan::XPortControl;

namespace {

// Short enough to keep the tests quick, long enough that a loaded machine
// still delivers a reply written in one piece inside it.
constexpr int kTestWindowMs = 100;

// The notice says what happened at which adapter, and what became of the
// port, where it used to say the program was closed.
QStringList errorNotice(quint16 port, const QString &reason)
{
    return {QStringLiteral(">Network error occured !! "),
            QStringLiteral(">LAN adapter 127.0.0.1:%1: %2.").arg(port).arg(reason),
            QStringLiteral(">The COM port is closed; open it again to reconnect.")};
}

// The monitor's log entry for a message of the link: the recorder's "msg:" in front and a line end
// behind.
QString line(const char *text)
{
    return QStringLiteral("msg:") + QLatin1StringView(text) + QStringLiteral("\r\n");
}

// The log entries expected for a reply, one for each byte. They are built with the link's own
// replyLine, so they check which bytes are shown and in which order; the wording itself is pinned
// by the literal texts in dtrPacketGoesOutAndItsReplyIsShown_data. The cast is there because char
// may be signed, and FF has to count as 255.
QStringList replyLines(const QByteArray &bytes)
{
    QStringList lines;
    for (const char byte : bytes)
        lines.append(QStringLiteral("msg:") + XPortControl::replyLine(quint8(byte)));
    return lines;
}

// An adapter whose replies the test writes by hand. For each complete
// packet it notes how many reply bytes had gone out before the packet came.
class ScriptedAdapter : public QObject
{
public:
    QByteArray received;
    QList<qsizetype> repliedBeforePacket;
    qsizetype replied = 0;
    // Written to each client as soon as it connects.
    QByteArray greeting;
    // Written after each complete packet.
    QByteArray autoReply;

    ScriptedAdapter()
    {
        // No port is given, so the system picks a free one, which port() then tells; tests running
        // side by side do not collide.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // The socket belongs to the server, so it is not deleted here. A later client takes
            // the place of an earlier one.
            m_client = m_server.nextPendingConnection();
            connect(m_client, &QTcpSocket::readyRead, this, &ScriptedAdapter::read);
            if (!greeting.isEmpty())
                reply(greeting);
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    // Needs a client that has connected, as m_client is null before that. Bytes are counted when
    // they are handed to the socket, not when they arrive.
    void reply(const QByteArray &bytes)
    {
        m_client->write(bytes);
        replied += bytes.size();
    }

private:
    // TCP keeps no packet borders, so complete packets are counted from the total received so far.
    // With packets of nine bytes, 17 bytes make one packet and the 18th completes the second. The
    // loop handles each newly completed packet once, even if several came in one piece.
    void read()
    {
        received.append(m_client->readAll());
        while (repliedBeforePacket.size() < received.size() / XPortControl::kPacketSize) {
            // Noted before the answer to this packet is added, so without a greeting the first
            // entry is 0.
            repliedBeforePacket.append(replied);
            if (!autoReply.isEmpty())
                reply(autoReply);
        }
    }

    QTcpServer m_server;
    QTcpSocket *m_client = nullptr;
};

// The control link with recorders in place of the monitor, the beep and
// the notice window.
struct ControlRig
{
    // The recorders are declared before the link and so outlive it: the link has pointers to them
    // and may still be sending while it is destroyed.
    testing::RecordingMonitor monitor;
    testing::RecordingAlerts alerts;
    testing::RecordingNotices notices;
    XPortControl control;
    // Comes after control, which must exist before a spy can attach to it.
    QSignalSpy failures{&control, &XPortControl::failed};

    ControlRig()
    {
        control.setMonitor(&monitor);
        control.setAlerts(&alerts);
        control.setNotices(&notices);
        control.setReplyWindow(kTestWindowMs);
    }
    // Connects and waits until the connect reply has been read.
    bool connectTo(quint16 port)
    {
        control.connectToAdapter(QStringLiteral("127.0.0.1"), port);
        // Being connected is not enough. The link stays busy while it waits for a connect reply,
        // and an adapter that says nothing keeps it so until the reply window of 100 ms has
        // passed.
        return QTest::qWaitFor([this] { return control.isConnected() && !control.isBusy(); }, 5000);
    }
    // True once nothing is queued and the last reply is complete or its window is over; false if
    // that takes more than five seconds.
    bool settled()
    {
        return QTest::qWaitFor([this] { return !control.isBusy(); }, 5000);
    }
};

} // namespace

class TestXPortControl : public QObject
{
    Q_OBJECT

private slots:
    void dtrPacketGoesOutAndItsReplyIsShown_data();
    void dtrPacketGoesOutAndItsReplyIsShown();
    void connectReplyIsReadUpToTenBytes_data();
    void connectReplyIsReadUpToTenBytes();
    void shortReplyEndsWithTheWindowAndLateDataIsNoted();
    void packetsWaitForTheReplyBeforeThem();
    void moduleDtrFollowsThroughTheVirtualAdapter();
    void disconnectSendsWhatIsQueuedFirst();
    void queuedPacketGoesOutWhenDestroyed();
    void adapterGoingAwayIsReportedAndCanReconnect();
    void refusedConnectionIsReported();
    void noConnectionSendsNothing();
};

void TestXPortControl::dtrPacketGoesOutAndItsReplyIsShown_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("shown");

    // The two packets differ in their sixth byte alone: 02 asserts the line and 00 releases it.
    QTest::newRow("assert") << true << QByteArray::fromHex("1b0200000002000000")
                            << QByteArray::fromHex("1b02000000")
                            << QStringList{"1B  27\r\n", "02  2\r\n", "00  0\r\n", "00  0\r\n",
                                           "00  0\r\n"};
    // This reply has bytes above 7F, which must be shown unsigned: FF as 255 and A0 as 160.
    QTest::newRow("release") << false << QByteArray::fromHex("1b0200000000000000")
                             << QByteArray::fromHex("1bff00a07f")
                             << QStringList{"1B  27\r\n", "FF  255\r\n", "00  0\r\n", "A0  160\r\n",
                                            "7F  127\r\n"};
}

void TestXPortControl::dtrPacketGoesOutAndItsReplyIsShown()
{
    QFETCH(bool, on);
    QFETCH(QByteArray, packet);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, shown);

    ScriptedAdapter adapter;
    adapter.autoReply = reply;
    ControlRig rig;
    QVERIFY(rig.connectTo(adapter.port()));
    QCOMPARE(rig.monitor.log, QStringList{line(">XPort connected")});

    QVERIFY(rig.control.setDtr(on));
    QVERIFY(rig.settled());
    QCOMPARE(adapter.received.toHex(' '), packet.toHex(' '));
    for (QString &text : shown)
        text.prepend(QStringLiteral("msg:"));
    // The first entry is the line about the connection, checked above, so the reply starts at
    // index 1.
    QCOMPARE(rig.monitor.log.mid(1), shown);
    QVERIFY(rig.failures.isEmpty());
}

void TestXPortControl::connectReplyIsReadUpToTenBytes_data()
{
    QTest::addColumn<QByteArray>("greeting");
    QTest::addColumn<int>("shownBytes");
    QTest::addColumn<bool>("restNoted");

    QTest::newRow("three bytes") << QByteArray("\x01\x02\x03") << 3 << false;
    // Exactly the limit: all ten are shown and nothing is left over to be noted.
    QTest::newRow("ten bytes") << QByteArray("0123456789") << 10 << false;
    // Ten bytes are shown, and the remaining two give a single line saying that data came, without
    // their values.
    QTest::newRow("twelve bytes") << QByteArray("0123456789AB") << 10 << true;
}

void TestXPortControl::connectReplyIsReadUpToTenBytes()
{
    QFETCH(QByteArray, greeting);
    QFETCH(int, shownBytes);
    QFETCH(bool, restNoted);

    ScriptedAdapter adapter;
    adapter.greeting = greeting;
    ControlRig rig;
    rig.control.connectToAdapter(QStringLiteral("127.0.0.1"), adapter.port());
    QStringList expected =
        QStringList{line(">XPort connected")} + replyLines(greeting.left(shownBytes));
    if (restNoted)
        expected.append(line(">Data received (from XPort)"));
    QTRY_COMPARE(rig.monitor.log, expected);
    QVERIFY(rig.settled());
    // Compared again once the window is over. Three bytes already match while the link is still
    // reading, and a surplus line could follow after that.
    QCOMPARE(rig.monitor.log, expected);
}

void TestXPortControl::shortReplyEndsWithTheWindowAndLateDataIsNoted()
{
    ScriptedAdapter adapter;
    ControlRig rig;
    QVERIFY(rig.connectTo(adapter.port()));
    QVERIFY(rig.control.setDtr(true));
    QTRY_COMPARE(adapter.received.size(), qsizetype(XPortControl::kPacketSize));
    // Just two of the five reply bytes, so the end of the window has to finish the wait and not
    // the byte count.
    adapter.reply(QByteArray::fromHex("1b02"));
    QVERIFY(rig.settled());
    QCOMPARE(rig.monitor.log.mid(1), replyLines(QByteArray::fromHex("1b02")));

    adapter.reply(QByteArray::fromHex("000000"));
    // Four entries: the connection, the two bytes shown in time, and one note for the three late
    // ones.
    QTRY_COMPARE(rig.monitor.log.size(), 4);
    QCOMPARE(rig.monitor.log.last(), line(">Data received (from XPort)"));
    // Late data must not start a new wait, or it would hold up the next packet.
    QVERIFY(!rig.control.isBusy());
}

void TestXPortControl::packetsWaitForTheReplyBeforeThem()
{
    ScriptedAdapter adapter;
    adapter.autoReply = QByteArray::fromHex("1b00000000");
    ControlRig rig;
    rig.control.connectToAdapter(QStringLiteral("127.0.0.1"), adapter.port());
    // Asked for while connecting and while the connect reply is read.
    QVERIFY(rig.control.setDtr(true));
    // Connected but not yet settled: the next two requests fall into the time in which the connect
    // reply is awaited.
    QTRY_VERIFY(rig.control.isConnected());
    QVERIFY(rig.control.setDtr(false));
    QVERIFY(rig.control.setDtr(true));
    QVERIFY(rig.settled());

    // Requests are neither merged nor dropped, though the third repeats the first; the order is
    // that of the calls.
    QCOMPARE(adapter.received, XPortControl::dtrPacket(true) + XPortControl::dtrPacket(false) +
                                   XPortControl::dtrPacket(true));
    QCOMPARE(adapter.repliedBeforePacket, (QList<qsizetype>{0, 5, 10}));
    // The line about the connection and three replies of five bytes each.
    QCOMPARE(rig.monitor.log.size(), 1 + 15);
}

void TestXPortControl::moduleDtrFollowsThroughTheVirtualAdapter()
{
    // Declared before the adapter, which is given a pointer to it, so it is destroyed after the
    // adapter.
    sim::VirtualModule module;
    sim::VirtualLanAdapter adapter(&module);
    QVERIFY(adapter.listen());
    ControlRig rig;
    QVERIFY(rig.connectTo(adapter.port()));
    // The adapter says nothing on connect.
    QCOMPARE(rig.monitor.log, QStringList{line(">XPort connected")});

    QVERIFY(rig.control.setDtr(true));
    QVERIFY(rig.settled());
    QVERIFY(module.dtr());
    // The virtual adapter's reply has the line's state in its second byte: 02 when asserted, 00
    // when released.
    QCOMPARE(rig.monitor.log.mid(1), replyLines(QByteArray::fromHex("1b02000000")));

    QVERIFY(rig.control.setDtr(false));
    QVERIFY(rig.settled());
    QVERIFY(!module.dtr());
    // Index 6 skips the connection line and the five lines of the first reply.
    QCOMPARE(rig.monitor.log.mid(6), replyLines(QByteArray::fromHex("1b00000000")));
}

void TestXPortControl::disconnectSendsWhatIsQueuedFirst()
{
    sim::VirtualModule module;
    sim::VirtualLanAdapter adapter(&module);
    QVERIFY(adapter.listen());
    ControlRig rig;
    QVERIFY(rig.connectTo(adapter.port()));
    // DTR is raised first, so that the release queued below makes a change the module can show.
    QVERIFY(rig.control.setDtr(true));
    QVERIFY(rig.settled());
    QSignalSpy gone(&rig.control, &XPortControl::disconnected);

    // Closing the port releases the line and drops the link at once.
    QVERIFY(rig.control.setDtr(false));
    rig.control.disconnectFromAdapter();
    // Once the disconnect is asked for, new packets are refused, although the one queued before it
    // is still to go out.
    QVERIFY(!rig.control.setDtr(true));
    QVERIFY(gone.wait(5000));
    QVERIFY(!module.dtr());
    // The order matters: the reply to the release is read in full before the link reports that it
    // is closed. A disconnect that was asked for is no failure, so there is no beep either.
    QCOMPARE(rig.monitor.log.mid(6), replyLines(QByteArray::fromHex("1b00000000")) +
                                         QStringList{line(">XPort disconnected")});
    QVERIFY(rig.failures.isEmpty());
    QCOMPARE(rig.alerts.beeps, 0);
}

void TestXPortControl::queuedPacketGoesOutWhenDestroyed()
{
    sim::VirtualModule module;
    sim::VirtualLanAdapter adapter(&module);
    QVERIFY(adapter.listen());
    auto rig = std::make_unique<ControlRig>();
    QVERIFY(rig->connectTo(adapter.port()));

    // The window closes while the first packet's reply is awaited.
    QVERIFY(rig->control.setDtr(false));
    // The second packet is the one that asserts the line, after a first one that releases it. An
    // asserted line at the end therefore proves that the packet still in the queue was sent.
    QVERIFY(rig->control.setDtr(true));
    rig.reset();
    // The bytes reach the adapter, which lives in this same thread, only when the event loop runs
    // again after the link is gone.
    QTRY_VERIFY(module.dtr());
}

void TestXPortControl::adapterGoingAwayIsReportedAndCanReconnect()
{
    sim::VirtualModule module;
    sim::VirtualLanAdapter adapter(&module);
    QVERIFY(adapter.listen());
    // Kept for later, because the adapter has to come back on the same port after it was closed.
    const quint16 port = adapter.port();
    ControlRig rig;
    // Stands for the notice the address dialog leaves up when OK is pressed. Connecting must take
    // it down, which the recorder logs as an empty entry.
    rig.notices.showNotice({QStringLiteral(" Just moment ")});
    QVERIFY(rig.connectTo(port));
    QCOMPARE(rig.notices.log.last(), QStringList());

    adapter.close();
    QVERIFY(rig.failures.wait(5000));
    // One loss gives one report, even though the error and the closing of the socket are separate
    // events.
    QCOMPARE(rig.failures.size(), 1);
    QCOMPARE(rig.notices.log.last(),
             errorNotice(port, QStringLiteral("The remote host closed the connection")));
    QCOMPARE(rig.alerts.beeps, 1);
    QVERIFY(!rig.control.isConnected());
    // This line may still be on its way when the failure is signalled, so it is waited for.
    QTRY_COMPARE(rig.monitor.log.last(), line(">XPort disconnected"));
    QVERIFY(!rig.control.setDtr(true));

    QVERIFY(adapter.listen(port));
    rig.monitor.log.clear();
    QVERIFY(rig.connectTo(port));
    QVERIFY(rig.control.setDtr(true));
    QVERIFY(rig.settled());
    QVERIFY(module.dtr());
    QCOMPARE(rig.monitor.log.size(), 1 + 5);
    // Still the one from before: reconnecting adds no failure.
    QCOMPARE(rig.failures.size(), 1);
}

void TestXPortControl::refusedConnectionIsReported()
{
    // Finds a port where nobody listens: the system hands out a free one, and the server closes at
    // the end of the scope.
    quint16 port = 0;
    {
        QTcpServer unused;
        QVERIFY(unused.listen(QHostAddress::LocalHost));
        port = unused.serverPort();
    }
    ControlRig rig;
    rig.control.connectToAdapter(QStringLiteral("127.0.0.1"), port);
    // Accepted because the connection is still being tried. When that fails the packet is dropped,
    // so the link is not busy at the end.
    QVERIFY(rig.control.setDtr(true));
    QVERIFY(rig.failures.wait(5000));
    QVERIFY(!rig.failures.first().first().toString().isEmpty());
    // The whole log is this one notice; no hide comes before it, as the connection was never made.
    QCOMPARE(rig.notices.log,
             QList<QStringList>{errorNotice(port, QStringLiteral("Connection refused"))});
    QCOMPARE(rig.alerts.beeps, 1);
    // A link that never stood reports neither a connection nor its end.
    QVERIFY(rig.monitor.log.isEmpty());
    QVERIFY(!rig.control.isBusy());
}

void TestXPortControl::noConnectionSendsNothing()
{
    ControlRig rig;
    QVERIFY(!rig.control.setDtr(true));
    // Disconnecting without a connection does nothing: no line in the monitor, no failure and
    // nothing left to wait for.
    rig.control.disconnectFromAdapter();
    QVERIFY(!rig.control.isBusy());
    QVERIFY(rig.monitor.log.isEmpty());
    QVERIFY(rig.failures.isEmpty());
}

// Sockets and timers need just an event loop, so no display is required.
QTEST_GUILESS_MAIN(TestXPortControl)
#include "tst_xportcontrol.moc"
