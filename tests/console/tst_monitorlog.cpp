/*
 * Runs traffic through a MonitorLog, which passes it on to the monitor and, while a file is open,
 * also writes it there line by line with a time in front. The tests compare the file's bytes with
 * what was echoed and check that the monitor is served even when the file fails. A clock that
 * advances with each reading makes the times predictable and shows how often the log asks for one.
 */
#include "EngineFakes.h"
#include "FileSystemConditions.h"
#include "FileTestSupport.h"
#include "console/MonitorLog.h"
#include "core/EncodingRule.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zmt;
using console::MonitorLog;
using zmt::testing::readAll;
using zmt::testing::RecordingMonitor;

namespace {

// Each reading of the clock is one millisecond after the last.
struct MonitorLogRig
{
    // Declared first and so destroyed last: `log` is gone before the directory and its files are
    // removed.
    QTemporaryDir dir;
    RecordingMonitor monitor;
    QDateTime start{QDate(2026, 3, 1), QTime(14, 5, 9, 120)};
    int readings = 0;
    core::EncodingRule encoding;
    // The clock counts after it is read, so the first time is `start` itself, .120, and the second
    // is .121. The function holds the rig's address and uses `start` and `readings`, which must
    // therefore be declared above.
    MonitorLog log{monitor, encoding, [this] { return start.addMSecs(readings++); }};

    QString path() const { return dir.filePath(QStringLiteral("monitor.log")); }
    QByteArray content() const { return readAll(path()); }
};

} // namespace

class TestMonitorLog : public QObject
{
    Q_OBJECT

private slots:
    void exchangeWithTimes();
    void linesAsTheyArrive_data();
    void linesAsTheyArrive();
    void endedLinesAreOnTheDiskAtOnce();
    void appendsToWhatIsThere();
    void unopenableFileLeavesTheMonitorAsItWas();
    void failedWriteClosesTheLog();
};

void TestMonitorLog::exchangeWithTimes()
{
    MonitorLogRig rig;
    // Reaches the monitor but not the file, which is not open yet. It takes no clock reading
    // either, as the first line in the file has .120.
    rig.log.echoReceived("before", false);
    QVERIFY(rig.log.open(rig.path()));
    rig.log.echoSent("@CH\r\n");
    rig.log.echoReceived("*CH=1B\r\n", false);
    rig.log.write(QStringLiteral(">LoRa command mode\r\n"));
    rig.log.echoReceived("A\r\n", true);
    rig.log.close();
    QCOMPARE(rig.content(), QByteArray("2026-03-01 14:05:09.120 @CH\n"
                                       "2026-03-01 14:05:09.121 *CH=1B\n"
                                       "2026-03-01 14:05:09.122 >LoRa command mode\n"
                                       "2026-03-01 14:05:09.123 A\n"));
    // The monitor gets everything, log or not.
    QCOMPARE(rig.monitor.log, (QStringList{"rx:before", "tx:@CH\r\n", "rx:*CH=1B\r\n",
                                           "msg:>LoRa command mode\r\n", "rxdata:A\r\n"}));
}

void TestMonitorLog::linesAsTheyArrive_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QByteArray>("logged");
    QTest::addColumn<core::TextEncoding>("encoding");
    // Times: .120, .121, ... one per chunk that starts a line.
    QTest::newRow("CR LF split between chunks")
        << QByteArrayList{"*CH=1", "B\r", "\n*MO=03\r\n"}
        << QByteArray("2026-03-01 14:05:09.120 *CH=1B\n2026-03-01 14:05:09.121 *MO=03\n")
        << core::TextEncoding::ShiftJis;
    // Four lines from one chunk share one clock reading. CR and LF each end a line when alone and
    // end a single line when together, so "\r\n" after "b\n" gives one empty line.
    QTest::newRow("lone CR, lone LF, empty line")
        << QByteArrayList{"a\rb\n\r\nc\r\n"}
        << QByteArray("2026-03-01 14:05:09.120 a\n2026-03-01 14:05:09.120 b\n"
                      "2026-03-01 14:05:09.120 \n2026-03-01 14:05:09.120 c\n")
        << core::TextEncoding::ShiftJis;
    // Control bytes are written as escapes, except the tab. A backslash is doubled so that it
    // cannot be mistaken for the start of an escape, and E9 becomes the UTF-8 bytes C3 A9. The
    // length of 8 is given because the first byte is NUL.
    QTest::newRow("control bytes, backslash, Latin-1")
        << QByteArrayList{QByteArray("\x00\x1B\\\t\xE9\x7F\r\n", 8)}
        << QByteArray("2026-03-01 14:05:09.120 \\x00\\x1B\\\\\t\xC3\xA9\\x7F\n")
        << core::TextEncoding::Latin1;
    // The file is UTF-8 whatever the line's encoding.
    QTest::newRow("Shift_JIS cut between chunks, a byte of no character")
        << QByteArrayList{"*DR=\x82", "\xA0\xFF\\\r\n"}
        << QByteArray("2026-03-01 14:05:09.120 *DR=\xE3\x81\x82\\xFF\\\\\n")
        << core::TextEncoding::ShiftJis;
    // close() adds the line end that "*MO" lacks, so the next run can append on a line of its own.
    QTest::newRow("line in progress ended at close")
        << QByteArrayList{"*CH=1B\r\n", "*MO"}
        << QByteArray("2026-03-01 14:05:09.120 *CH=1B\n2026-03-01 14:05:09.121 *MO\n")
        << core::TextEncoding::ShiftJis;
}

