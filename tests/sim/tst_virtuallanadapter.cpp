/*
 * Exercises the simulated LAN adapter over real loopback TCP connections and compares the bytes
 * that come back with the exact answers of its protocol. init() pairs a new module with a
 * listening adapter, a Client connects to the adapter's port, and request() and answer() build the
 * two sides of each exchange. A Client gathers its replies in one growing buffer, so tests wait
 * for running totals, not for the size of the latest reply. Most waits run the event loop, because
 * the socket signals are delivered there. The last test talks to the simulator program in a
 * process of its own instead.
 */
#include "sim/VirtualLanAdapter.h"
#include "sim/VirtualModule.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using zmt::sim::VirtualLanAdapter;
using zmt::sim::VirtualModule;

namespace {

// One request: the command byte, then the pin mask and the new values.
QByteArray request(quint8 command, quint32 mask = 0, quint32 values = 0)
{
    // Nine bytes in all, both words with the low byte first: request(0x1B, 2, 2) is 1B 02 00 00 00
    // 02 00 00 00.
    QByteArray bytes(1, char(command));
    for (const quint32 word : {mask, values}) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((word >> shift) & 0xFF));
    }
    return bytes;
}

// The answer of a get or set command: the command byte and the register.
QByteArray answer(quint8 command, quint32 value)
{
    // The register stands where a request has its mask, so cutting the request after that word
    // leaves the answer: answer(0x1B, 5) is 1B 05 00 00 00.
    return request(command, value).left(VirtualLanAdapter::kAnswerSize);
}

// An unknown command is answered with this single byte and no register, so answers differ in
// length and expected sizes must be summed, not multiplied.
const QByteArray kUnknown(1, char(0xFF));

// A control client as the terminal's is, on the raw socket.
struct Client
{
    QTcpSocket socket;
    QByteArray received;

    explicit Client(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket,
                         [this] { received.append(socket.readAll()); });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    // Blocks without the event loop. The system completes the connection from the listening queue,
    // so this can return true before the adapter has taken the client on.
    bool connected() { return socket.waitForConnected(5000); }
    // Sends the bytes and waits until `count` bytes have come back in all.
    bool exchange(const QByteArray &bytes, qsizetype count)
    {
        socket.write(bytes);
        // `received` is never cleared, so `count` includes the replies of earlier exchanges. The
        // wait runs the event loop, which delivers readyRead and fills the buffer.
        return QTest::qWaitFor([this, count] { return received.size() >= count; }, 5000);
    }
};

} // namespace

class TestVirtualLanAdapter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answersEachRequest_data();
    void answersEachRequest();
    void splitRequestsAreReassembled_data();
    void splitRequestsAreReassembled();
    void pinOneDrivesTheModulesDtr();
    void closeDropsTheClients();
    void unreadRepliesAreBoundedAndFreed();
    void zmtSimServesTheAdapterPort();

private:
    std::unique_ptr<VirtualModule> m_module;
    std::unique_ptr<VirtualLanAdapter> m_adapter;
};

// Runs before each test and before each data row, so every row starts with registers at zero and
// may not rely on what an earlier row set.
void TestVirtualLanAdapter::init()
{
    m_module = std::make_unique<VirtualModule>();
    m_adapter = std::make_unique<VirtualLanAdapter>(m_module.get());
    QVERIFY2(m_adapter->listen(), qPrintable(m_adapter->errorString()));
}

void TestVirtualLanAdapter::cleanup()
{
    // The adapter was given a plain pointer to the module, so it goes first and never outlives
    // what it points to.
    m_adapter.reset();
    m_module.reset();
}

