/*
 * Runs the serial link over a pseudo-terminal, so real reads and writes pass through the kernel
 * without a device. Received bytes land in the engine's ring while the test goes on, and reports
 * such as a lost port wait in the engine's inbox until the test drains it. That is why the checks
 * poll with QTRY_ macros and why inbox().drain() comes before messages, beeps or signals are
 * compared.
 */
#include "LinkTestSupport.h"
#include "transport/SerialLink.h"
#include "transport/SerialPortDevice.h"

#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace zmt;
using namespace zmt::transport;
using zmt::testing::EngineRig;
using zmt::testing::RigLink;

namespace {

// A pseudo-terminal whose slave side the link opens as its port; the test
// plays the module on the master side.
class PtyPair
{
public:
    PtyPair()
    {
        // A failing step leaves m_slavePath empty, which isValid() reports; an already opened
        // master is still closed by the destructor. O_NONBLOCK lets received() and send() return
        // at once when there is nothing to read or no room to write.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        if (const char *name = ::ptsname(m_master))
            m_slavePath = QString::fromLocal8Bit(name);
    }
    ~PtyPair() { closeMaster(); }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_master >= 0 && !m_slavePath.isEmpty(); }
    QString slavePath() const { return m_slavePath; }

    // Whatever the link has written so far.
    QByteArray received()
    {
        char buffer[4096];
        // Reads until the terminal has no more to give. The bytes are added to those of earlier
        // calls, so a polling comparison sees the whole text even if it arrives in pieces.
        for (;;) {
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            m_received.append(buffer, n);
        }
        return m_received;
    }
    // As much as the terminal takes now.
    qsizetype send(QByteArrayView bytes)
    {
        const ssize_t n = ::write(m_master, bytes.data(), static_cast<size_t>(bytes.size()));
        return n < 0 ? 0 : n;
    }
    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        // Marks the master as closed, so the destructor does not close the same number again after
        // a test has called this itself.
        m_master = -1;
    }

private:
    int m_master = -1;
    QString m_slavePath;
    QByteArray m_received;
};

} // namespace

class TestPtyLink : public QObject
{
    Q_OBJECT

private slots:
    void bytesFlowBothWaysWithoutModemLines();
    void burstArrivesCompleteAndInOrderWhileConsumerLags();
    void vanishedTerminalIsReportedOnceAndAnotherOpens();
    void openFailuresAreClassified();
};

void TestPtyLink::bytesFlowBothWaysWithoutModemLines()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    EngineRig rig;
    RigLink link(rig);

    const PortOpenResult result = link.open({pty.slavePath()});
    QVERIFY2(result.ok(), qPrintable(result.reason));
    // A pseudo-terminal has no modem lines, and the link reports them as unknown rather than as
    // off.
    QCOMPARE(link.dsr(), std::nullopt);
    QCOMPARE(link.cts(), std::nullopt);

    std::atomic<bool> &txDone = rig.engine.state().TxDone;
    // Cleared first, so that the value awaited below can come from this write alone.
    txDone = false;
    QVERIFY(link.writeLine("@CH\r\n"));
    QTRY_COMPARE(pty.received(), QByteArray("@CH\r\n"));
    QTRY_VERIFY(txDone);

    QCOMPARE(pty.send("*CH=1B\r\n"), 8);
    QTRY_COMPARE(rig.engine.ring().count(), 8);
    QCOMPARE(testing::popRing(rig.engine.ring(), 100), QByteArray("*CH=1B\r\n"));

    // DTR has no line to drive here; it must not turn into a line error.
    link.setDtr(false);
    link.setDtr(true);
    QCOMPARE(link.dsr(), std::nullopt);
    rig.engine.inbox().drain();
    QVERIFY(testing::monitorMessages(rig.monitor).isEmpty());
    QCOMPARE(rig.alerts.beeps, 0);
}

void TestPtyLink::burstArrivesCompleteAndInOrderWhileConsumerLags()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    EngineRig rig;
    RigLink link(rig);
    QVERIFY(link.open({pty.slavePath()}).ok());
    const QByteArray burst = testing::burstPattern(64 * 1024);

    qsizetype sent = 0;
    // The terminal may take less than offered; sent moves on by what it took, and the next call
    // offers the rest. consumeSlowly() calls this after every slice. Once everything is sent the
    // slice is empty and adds 0.
    const auto feed = [&] { sent += pty.send(QByteArrayView(burst).sliced(sent)); };
    feed();
    // Nobody reads for a while: the ring fills and the terminal holds the rest.
    QTRY_COMPARE(rig.engine.ring().count(), engine::RxRing::kCells);
    feed();

    QCOMPARE(testing::consumeSlowly(rig, burst.size(), feed), burst);
    QCOMPARE(sent, burst.size());
    QCOMPARE(rig.engine.ring().takeLost(), 0u);
    QCOMPARE(testing::echoedReceived(rig.monitor), burst);
}

void TestPtyLink::vanishedTerminalIsReportedOnceAndAnotherOpens()
{
    auto pty = std::make_unique<PtyPair>();
    QVERIFY(pty->isValid());
    const QString firstPath = pty->slavePath();
    EngineRig rig;
    RigLink link(rig);
    QVERIFY(link.open({firstPath}).ok());
    QSignalSpy lost(&link, &SerialLink::lost);

    QCOMPARE(pty->send("*CH=1B\r\n"), 8);
    QTRY_COMPARE(rig.engine.ring().count(), 8);
    pty->closeMaster();
    // The loss is announced through the inbox, so it is drained anew at each attempt; the comma
    // operator then yields the count to compare.
    QTRY_COMPARE((rig.engine.inbox().drain(), lost.count()), 1);

    QVERIFY(!link.isOpen());
    const QStringList messages = testing::monitorMessages(rig.monitor);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral(">Port %1 is gone (").arg(firstPath)),
             qPrintable(messages.first()));
    // Bytes received before the loss stay readable in the ring, which is why all 8 are awaited
    // there before the master is closed.
    QCOMPARE(testing::popRing(rig.engine.ring(), 100), QByteArray("*CH=1B\r\n"));

    PtyPair next;
    QVERIFY(next.isValid());
    QVERIFY(link.open({next.slavePath()}).ok());
    QVERIFY(link.writeLine("@MO\r\n"));
    QTRY_COMPARE(next.received(), QByteArray("@MO\r\n"));
    rig.engine.inbox().drain();
    QCOMPARE(lost.count(), 1);
    QCOMPARE(testing::monitorMessages(rig.monitor).size(), 1);
}

void TestPtyLink::openFailuresAreClassified()
{
    SerialPortDevice missing;
    const PortOpenResult notFound = missing.open({QStringLiteral("/dev/zmt-no-such-port")});
    QCOMPARE(notFound.failure, OpenFailure::NotFound);
    QCOMPARE(notFound.reason, qt_error_string(ENOENT));
    QVERIFY(!missing.isOpen());
    QCOMPARE(missing.dsr(), std::nullopt);

    PtyPair pty;
    QVERIFY(pty.isValid());
    EngineRig rig;
    RigLink link(rig);
    QVERIFY(link.open({pty.slavePath()}).ok());
    // The link still holds the terminal, so a second device is refused as busy rather than sharing
    // the bytes.
    SerialPortDevice second;
    QCOMPARE(second.open({pty.slavePath()}).failure, OpenFailure::Busy);
}

QTEST_GUILESS_MAIN(TestPtyLink)
#include "tst_ptylink.moc"
