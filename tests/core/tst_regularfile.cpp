/*
 * Checks how paths are read, opened and judged replaceable: ordinary files and links to them are
 * used, other things are refused with a reason in words, and reading has a size limit. Before each
 * test, init makes a fresh temporary folder in which the test sets up what the path names. The
 * first two tests then pass one path through the reading, replacing and opening functions in turn
 * and look at the file system afterwards. The limit test uses readRegularFile alone, in one row on
 * a file outside the folder.
 */
#include "FileTestSupport.h"
#include "core/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zmt::core;
using zmt::testing::readAll;
using zmt::testing::writeAll;

namespace {

constexpr QByteArrayView kContent = "[Status]\nMode=FreqMode\n";

// The ways a path can name what is not a file, made in `dir`. A socket stays
// open until it goes.
class PathKind
{
public:
    // Makes the thing at once. The results of the system calls are not looked at here; the test
    // notices a path that was not made because typeOf gives 0 for it.
    PathKind(const QString &kind, const QTemporaryDir &dir)
        : m_path(dir.filePath(QStringLiteral("survey.AMF")))
    {
        const QByteArray path = QFile::encodeName(m_path);
        if (kind == QLatin1String("folder")) {
            ::mkdir(path.constData(), 0700);
        } else if (kind == QLatin1String("FIFO")) {
            ::mkfifo(path.constData(), 0600);
        } else if (kind == QLatin1String("link to /dev/zero")) {
            ::symlink("/dev/zero", path.constData());
        } else if (kind == QLatin1String("socket")) {
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            // The address holds only a short path (108 bytes on Linux). At most one byte less is
            // copied, and the zeroed structure supplies the closing NUL.
            std::memcpy(address.sun_path, path.constData(),
                        std::min(size_t(path.size()), sizeof address.sun_path - 1));
            // Binding is what makes the entry in the folder. Closing the descriptor later does not
            // remove that entry; it goes with the temporary folder.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
            ::listen(fd, 1);
            m_fds.append(fd);
        } else if (kind == QLatin1String("link loop")) {
            ::symlink(path.constData(), path.constData());
        }
    }
    ~PathKind()
    {
        for (const int fd : std::as_const(m_fds))
            ::close(fd);
    }
    // A copy would close the same descriptors a second time.
    PathKind(const PathKind &) = delete;
    PathKind &operator=(const PathKind &) = delete;

    const QString &path() const { return m_path; }

private:
    QString m_path;
    QList<int> m_fds;
};

// Uses lstat to see the link and not its target: a link to /dev/zero counts as a link, and a link
// loop, which stat cannot follow, still has a type. 0 means that the path could not be looked at.
mode_t typeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

} // namespace

class TestRegularFile : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so the survey.AMF of one row
    // never meets the next. The assignment deletes the folder of the row before.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void whatIsNoFileIsRefusedForEveryUse_data();
    void whatIsNoFileIsRefusedForEveryUse();
    void filesAndLinksToThemAreUsed_data();
    void filesAndLinksToThemAreUsed();
    void readingStopsAtTheLimit_data();
    void readingStopsAtTheLimit();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestRegularFile::whatIsNoFileIsRefusedForEveryUse_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("folder") << "folder"
                            << "a folder, not a file";
    // Opened as usual, either would wait for its other end for ever.
    QTest::newRow("FIFO") << "FIFO"
                          << "a FIFO (named pipe), not a file";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero"
                                       << "a character device, not a file";
    QTest::newRow("socket") << "socket"
                            << "a socket, not a file";
    QTest::newRow("link loop") << "link loop"
                               << "a loop of symbolic links";
}

// Each use refuses with the same words and leaves the thing as it was.
void TestRegularFile::whatIsNoFileIsRefusedForEveryUse()
{
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    // Lives until the function returns, so a socket is still listening during every use below.
    const PathKind made(kind, *m_dir);
    const QString &path = made.path();
    const mode_t type = typeOf(path);
    QVERIFY(type != 0);

    const FileContent content = readRegularFile(path, kSettingsFileLimit);
    QCOMPARE(content.refusal, refusal);
    // Refused is not missing: `missing` is for a path that leads to nothing, as the next test
    // checks.
    QVERIFY(!content.missing);
    QVERIFY(content.bytes.isEmpty());
    QCOMPARE(checkReplaceable(path), refusal);
    // Truncate matters as much as Append, since neither mode may get as far as an open file.
    for (const WriteMode mode : {WriteMode::Append, WriteMode::Truncate}) {
        QString why;
        QVERIFY(!openForWriting(path, mode, &why));
        QCOMPARE(why, refusal);
    }
    QString why;
    QVERIFY(!openForReading(path, &why));
    QCOMPARE(why, refusal);
    // Had one of the uses put a plain file in place of the link, FIFO or folder, the type would
    // differ now.
    QCOMPARE(typeOf(path), type);
}

