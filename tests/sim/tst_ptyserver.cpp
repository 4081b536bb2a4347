/*
 * Checks that a virtual module can be reached through a pseudo terminal, and that the symbolic
 * link naming the device is created, guarded and removed properly. Bytes a client writes to the
 * device go through PtyServer to the module, and its answers come back the same way. Server and
 * client share one thread in most tests, so waiting is done with the QTRY macros, which keep the
 * event loop running. Two tests start the zmt-sim program itself, to check exit codes, messages
 * and what happens when the process is killed.
 */
#include "sim/PtyServer.h"
#include "sim/VirtualModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using zmt::sim::CommMode;
using zmt::sim::LinkLock;
using zmt::sim::PtyServer;
using zmt::sim::VirtualModule;

namespace {

// A serial client as a plain program would be: open, write, read.
class Client
{
public:
    // O_NONBLOCK matters because the server runs in this same thread: a blocking read would stop
    // the event loop that has to deliver the answer. O_NOCTTY keeps the device from becoming the
    // controlling terminal of the test process.
    explicit Client(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {}
    ~Client() { close(); }
    // The client owns its descriptor; a copy would close the same number a second time.
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // May be called repeatedly. Resetting to -1 keeps the destructor from closing a number that
    // the system may have given to another file since.
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    // True only if the system took all bytes in one call; a partial write counts as failure and is
    // not continued.
    bool write(const QByteArray &bytes)
    {
        return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    // Drains what is there now and returns everything received since the client was made, not just
    // the new part. That lets a QTRY macro call it repeatedly until the text is complete, and it
    // is why later expected values still begin with earlier answers. No data, end of file and
    // errors all end the loop.
    QByteArray read()
    {
        char buffer[256];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            m_received.append(buffer, n);
        }
        return m_received;
    }

private:
    int m_fd;
    QByteArray m_received;
};

} // namespace

class TestPtyServer : public QObject
{
    Q_OBJECT

private slots:
    void answersThroughTheDevice();
    void closingTheDeviceReleasesDtr();
    void boundsOutputTheClientLeavesUnread();
    void replacesAStaleLinkAndRemovesItOnClose_data();
    void replacesAStaleLinkAndRemovesItOnClose();
    void refusesAPathAnotherServerServes();
    void zmtSimTakesOverOnlyFromADeadServer();
    void zmtSimRefusesALossThatIsNoProbability_data();
    void zmtSimRefusesALossThatIsNoProbability();
    void leavesOtherFilesAlone_data();
    void leavesOtherFilesAlone();
};

void TestPtyServer::answersThroughTheDevice()
{
    QTemporaryDir dir;
    VirtualModule module;
    // The module is declared before the server that gets its pointer. Locals are destroyed in
    // reverse order, so the server goes first.
    PtyServer server(&module);
    const QString link = dir.filePath(QStringLiteral("zmt"));
    QVERIFY2(server.listen(link), qPrintable(server.errorString()));
    QCOMPARE(QFileInfo(link).symLinkTarget(), server.devicePath());

    Client client(link);
    QVERIFY(client.isOpen());
    QVERIFY(client.write("@CH\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(client.read(), QByteArray("*CH=1B\r\n"), 5000);
    QVERIFY(client.write("@CH05\r\n@MO\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(client.read(), QByteArray("*CH=1B\r\n*CH=05\r\n*MO=03\r\n"), 5000);
}

// The end of the inner block closes the device, which the module must see as DTR dropping, and
// that takes it out of binary mode. The server has to notice this on its own, hence the wait. A
// second client then finds the module in command mode.
void TestPtyServer::closingTheDeviceReleasesDtr()
{
    QTemporaryDir dir;
    VirtualModule module;
    PtyServer server(&module);
    const QString link = dir.filePath(QStringLiteral("zmt"));
    QVERIFY(server.listen(link));
    {
        Client client(link);
        QVERIFY(client.write("@MDBI\r\n"));
        QTRY_COMPARE_WITH_TIMEOUT(client.read(), QByteArray("*MD=BI\r\n"), 5000);
        QVERIFY(module.dtr());
        QCOMPARE(module.commMode(), CommMode::Binary);
    }
    QTRY_COMPARE_WITH_TIMEOUT(module.commMode(), CommMode::Command, 5000);
    QVERIFY(!server.hasClient());

    Client again(link);
    QTRY_VERIFY_WITH_TIMEOUT(server.hasClient(), 5000);
    QVERIFY(again.write("@MD\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(again.read(), QByteArray("*MD=CD\r\n"), 5000);
}

// A client that opens the device and does not read: the system's buffers
// fill, then the server keeps no more than its bound and counts the rest.
void TestPtyServer::boundsOutputTheClientLeavesUnread()
{
    QTemporaryDir dir;
    VirtualModule module;
    PtyServer server(&module);
    const QString link = dir.filePath(QStringLiteral("zmt"));
    QVERIFY(server.listen(link));
    Client client(link);
    QTRY_VERIFY_WITH_TIMEOUT(server.hasClient(), 5000);
    QSignalSpy drops(&server, &PtyServer::outputDropped);

    // Far more than a pty buffers and the server keeps together.
    const QByteArray line(1022, 'x');
    const qint64 lines = 4096;
    for (int i = 0; i < lines; ++i)
        module.injectLine(line);
    // Exactly the bound, not merely below it: the buffer is filled up to the last byte before
    // anything is dropped.
    QCOMPARE(server.pendingOutput(), PtyServer::kMaxPendingOutput);
    QVERIFY(server.droppedOutput() > 0);
    // A whole run of dropped lines is reported by one signal, not by one per line.
    QCOMPARE(drops.size(), 1);
    QVERIFY(drops.first().first().toLongLong() > 0);

    // Reading at last, the client gets all that was not dropped.
    QTRY_COMPARE_WITH_TIMEOUT(client.read().size() + server.droppedOutput(), lines * 1024, 10000);
}

void TestPtyServer::replacesAStaleLinkAndRemovesItOnClose_data()
{
    QTest::addColumn<QByteArray>("lockFile");
    QTest::newRow("link only") << QByteArray();
    // What a server killed outright leaves: its lock file, no longer locked.
    QTest::newRow("lock file of a server that died") << QByteArray("pid 999999 (zmt-sim)\n");
}

// Covers a link whose target is gone, alone and together with a leftover lock file. Both must be
// taken over by listen() and removed by the server's destructor, since close() is not called here.
void TestPtyServer::replacesAStaleLinkAndRemovesItOnClose()
{
    QFETCH(QByteArray, lockFile);
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("zmt"));
    const QString lock = LinkLock::lockPathFor(link);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), link));
    // A null array means that no lock file is made. The file object ends with this block, so its
    // text is written and closed before the server looks at it.
    if (!lockFile.isNull()) {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lockFile);
    }
    VirtualModule module;
    {
        PtyServer server(&module);
        QVERIFY2(server.listen(link), qPrintable(server.errorString()));
        QCOMPARE(QFileInfo(link).symLinkTarget(), server.devicePath());
    }
    // exists() follows links and is false for one with a missing target, so only isSymLink() shows
    // that the link itself is gone.
    QVERIFY(!QFileInfo(link).isSymLink());
    QVERIFY(!QFileInfo::exists(link));
    QVERIFY(!QFileInfo::exists(lock));
}

// The refused server is destroyed before the checks, so its cleanup is tested as well: it must not
// remove a link or lock it never owned. Once the first server closes, the same path can be taken.
void TestPtyServer::refusesAPathAnotherServerServes()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("zmt"));
    VirtualModule first;
    PtyServer serving(&first);
    QVERIFY(serving.listen(link));

