// Long surveys from the command line: zmt-cli scan --log until interrupted,
// and zmt-cli heatmap of the log.
#include "CliRun.h"
#include "FileTestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

namespace {

// Limit in milliseconds for the processes these tests start through QProcess themselves. It only
// bounds a hang; a normal run ends long before.
constexpr int kWaitMs = 30000;

using zmt::testing::Interruption;
using zmt::testing::zmtCli;
using zmt::testing::zmtCliInterrupted;
using Run = zmt::testing::CliRun;

// A scan of 16 channels, 30 to 45, which is where the 17 in the checks below comes from: a table
// has a header and 16 lines, a log row a time and 16 levels. With 0 sweeps the scan runs until
// something stops it.
QStringList scanArgs(int sweeps, const QString &log)
{
    return {"scan",    "--sim", "--seed", "5",  "--model",  "3",
            "--start", "30",    "--end",  "45", "--sweeps", QString::number(sweeps),
            "--log",   log};
}

using zmt::testing::readAll;

// The log checked with nothing of the terminal's own reader: the header
// names the channels 30 to 45 of the 434 MHz plan, and every line is a
// whole row of an ISO 8601 time and 16 levels. Returns the rows.
int checkedRows(const QByteArray &content)
{
    // A last line without its newline may be a cut row, so it makes the whole log count as bad.
    // Empty content ends here too. Every fault gives -1, which no caller accepts as a row count.
    if (!content.endsWith('\n'))
        return -1;
    // The last newline is removed before splitting, or the list would end with an empty line that
    // fails the field count.
    const QList<QByteArray> lines = content.chopped(1).split('\n');
    QStringList header{QStringLiteral("timestamp")};
    // Channel 30 becomes ch30_433.4500MHz, from 433.0750 + 30 * 0.0125.
    for (int channel = 30; channel <= 45; ++channel)
        header.append(
            QStringLiteral("ch%1_%2MHz").arg(channel).arg(433.0750 + channel * 0.0125, 0, 'f', 4));
    if (lines.first() != header.join(u',').toLatin1())
        return -1;
    for (const QByteArray &line : lines.mid(1)) {
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() != 17 ||
            !QDateTime::fromString(QString::fromLatin1(fields[0]), Qt::ISODateWithMs).isValid())
            return -1;
        for (const QByteArray &field : fields.mid(1)) {
            bool ok = false;
            // toInt gives 0 for text that is no number, and ok tells that apart. An empty field
            // fails the same way.
            const int level = field.toInt(&ok);
            if (!ok || level < -140 || level > -10)
                return -1;
        }
    }
    // The header is not counted, so a log with nothing but a header gives 0, which is valid and
    // differs from -1.
    return int(lines.size()) - 1;
}

} // namespace

class TestSurveyCommands : public QObject
{
    Q_OBJECT

private slots:
    void scanUntilInterruptedLeavesACompleteLog_data();
    void scanUntilInterruptedLeavesACompleteLog();
    void scanUnderTimeoutEndsWithItsTable();
    void scanLogsEachOfItsSweeps();
    void logThatCannotBeWrittenIsExitOne();
    void logPastAFileSizeLimitIsExitOne();
    void heatmapDrawsTheLog_data();
    void heatmapDrawsTheLog();
    void heatmapRefusesBadLogs_data();
    void heatmapRefusesBadLogs();
    void heatmapLeavesOutACutLastLine();
};

void TestSurveyCommands::scanUntilInterruptedLeavesACompleteLog_data()
{
    zmt::testing::addInterruptionRows();
}

// Runs an endless scan, interrupts it once the third sweep is reported, and checks that table, log
// and progress messages agree with each other.
void TestSurveyCommands::scanUntilInterruptedLeavesACompleteLog()
{
    QFETCH(Interruption, interruption);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("survey.csv"));
    // Its progress comes on standard error.
    const Run run = zmtCliInterrupted(scanArgs(0, log), "sweep 3\n", interruption);
    const QByteArray &err = run.err;
    QVERIFY2(run.exitCode == 0, err.constData());
    // The last table still comes, after the answer that was under way.
    const QList<QByteArray> table = run.out.trimmed().split('\n');
    QCOMPARE(table.size(), 17);

    const QByteArray content = readAll(log);
    const int rows = checkedRows(content);
    // The signal goes out only after "sweep 3" was seen, so at least three rows must be there.
    // More may be, as the scan goes on until the signal arrives.
    QVERIFY2(rows >= 3, content.constData());
    // Every sweep the scan counted is a row of the log.
    const auto sweepLine = [](int n) {
        // The newline is part of the text searched for; without it, "sweep 3" would also be found
        // in "sweep 31".
        return QByteArray("sweep " + QByteArray::number(n) + '\n');
    };
    QVERIFY(err.contains(sweepLine(rows)));
    // Together with the line above, this makes the last sweep reported the last row logged: no row
    // is missing and none was written unreported.
    QVERIFY(!err.contains(sweepLine(rows + 1)));