void TestVirtualLanAdapter::answersEachRequest_data()
{
    QTest::addColumn<QByteArray>("requests");
    QTest::addColumn<QByteArray>("answers");

    QTest::newRow("every get at power-up")
        << request(0x10) + request(0x11) + request(0x12) + request(0x13)
        << answer(0x10, 0) + answer(0x11, 0) + answer(0x12, 0) + answer(0x13, 0);
    QTest::newRow("terminal asserts and releases")
        << request(0x1B, 2, 2) + request(0x1B, 2, 0) << answer(0x1B, 2) + answer(0x1B, 0);
    // Only masked bits change: mask 1 with values 7 sets bit 0 alone, mask 4 then adds bit 2 to
    // give 5, and mask 1 with value 0 clears bit 0 and leaves 4.
    QTest::newRow("values outside the mask are ignored")
        << request(0x1B, 0x1, 0x7) + request(0x1B, 0x4, 0x4) + request(0x1B, 0x1, 0)
        << answer(0x1B, 0x1) + answer(0x1B, 0x5) + answer(0x1B, 0x4);
    QTest::newRow("only three pins") << request(0x1B, 0xFFFFFFFF, 0xFFFFFFFF) << answer(0x1B, 0x7);
    // Sets 0x19, 0x1A and 0x1B pair with gets 0x11, 0x12 and 0x13. Three different values show
    // that the registers are separate, and 0x10 still reads 0 after all the sets.
    QTest::newRow("each set reads back through its get")
        << request(0x19, 0x7, 0x3) + request(0x1A, 0x7, 0x5) + request(0x1B, 0x7, 0x6) +
               request(0x11) + request(0x12) + request(0x13) + request(0x10)
        << answer(0x19, 0x3) + answer(0x1A, 0x5) + answer(0x1B, 0x6) + answer(0x11, 0x3) +
               answer(0x12, 0x5) + answer(0x13, 0x6) + answer(0x10, 0);
    // Most of these codes lie just outside the ranges 0x10 to 0x13 and 0x19 to 0x1B. An unknown
    // command still uses up its whole nine bytes, or the closing get would be read out of step;
    // its answer of 0 also shows that the 0xFF request set no pins.
    QTest::newRow("unknown commands")
        << request(0x00) + request(0x0F) + request(0x14) + request(0x18) + request(0x1C) +
               request(0xFF, 0x7, 0x7) + request(0x13)
        << kUnknown + kUnknown + kUnknown + kUnknown + kUnknown + kUnknown + answer(0x13, 0);
}

void TestVirtualLanAdapter::answersEachRequest()
{
    QFETCH(QByteArray, requests);
    QFETCH(QByteArray, answers);

    Client client(m_adapter->port());
    QVERIFY(client.connected());
    QVERIFY(client.exchange(requests, answers.size()));
    // Nothing on connect and nothing extra: the bytes are the answers alone.
    QCOMPARE(client.received.toHex(' '), answers.toHex(' '));
}

void TestVirtualLanAdapter::splitRequestsAreReassembled_data()
{
    QTest::addColumn<QList<int>>("cuts");

    QTest::newRow("byte by byte") << QList<int>{1,  2,  3,  4,  5,  6,  7,  8, 9,
                                                10, 11, 12, 13, 14, 15, 16, 17};
    QTest::newRow("across the request boundary") << QList<int>{4, 13};
    QTest::newRow("first request and a half") << QList<int>{13};
}

void TestVirtualLanAdapter::splitRequestsAreReassembled()
{
    QFETCH(QList<int>, cuts);

    const QByteArray both = request(0x1B, 2, 2) + request(0x13);
    Client client(m_adapter->port());
    QVERIFY(client.connected());
    int from = 0;
    // The total length is added as the last cut, so the rest of the bytes always goes out. With
    // cuts 4 and 13 the pieces are 4, 9 and 5 bytes, and integer division expects 0, 5 and then 10
    // reply bytes.
    for (const int cut : cuts + QList<int>{int(both.size())}) {
        client.socket.write(both.mid(from, cut - from));
        QVERIFY(client.socket.waitForBytesWritten(5000));
        // Each piece reaches the adapter before the next one leaves.
        QTRY_COMPARE(client.received.size(), qsizetype(cut / VirtualLanAdapter::kRequestSize *
                                                       VirtualLanAdapter::kAnswerSize));
        from = cut;
    }
    QCOMPARE(client.received, answer(0x1B, 2) + answer(0x13, 2));
}

void TestVirtualLanAdapter::pinOneDrivesTheModulesDtr()
{
    QSignalSpy dtr(m_adapter.get(), &VirtualLanAdapter::dtrChanged);
    QSignalSpy requests(m_adapter.get(), &VirtualLanAdapter::requestReceived);
    Client client(m_adapter->port());
    QVERIFY(client.connected());
    QVERIFY(!m_module->dtr());

    QVERIFY(client.exchange(request(0x1B, 2, 2), 5));
    QVERIFY(m_module->dtr());
    // Another pin and another register leave the line alone.
    QVERIFY(client.exchange(request(0x1B, 1, 0) + request(0x19, 2, 0), 15));
    QVERIFY(m_module->dtr());
    QVERIFY(client.exchange(request(0x1B, 2, 2) + request(0x1B, 2, 0), 25));
    QVERIFY(!m_module->dtr());

    // Five requests give just two changes: setting pin 1 while it is already high emits nothing.
    QCOMPARE(dtr, (QList<QVariantList>{{true}, {false}}));
    QCOMPARE(requests.size(), 5);
    QCOMPARE(requests.at(2).first().toByteArray(), request(0x19, 2, 0));
}