    VirtualModule second;
    {
        PtyServer intruder(&second);
        QVERIFY(!intruder.listen(link));
        QVERIFY2(
            intruder.errorString().contains(link + QStringLiteral(" is already served by pid ")),
            qPrintable(intruder.errorString()));
        QVERIFY(!intruder.isListening());
    }
    // The refused server took nothing from the one serving.
    QCOMPARE(QFileInfo(link).symLinkTarget(), serving.devicePath());
    QVERIFY(QFileInfo::exists(LinkLock::lockPathFor(link)));
    Client client(link);
    QVERIFY(client.write("@CH\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(client.read(), QByteArray("*CH=1B\r\n"), 5000);

    serving.close();
    PtyServer next(&second);
    QVERIFY2(next.listen(link), qPrintable(next.errorString()));
}

// The same with the program: the lock goes with the process however it ends.
void TestPtyServer::zmtSimTakesOverOnlyFromADeadServer()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("zmt"));
    QProcess first;
    first.start(QStringLiteral(ZMT_SIM), {"--pty", link});
    // The first output is the sign that the program has set up its link; reading the target
    // earlier could find none.
    QVERIFY(first.waitForReadyRead(5000));
    const QString firstDevice = QFileInfo(link).symLinkTarget();

    QProcess second;
    second.start(QStringLiteral(ZMT_SIM), {"--pty", link});
    QVERIFY(second.waitForFinished(5000));
    // Exit code 1 stands for a path that could not be served; wrong arguments give 2.
    QCOMPARE(second.exitCode(), 1);
    QVERIFY(second.readAllStandardError().contains(" is already served by pid "));
    QCOMPARE(QFileInfo(link).symLinkTarget(), firstDevice);