void TestRegularFile::filesAndLinksToThemAreUsed_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("file") << true << false;
    QTest::newRow("link to a file") << true << true;
    QTest::newRow("nothing there") << false << false;
    // The link exists but its target does not. Reading reports the file missing, while writing
    // makes the target through the link.
    QTest::newRow("link to nothing") << false << true;
}

void TestRegularFile::filesAndLinksToThemAreUsed()
{
    QFETCH(bool, exists);
    QFETCH(bool, throughLink);
    const QString target = m_dir->filePath(QStringLiteral("survey.AMF"));
    const QString path = throughLink ? m_dir->filePath(QStringLiteral("link.AMF")) : target;
    if (exists)
        writeAll(target, kContent.toByteArray());
    if (throughLink)
        QVERIFY(QFile::link(target, path));

    const FileContent content = readRegularFile(path, kSettingsFileLimit);
    QCOMPARE(content.refusal, QString());
    QCOMPARE(content.missing, !exists);
    QCOMPARE(content.bytes, exists ? kContent.toByteArray() : QByteArray());
    // A path with nothing at it may be written too, so there is no refusal in any of the four
    // rows.
    QCOMPARE(checkReplaceable(path), QString());
    QString why;
    const std::unique_ptr<QFile> reader = openForReading(path, &why);
    QCOMPARE(bool(reader), exists);
    if (reader)
        QCOMPARE(reader->readAll(), kContent.toByteArray());
    else
        QCOMPARE(why, QStringLiteral("No such file or directory"));

    std::unique_ptr<QFile> appender = openForWriting(path, WriteMode::Append, &why);
    QVERIFY2(appender, qPrintable(why));
    QCOMPARE(appender->write("Value=8C\n"), 9);
    // Deleting the QFile flushes and closes it; without that the nine bytes could still be in its
    // buffer when the file is read back.
    appender.reset();
    // Read through the target's own name, which proves that the write followed the link. A missing
    // file starts out empty, so only the new line is in it.
    QCOMPARE(readAll(target), (exists ? kContent.toByteArray() : QByteArray()) + "Value=8C\n");

    std::unique_ptr<QFile> truncated = openForWriting(path, WriteMode::Truncate, &why);
    QVERIFY2(truncated, qPrintable(why));
    QCOMPARE(truncated->write("x\n"), 2);
    truncated.reset();
    QCOMPARE(readAll(target), QByteArray("x\n"));
    // The link must still be a link after reading, appending and truncating.
    QCOMPARE(QFileInfo(path).isSymLink(), throughLink);
}

void TestRegularFile::readingStopsAtTheLimit_data()
{
    QTest::addColumn<QString>("path");
    // Used only by rows with an empty path, for which the test makes the file itself; -1 goes with
    // the file that exists already.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("refusal");
    constexpr qint64 kLimit = 1024;
    QTest::newRow("empty") << QString() << qint64(0) << QString();
    // The limit is inclusive: 1024 bytes are read, 1025 are refused.
    QTest::newRow("at the limit") << QString() << kLimit << QString();
    QTest::newRow("one byte beyond")
        << QString() << kLimit + 1
        << "1025 bytes, more than a settings or graph file holds (1024 at most)";
    // A file of the kernel's says it is empty: only reading finds it larger.
    QTest::newRow("larger than it says")
        << "/proc/self/maps" << qint64(-1)
        << "bytes, more than a settings or graph file holds (1024 at most)";
}

void TestRegularFile::readingStopsAtTheLimit()
{
    QFETCH(QString, path);
    QFETCH(qint64, size);
    QFETCH(QString, refusal);
    const QByteArray bytes(size < 0 ? 0 : size, 'x');
    if (path.isEmpty()) {
        path = m_dir->filePath(QStringLiteral("zmt.ini"));
        writeAll(path, bytes);
    }
    const FileContent content = readRegularFile(path, 1024);
    // Compared from the end, because the byte count at the front of the /proc message is not known
    // beforehand. The next check makes sure that a row without a refusal really got none.
    QVERIFY2(content.refusal.endsWith(refusal), qPrintable(content.refusal));
    QCOMPARE(content.refusal.isEmpty(), refusal.isEmpty());
    // Beyond the limit nothing is handed over, not even the first 1024 bytes.
    QCOMPARE(content.bytes, refusal.isEmpty() ? bytes : QByteArray());
}

// Runs without a GUI, as files are all it needs.
QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
