#include "sim/PtyServer.h"
#include "sim/VirtualModule.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using zmt::sim::CommMode;
using zmt::sim::PtyServer;
using zmt::sim::VirtualModule;

namespace {

// A serial client as a plain program would be: open, write, read.
class Client
{
public:
    explicit Client(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK))
    {}
    ~Client() { close(); }
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    bool write(const QByteArray &bytes)
    {
        return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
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
    void replacesAStaleLinkAndRemovesItOnClose();
    void refusesToReplaceARegularFile();
};

void TestPtyServer::answersThroughTheDevice()
{
    QTemporaryDir dir;
    VirtualModule module;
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

void TestPtyServer::replacesAStaleLinkAndRemovesItOnClose()
{
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("zmt"));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), link));
    VirtualModule module;
    {
        PtyServer server(&module);
        QVERIFY2(server.listen(link), qPrintable(server.errorString()));
        QCOMPARE(QFileInfo(link).symLinkTarget(), server.devicePath());
    }
    QVERIFY(!QFileInfo(link).isSymLink());
    QVERIFY(!QFileInfo::exists(link));
}

void TestPtyServer::refusesToReplaceARegularFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("precious"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    VirtualModule module;
    PtyServer server(&module);
    QVERIFY(!server.listen(path));
    QVERIFY(server.errorString().contains(QStringLiteral("not a symbolic link")));
    QVERIFY(!server.isListening());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
}

QTEST_GUILESS_MAIN(TestPtyServer)
#include "tst_ptyserver.moc"