    // kill() gives the process no chance to clean up, so the third one meets whatever it left
    // behind. terminate() below, in contrast, must lead to an orderly exit with code 0 and both
    // files removed.
    first.kill();
    QVERIFY(first.waitForFinished(5000));
    QProcess third;
    third.start(QStringLiteral(ZMT_SIM), {"--pty", link});
    QVERIFY(third.waitForReadyRead(5000));
    const QByteArray listening = "listening on " + QFile::encodeName(link);
    QVERIFY(third.readAllStandardOutput().contains(listening));
    third.terminate();
    QVERIFY(third.waitForFinished(5000));
    QCOMPARE(third.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(link));
    QVERIFY(!QFileInfo::exists(LinkLock::lockPathFor(link)));
}

void TestPtyServer::zmtSimRefusesALossThatIsNoProbability_data()
{
    QTest::addColumn<QString>("loss");
    // Not a number fails every comparison, so a range check passes it.
    QTest::newRow("nan") << QStringLiteral("nan");
    QTest::newRow("inf") << QStringLiteral("inf");
    QTest::newRow("below 0") << QStringLiteral("-0.01");
    QTest::newRow("above 1") << QStringLiteral("1.01");
    QTest::newRow("no number") << QStringLiteral("half");
}

void TestPtyServer::zmtSimRefusesALossThatIsNoProbability()
{
    QFETCH(QString, loss);
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("zmt"));
    QProcess sim;
    sim.start(QStringLiteral(ZMT_SIM), {"--pty", link, "--loss", loss});
    QVERIFY(sim.waitForFinished(5000));
    QCOMPARE(sim.exitCode(), 2);
    // The message must be the very first thing on standard error, and the arguments are refused
    // before the program starts serving.
    QVERIFY(
        sim.readAllStandardError().startsWith("zmt-sim: --loss wants a probability from 0 to 1\n"));
    QVERIFY(!QFileInfo::exists(link));
}

void TestPtyServer::leavesOtherFilesAlone_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("message");
    QTest::newRow("at the path") << QString() << "exists and is not a symbolic link";
    QTest::newRow("at the lock path") << ".lock"
                                      << "exists and is not a lock file";
}

// A regular file where the link or the lock should go belongs to someone else. listen() must fail
// with a message fitting the place and leave the content as it was.
void TestPtyServer::leavesOtherFilesAlone()
{
    QFETCH(QString, suffix);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("precious"));
    QFile file(link + suffix);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    VirtualModule module;
    PtyServer server(&module);
    QVERIFY(!server.listen(link));
    QVERIFY2(server.errorString().contains(message), qPrintable(server.errorString()));
    QVERIFY(!server.isListening());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
    // The directory may hold that one file and nothing else, so a failed listen() leaves no link
    // or lock. QDir::System is needed to list links with a missing target too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{file.fileName().section(QLatin1Char('/'), -1)});
}

QTEST_GUILESS_MAIN(TestPtyServer)
#include "tst_ptyserver.moc"