void TestVirtualLanAdapter::closeDropsTheClients()
{
    Client client(m_adapter->port());
    QVERIFY(client.connected());
    // The adapter learns of the connection in the event loop, so the count is polled before
    // close() is tested on it.
    QTRY_COMPARE(m_adapter->clientCount(), 1);
    QSignalSpy gone(&client.socket, &QTcpSocket::disconnected);

    m_adapter->close();
    QVERIFY(!m_adapter->isListening());
    QCOMPARE(m_adapter->clientCount(), 0);
    QVERIFY(gone.wait(5000));
}

// A client that sends and never reads: what waits for it stays bounded, as
// on the pseudo-terminal, and goes when the client goes. The client's tiny
// receive window keeps the system's buffers from taking the replies.
void TestVirtualLanAdapter::unreadRepliesAreBoundedAndFreed()
{
    constexpr qint64 kRequests = 1000000;
    qint64 handled = 0;
    connect(m_adapter.get(), &VirtualLanAdapter::requestReceived, this, [&handled] { ++handled; });
    const int client = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(client >= 0);
    const int window = 4096;
    // Set before connecting, because the receive window is negotiated from the buffer size when
    // the connection is made.
    QCOMPARE(::setsockopt(client, SOL_SOCKET, SO_RCVBUF, &window, sizeof window), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_adapter->port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    // With nobody reading, a blocking write could stall this thread, and the loop below would no
    // longer process events.
    QCOMPARE(::fcntl(client, F_SETFL, O_NONBLOCK), 0);

    const QByteArray burst = request(0x13).repeated(1000);
    qint64 sent = 0;
    const QDeadlineTimer deadline(60000);
    while (handled < kRequests && !deadline.hasExpired()) {
        if (sent < kRequests * VirtualLanAdapter::kRequestSize) {
            const ssize_t n = ::write(client, burst.constData(), size_t(burst.size()));
            if (n > 0)
                sent += n;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Checked on every pass, since the bound must hold all the time and not just once the
        // flood is over.
        QVERIFY(m_adapter->pendingReplies() <= VirtualLanAdapter::kMaxPendingReplies);
    }
    QCOMPARE(handled, kRequests);
    QVERIFY(m_adapter->droppedReplies() > 0);

    ::close(client);
    QTRY_COMPARE(m_adapter->clientCount(), 0);
    QCOMPARE(m_adapter->pendingReplies(), 0);
}

void TestVirtualLanAdapter::zmtSimServesTheAdapterPort()
{
    // Declared before the process, so it is destroyed after it: an early return from a failed
    // check stops the simulator first and then removes the directory.
    QTemporaryDir dir;
    QProcess sim;
    // Port 0 lets the system choose a free port, so the number has to be read from the program's
    // output.
    sim.start(QStringLiteral(ZMT_SIM), {QStringLiteral("--pty"), dir.filePath(QStringLiteral("m")),
                                        QStringLiteral("--adapter-port"), QStringLiteral("0")});
    // The newline is part of the pattern so that a port number that has only partly arrived cannot
    // match.
    const QRegularExpression portLine(QStringLiteral("control port on 127\\.0\\.0\\.1:(\\d+)\n"));
    QString output;
    QRegularExpressionMatch match;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Output is accumulated because the line may come in several reads.
            output += QString::fromLocal8Bit(sim.readAllStandardOutput());
            match = portLine.match(output);
            return match.hasMatch();
        },
        5000));

    Client client(quint16(match.captured(1).toUInt()));
    QVERIFY(client.connected());
    // Five bytes answer the set and one byte answers the unknown 0x42, which makes 6.
    QVERIFY(client.exchange(request(0x1B, 2, 2) + request(0x42), 6));
    QCOMPARE(client.received, answer(0x1B, 2) + kUnknown);

    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
}

QTEST_GUILESS_MAIN(TestVirtualLanAdapter)
#include "tst_virtuallanadapter.moc"