#ifdef ZMT_CLI_HEATMAP
    const QString picture = dir.filePath(QStringLiteral("survey.png"));
    const Run drawn = zmtCli({QStringLiteral("heatmap"), log, picture});
    QVERIFY2(drawn.exitCode == 0, drawn.err.constData());
    QVERIFY(QFile::exists(picture));
#endif

    // A second opinion from Python's csv module. Where python3 is not installed, the test ends
    // here as passed, since the checks above have all been made.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return;
    QProcess reader;
    reader.start(python, {QStringLiteral("-c"),
                          QStringLiteral("import csv, sys\n"
                                         "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
                                         "print(len(rows), sorted({len(r) for r in rows}))"),
                          log});
    QVERIFY(reader.waitForFinished(kWaitMs));
    // Python counts the header as a row, hence rows + 1. The set of row lengths must hold 17
    // alone, so no row is shorter or longer.
    QCOMPARE(reader.readAllStandardOutput().trimmed(), QByteArray::number(rows + 1) + " [17]");
}

// GNU timeout signals the scan and then its process group: two signals in
// a row, the second often while the scan finishes.
void TestSurveyCommands::scanUnderTimeoutEndsWithItsTable()
{
    const QString timeout = QStandardPaths::findExecutable(QStringLiteral("timeout"));
    if (timeout.isEmpty())
        QSKIP("no timeout command");
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("survey.csv"));
    QProcess process;
    // Sends SIGINT after 2 seconds. With --preserve-status the scan's own exit code comes through;
    // timeout would otherwise report 124 and hide it.
    process.start(timeout,
                  QStringList{"--preserve-status", "-s", "INT", "2", ZMT_CLI} + scanArgs(0, log));
    QVERIFY(process.waitForFinished(kWaitMs));
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, err.constData());
    QCOMPARE(process.readAllStandardOutput().trimmed().split('\n').size(), 17);
    // How many sweeps fit into 2 seconds depends on the machine, so any row count will do as long
    // as the log is well formed.
    QVERIFY(checkedRows(readAll(log)) >= 0);
}

void TestSurveyCommands::scanLogsEachOfItsSweeps()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("four.csv"));
    const Run run = zmtCli(scanArgs(4, log));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // A limited scan ends by itself and logs exactly as many rows as it was asked for.
    QCOMPARE(checkedRows(readAll(log)), 4);
}

void TestSurveyCommands::logThatCannotBeWrittenIsExitOne()
{
    QTemporaryDir dir;
    // The parent folders don't exist, so the log can't be created. The scan has no sweep limit, so
    // it ends only if this failure stops it.
    const QString log = dir.filePath(QStringLiteral("no/such/folder/survey.csv"));
    const Run run = zmtCli(scanArgs(0, log));
    QCOMPARE(run.exitCode, 1);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains("zmt-cli scan: cannot write the log"), run.err.constData());
}