void TestMonitorLog::linesAsTheyArrive()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QByteArray, logged);
    QFETCH(core::TextEncoding, encoding);
    MonitorLogRig rig;
    rig.encoding.setEncoding(encoding);
    QVERIFY(rig.log.open(rig.path()));
    // A line keeps the time of the chunk that started it. In the first row "B\r" continues the
    // line of .120, and the "\n" opening the third chunk belongs to that CR, so "*MO=03" takes
    // .121.
    for (const QByteArray &chunk : chunks)
        rig.log.echoReceived(chunk, false);
    rig.log.close();
    QCOMPARE(rig.content(), logged);
}

void TestMonitorLog::endedLinesAreOnTheDiskAtOnce()
{
    MonitorLogRig rig;
    QVERIFY(rig.log.open(rig.path()));
    rig.log.echoSent("@CH\r\n");
    rig.log.echoReceived("*CH=", false);
    // Read while the log is still open. The ended line is there, and "*CH=" is held back until its
    // line ends.
    QCOMPARE(rig.content(), QByteArray("2026-03-01 14:05:09.120 @CH\n"));
    rig.log.echoReceived("1B\r\n", false);
    QCOMPARE(rig.content(),
             QByteArray("2026-03-01 14:05:09.120 @CH\n2026-03-01 14:05:09.121 *CH=1B\n"));
}

void TestMonitorLog::appendsToWhatIsThere()
{
    MonitorLogRig rig;
    zmt::testing::writeAll(rig.path(), "earlier run\n");
    QVERIFY(rig.log.open(rig.path()));
    QCOMPARE(rig.log.path(), rig.path());
    rig.log.echoSent("@CH\r\n");
    // The old line is kept and the new one follows it.
    QCOMPARE(rig.content(), QByteArray("earlier run\n2026-03-01 14:05:09.120 @CH\n"));
}

void TestMonitorLog::unopenableFileLeavesTheMonitorAsItWas()
{
    MonitorLogRig rig;
    QVERIFY(rig.log.open(rig.path()));
    QString error;
    // Opening a file does not create the directory it lies in, so this fails.
    QVERIFY(!rig.log.open(rig.dir.filePath(QStringLiteral("missing/monitor.log")), &error));
    QVERIFY(!error.isEmpty());
    // The log that was open stays open.
    QCOMPARE(rig.log.path(), rig.path());
    rig.log.echoSent("@CH\r\n");
    QCOMPARE(rig.content(), QByteArray("2026-03-01 14:05:09.120 @CH\n"));
    // The failure is told through `error` alone; the monitor shows no message about it.
    QCOMPARE(rig.monitor.log, QStringList{"tx:@CH\r\n"});
}

void TestMonitorLog::failedWriteClosesTheLog()
{
    MonitorLogRig rig;
    QVERIFY(rig.log.open(rig.path()));
    {
        // The disk fills up after a few bytes.
        const zmt::testing::FileSizeLimit limit(8);
        // The line with its time is longer than 8 bytes, so the write fails. The limit ends with
        // the block, before the results are checked.
        rig.log.echoSent("@CH\r\n");
    }
    QVERIFY(!rig.log.isOpen());
    // The echo itself and then the message about the log: a failed write does not keep the traffic
    // from the monitor.
    QCOMPARE(rig.monitor.log.size(), 2);
    const QString told = QStringLiteral("msg:>The monitor log ") + rig.path() +
                         QStringLiteral(" could not be written (");
    QVERIFY2(rig.monitor.log.last().startsWith(told), qPrintable(rig.monitor.log.last()));
    // With the log closed, the echo still goes to the monitor, and the message is not repeated.
    rig.log.echoSent("@MO\r\n");
    QCOMPARE(rig.monitor.log.size(), 3);
}

QTEST_GUILESS_MAIN(TestMonitorLog)
#include "tst_monitorlog.moc"
