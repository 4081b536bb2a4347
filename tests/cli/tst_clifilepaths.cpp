// zmt-cli given paths that name no file: each is refused at once, by name,
// and left as it was.
#include "CliRun.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

using zmt::testing::zmtCli;
using Run = zmt::testing::CliRun;

// A graph file convert reads: one channel of the 434 MHz model.
constexpr char kGraphFile[] = "[Model Name]\nNumber=0\n[Status]\nMode=FreqMode\nMinCh=0\n"
                              "MaxCh=0\nStartCh=0\nEndCh=0\n[RSSI Level]\nValue=8C\n"
                              "PeakValue=8C\n";

// The smallest scan, two channels and one sweep; the rows add the path option. No word here holds
// a dot, so the substitution loop in the test leaves them all alone.
const QStringList kScan{"scan", "--sim", "--model", "3",        "--start",
                        "0",    "--end", "1",       "--sweeps", "1"};

// The kind of thing at the path itself. lstat does not follow a link, so the link to /dev/zero
// reports as a link and not as the device behind it; 0 means that nothing is there.
mode_t typeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

} // namespace

// Each row makes a FIFO or a link to /dev/zero in a fresh directory, hands its path to zmt-cli and
// expects a refusal that gives the reason.
class TestCliFilePaths : public QObject
{
    Q_OBJECT

private slots:
    void refusedAndLeftAsItWas_data();
    void refusedAndLeftAsItWas();
};

void TestCliFilePaths::refusedAndLeftAsItWas_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    // True makes a FIFO, false a link to /dev/zero. The link's expected reason is the device one,
    // as the program must judge what the link leads to.
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QString>("reason");

    const QString fifo = QStringLiteral("a FIFO (named pipe), not a file");
    const QString device = QStringLiteral("a character device, not a file");
    // PATH stands for the thing, GOOD for a sound graph file.
    QTest::newRow("scan --out, link to /dev/zero")
        << kScan + QStringList{"--out", "PATH"} << "z.AMF" << false << device;
    QTest::newRow("scan --out, FIFO")
        << kScan + QStringList{"--out", "PATH"} << "z.AMF" << true << fifo;
    QTest::newRow("scan --log, FIFO")
        << kScan + QStringList{"--log", "PATH"} << "z.csv" << true << fifo;
    // Ten points are the least a time file takes; with fewer the command would fail over --points
    // and never show how it treats the path.
    QTest::newRow("sample --out, FIFO")
        << QStringList{"sample",   "--sim", "--model",    "3", "--channel", "5",
                       "--points", "10",    "--interval", "1", "--out",     "PATH"}
        << "z.AMT" << true << fifo;
#ifdef ZMT_CLI_CONVERT
    // Reading /dev/zero never reaches an end, and opening a FIFO waits for the other side, so a
    // command that did not look first would hang here.
    QTest::newRow("convert from /dev/zero")
        << QStringList{"convert", "PATH", "chart.png"} << "z.AMF" << false << device;
    QTest::newRow("convert from a FIFO")
        << QStringList{"convert", "PATH", "chart.png"} << "z.AMF" << true << fifo;
    QTest::newRow("convert to a FIFO, table")
        << QStringList{"convert", "GOOD", "PATH"} << "z.csv" << true << fifo;
    QTest::newRow("convert to a FIFO, image")
        << QStringList{"convert", "GOOD", "PATH"} << "z.png" << true << fifo;
#endif
#ifdef ZMT_CLI_HEATMAP
    QTest::newRow("heatmap from a FIFO")
        << QStringList{"heatmap", "PATH", "map.png"} << "z.csv" << true << fifo;
#endif
}

void TestCliFilePaths::refusedAndLeftAsItWas()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    QFETCH(bool, fifo);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    const QString good = dir.filePath(QStringLiteral("good.AMF"));
    QFile file(good);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kGraphFile);
    file.close();
    // The placeholders are matched before the dot test, and each word is replaced at most once, so
    // a finished path is not prefixed again. Other words with a dot are file names: chart.png
    // moves into the temporary directory instead of landing in the working directory.
    for (QString &argument : arguments) {
        if (argument == QLatin1String("PATH"))
            argument = path;
        else if (argument == QLatin1String("GOOD"))
            argument = good;
        else if (argument.contains(u'.'))
            argument = dir.filePath(argument);
    }
    // Taken before the run, to compare with afterwards.
    const mode_t type = typeOf(path);

    // A command stuck on the path runs into this limit and keeps exit code -1, which fails the
    // next check.
    const Run run = zmtCli(arguments, 30000);
    QCOMPARE(run.exitCode, 1);
    // Either wording will do, but the full path must stand right before the reason.
    QVERIFY2(run.err.contains((path + QStringLiteral(": ") + reason).toLocal8Bit()) ||
                 run.err.contains(
                     (path + QStringLiteral(" cannot be written: ") + reason).toLocal8Bit()),
             run.err.constData());
    // Had the command put a regular file in place of the link or FIFO, or removed it, the type
    // would differ.
    QCOMPARE(typeOf(path), type);
}

QTEST_GUILESS_MAIN(TestCliFilePaths)
#include "tst_clifilepaths.moc"