// A file-size limit (ulimit -f) as a full disk an ordinary user can make:
// the write fails instead of the signal ending the scan, and the log keeps
// only whole rows.
void TestSurveyCommands::logPastAFileSizeLimitIsExitOne()
{
    // The header and a few rows.
    static constexpr rlim_t kLimit = 1000;
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("survey.csv"));
    QProcess process;
    // The modifier runs in the child between fork and exec. The limit therefore holds for the scan
    // alone, while the test process can go on writing files of any size.
    process.setChildProcessModifier([] {
        const rlimit limit{kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    // Unlimited sweeps make sure that the log reaches the limit sooner or later; the failed write
    // is what ends the scan.
    process.start(QStringLiteral(ZMT_CLI), scanArgs(0, log));
    QVERIFY(process.waitForFinished(kWaitMs));
    const QByteArray err = process.readAllStandardError();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QByteArray message =
        "zmt-cli scan: survey log: writing " + log.toLocal8Bit() + " failed: File too large\n";
    QVERIFY2(err.contains(message), err.constData());
    // The table is printed even though the log failed, so the levels measured so far are not lost.
    QCOMPARE(process.readAllStandardOutput().trimmed().split('\n').size(), 17);
    const QByteArray content = readAll(log);
    QVERIFY(content.size() <= qsizetype(kLimit));
    // The header takes 282 of the 1000 bytes, which leaves room for some rows. The row the limit
    // cut into must be gone again, or the missing line end would give -1.
    QVERIFY2(checkedRows(content) >= 1, content.constData());
}

void TestSurveyCommands::heatmapDrawsTheLog_data()
{
    QTest::addColumn<QString>("picture");
    // The expected first bytes of the picture. The PNG row passes its length, 24, because the text
    // holds zero bytes that would end it early: 8 bytes of signature, 4 of chunk length, 4 of
    // chunk type and 4 each for width 0x0578 = 1400 and height 0x0384 = 900.
    QTest::addColumn<QByteArray>("start");
    // A PNG's header, its width and height 1400 x 900 in its first chunk.
    QTest::newRow("PNG") << QStringLiteral("map.png")
                         << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x05\x78\0\0\x03\x84", 24);
    QTest::newRow("SVG") << QStringLiteral("map.svg") << QByteArray("<?xml");
    // The type must be recognised whatever the case of the extension.
    QTest::newRow("PDF, extension in capitals") << QStringLiteral("map.PDF") << QByteArray("%PDF");
}

void TestSurveyCommands::heatmapDrawsTheLog()
{
#ifndef ZMT_CLI_HEATMAP
    QSKIP("this build of zmt-cli draws no pictures");
#endif
    QFETCH(QString, picture);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("survey.csv"));
    QCOMPARE(zmtCli(scanArgs(3, log)).exitCode, 0);
    const Run run = zmtCli({QStringLiteral("heatmap"), log, dir.filePath(picture)});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // A complete log gives no warning at all, unlike the cut one in heatmapLeavesOutACutLastLine.
    QVERIFY(run.err.isEmpty());
    const QByteArray drawn = readAll(dir.filePath(picture));
    QVERIFY(drawn.size() > 1000);
    QCOMPARE(drawn.left(start.size()), start);
}

void TestSurveyCommands::heatmapRefusesBadLogs_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QByteArray>("message");
    // A log with a single channel, so a whole row has two fields: the time and one level.
    const QByteArray header = "timestamp,ch1_433.0875MHz\n";
    QTest::newRow("empty") << QByteArray() << QStringLiteral("map.png")
                           << QByteArray("the log is empty");
    QTest::newRow("header only") << header << QStringLiteral("map.png")
                                 << QByteArray("the log has a header but no sweeps");
    QTest::newRow("malformed") << header + "2026-05-04T12:00:01Z,-90,-91\n"
                               << QStringLiteral("map.png")
                               << QByteArray("line 2: 3 fields where the header names 2");
    // Here and in the next row the log itself is valid, which leaves the picture's name as the
    // only reason to refuse.
    QTest::newRow("picture of no known type")
        << header + "2026-05-04T12:00:01Z,-90\n"
        << QStringLiteral("map.gif") << QByteArray("the picture's type goes by its extension");
    QTest::newRow("picture in no folder")
        << header + "2026-05-04T12:00:01Z,-90\n"
        << QStringLiteral("none/map.svg") << QByteArray("none/map.svg: ");
}

void TestSurveyCommands::heatmapRefusesBadLogs()
{
#ifndef ZMT_CLI_HEATMAP
    QSKIP("this build of zmt-cli draws no pictures");
#endif
    QFETCH(QByteArray, content);
    QFETCH(QString, picture);
    QFETCH(QByteArray, message);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("survey.csv"));
    QFile file(log);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // The file has to be closed before the program starts, so that the buffered content is on disk
    // when it reads the log.
    file.close();
    const Run run = zmtCli({QStringLiteral("heatmap"), log, dir.filePath(picture)});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("zmt-cli heatmap: "), run.err.constData());
    QVERIFY2(run.err.contains(message), run.err.constData());
    // A refused log must not leave an empty or half-drawn picture behind.
    QVERIFY(!QFile::exists(dir.filePath(picture)));
}

// A log copied while the scan still wrote it: drawn as the log of its
// whole rows is.
void TestSurveyCommands::heatmapLeavesOutACutLastLine()
{
#ifndef ZMT_CLI_HEATMAP
    QSKIP("this build of zmt-cli draws no pictures");
#endif
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("whole")) &&
            QDir(dir.path()).mkpath(QStringLiteral("cut")));
    // The same name, for the same title.
    const QString whole = dir.filePath(QStringLiteral("whole/survey.csv"));
    const QString cut = dir.filePath(QStringLiteral("cut/survey.csv"));
    QCOMPARE(zmtCli(scanArgs(3, whole)).exitCode, 0);
    const QByteArray content = readAll(whole);
    zmt::testing::writeAll(cut, content + content.split('\n').at(1).chopped(2));

    const Run wholeMap = zmtCli({QStringLiteral("heatmap"), whole, whole + ".png"});
    const Run cutMap = zmtCli({QStringLiteral("heatmap"), cut, cut + ".png"});
    QVERIFY2(cutMap.exitCode == 0, cutMap.err.constData());
    QCOMPARE(cutMap.err, "zmt-cli heatmap: warning: " + cut.toLocal8Bit() +
                             ": line 5 has no line end (was the log copied while a scan wrote "
                             "it?): drawn without it\n");
    QCOMPARE(wholeMap.exitCode, 0);
    // Byte equality shows that the fragment left no trace in the picture, neither in the data nor
    // in the axes.
    QVERIFY(readAll(cut + ".png") == readAll(whole + ".png"));
}

QTEST_GUILESS_MAIN(TestSurveyCommands)
#include "tst_surveycommands.moc"
