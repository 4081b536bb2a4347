// The survey log as the writer leaves it and as the reader takes it back.
#include "survey/SurveyLogReader.h"
#include "survey/SurveyLogWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zmt;
using survey::SurveyColumn;
using survey::SurveyLog;

namespace {

// Builds a time on one fixed day at 12:00, with a quarter second so that milliseconds show in the
// written text. at(1) is 12:00:01.250+01:00, and at(2, -7200) is 12:00:02.250-02:00.
QDateTime at(int second, int offsetSeconds = 3600)
{
    return QDateTime(QDate(2026, 5, 4), QTime(12, 0, second, 250), Qt::OffsetFromUTC,
                     offsetSeconds);
}

// Puts the bytes into log.csv exactly as given: the file is opened without QIODevice::Text, so LF
// and CRLF stay apart on each platform. QFile's destructor closes and flushes the file on return,
// before the caller reads it. The directory must outlive the returned path, because QTemporaryDir
// deletes its content when it goes.
QString written(QTemporaryDir &dir, const QByteArray &content)
{
    const QString path = dir.filePath(QStringLiteral("log.csv"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

} // namespace

class TestSurveyLog : public QObject
{
    Q_OBJECT

private slots:
    void writtenRowsReadBack();
    void readerTakesWhatSpreadsheetsWrite();
    void cutLastLineIsLeftOut_data();
    void cutLastLineIsLeftOut();
    void badLogsAreRefused_data();
    void badLogsAreRefused();
};

// Checks the file twice, first byte for byte and then through the reader, so that a mistake shared
// by writer and reader cannot cancel itself out.
void TestSurveyLog::writtenRowsReadBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("survey.csv"));
    survey::SurveyLogWriter writer;
    const QList<SurveyColumn> columns{{40, QStringLiteral("433.5750")},
                                      {41, QStringLiteral("433.5875")},
                                      {42, QStringLiteral("433.6000")}};
    QVERIFY(writer.open(path, columns));
    QVERIFY(writer.append({at(1), 40, {-101, -96, -140}}));
    // A sweep over another range leaves the log's other channels empty.
    QVERIFY(writer.append({at(2, -7200), 41, {-256, 0, -60}}));
    // Each row is in the file as soon as it is written.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The second sweep starts at channel 41 and brings three levels, for 41, 42 and 43. Channel 40
    // gets an empty field, and the -60 of channel 43 is dropped because the log has no column for
    // it.
    QCOMPARE(file.readAll(), QByteArray("timestamp,ch40_433.5750MHz,ch41_433.5875MHz,"
                                        "ch42_433.6000MHz\n"
                                        "2026-05-04T12:00:01.250+01:00,-101,-96,-140\n"
                                        "2026-05-04T12:00:02.250-02:00,,-256,0\n"));
    writer.close();

    QString error;
    const std::optional<SurveyLog> log = survey::readSurveyLog(path, &error);
    QVERIFY2(log, qPrintable(error));
    QCOMPARE(log->columns, columns);
    QCOMPARE(log->rows.size(), 2);
    // QDateTime compares moments, not their text, so the offsets themselves are checked by the
    // bytes above.
    QCOMPARE(log->rows[0].time, at(1));
    QCOMPARE(log->rows[1].time, at(2, -7200));
    QCOMPARE(log->rows[0].levels, (QList<qint16>{-101, -96, -140}));
    // An empty field comes back as kMissing, which must differ from each real level. The two
    // levels beside it, -256 and 0, are the ends of the range that the reader accepts.
    QCOMPARE(log->rows[1].levels, (QList<qint16>{SurveyLog::kMissing, -256, 0}));
    // Lines count from 1, so 0 is free to mean that no line was cut.
    QCOMPARE(log->cutLine, 0);
}

void TestSurveyLog::cutLastLineIsLeftOut_data()
{
    QTest::addColumn<QByteArray>("cut");
    QTest::newRow("after the time") << QByteArray("2026-05-04T12:00:03.0");
    // This has the full three fields, and an empty last field is legal for a channel without a
    // level. Only the missing line end tells that the row is cut.
    QTest::newRow("after a field") << QByteArray("2026-05-04T12:00:03.000Z,-100,");
    // Read as a level, it would be a sweep that never was.
    QTest::newRow("inside the last level") << QByteArray("2026-05-04T12:00:03.000Z,-100,-10");
    // All the levels are there, yet the row is still left out: a CR alone does not end a line.
    QTest::newRow("before its LF") << QByteArray("2026-05-04T12:00:03.000Z,-100,-101\r");
    // NUL bytes are forgiven only in a last line without an end. In a finished line they make the
    // reader refuse the log, as badLogsAreRefused() checks.
    QTest::newRow("zeros of a file still being written")
        << QByteArray("2026-05-04T12:00:03.000Z,-1") + QByteArray(4, '\0');
}

// A log copied while a scan still wrote it: every whole sweep is read.
void TestSurveyLog::cutLastLineIsLeftOut()
{
    QFETCH(QByteArray, cut);
    QTemporaryDir dir;
    const QString path = written(dir, "timestamp,ch1,ch2\n"
                                      "2026-05-04T12:00:01.000Z,-100,-101\n"
                                      "2026-05-04T12:00:02.000Z,-90,-91\n" +
                                          cut);
    QString error;
    const std::optional<SurveyLog> log = survey::readSurveyLog(path, &error);
    QVERIFY2(log, qPrintable(error));
    QCOMPARE(log->rows.size(), 2);
    QCOMPARE(log->rows[1].levels, (QList<qint16>{-90, -91}));
    QCOMPARE(log->cutLine, 4);
}

// Covers a byte order mark, quoted fields, CRLF line ends, a blank line, blanks around a level and
// a time without milliseconds, all in one log.
void TestSurveyLog::readerTakesWhatSpreadsheetsWrite()
{
    QTemporaryDir dir;
    const QString path = written(dir, "\xEF\xBB\xBF\"timestamp\",\"ch3\",ch5_429.2500MHz\r\n"
                                      "\r\n"
                                      "\"2026-05-04T12:00:01Z\", -90 ,\"-91\"\r\n");
    QString error;
    const std::optional<SurveyLog> log = survey::readSurveyLog(path, &error);
    QVERIFY2(log, qPrintable(error));
    // A column named without a frequency is accepted and keeps an empty string. Channels must rise
    // but may skip: 3 is followed by 5.
    QCOMPARE(log->columns, (QList<SurveyColumn>{{3, {}}, {5, QStringLiteral("429.2500")}}));
    QCOMPARE(log->rows.size(), 1);
    QCOMPARE(log->rows[0].levels, (QList<qint16>{-90, -91}));
}

// Each row pairs a log with the exact text after the path, so a change of wording in the reader
// has to be made here too.
void TestSurveyLog::badLogsAreRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem");
    const QByteArray header = "timestamp,ch1_433.0875MHz,ch2_433.1000MHz\n";
    const QByteArray row = "2026-05-04T12:00:01.000Z,-100,-101\n";
    QTest::newRow("empty") << QByteArray() << QStringLiteral("the log is empty: no header line");
    QTest::newRow("blank lines only")
        << QByteArray("\n \r\n") << QStringLiteral("the log is empty: no header line");
    QTest::newRow("a header without sweeps")
        << header << QStringLiteral("the log has a header but no sweeps");
    QTest::newRow("no survey log")
        << QByteArray("channel,frequency_mhz,level_dbm,peak_dbm\n1,433.0875,-100,-90\n")
        << QStringLiteral("line 1: \"channel\" where a survey log's header starts with "
                          "\"timestamp\"");
    QTest::newRow("no channel column")
        << QByteArray("timestamp\n") + row << QStringLiteral("line 1: the header names no channel");
    QTest::newRow("a column that names no channel")
        << QByteArray("timestamp,ch1,level\n") + row
        << QStringLiteral("line 1: column 3: \"level\" is no channel column "
                          "(\"ch12_433.2250MHz\")");
    QTest::newRow("channels out of order") << QByteArray("timestamp,ch2,ch1\n") + row
                                           << QStringLiteral("line 1: column 3: channel 1 does "
                                                             "not follow channel 2");
    QTest::newRow("a channel past the table") << QByteArray("timestamp,ch128\n") + row
                                              << QStringLiteral("line 1: column 2: channel 128 "
                                                                "lies outside 0 to 127");
    QTest::newRow("a field short") << header + "2026-05-04T12:00:01.000Z,-100\n"
                                   << QStringLiteral("line 2: 2 fields where the header names 3");
    // A cut line is tolerated only when at least one whole sweep stands before it; otherwise
    // nothing is left to show and the log is refused.
    QTest::newRow("the only sweep cut")
        << header + "2026-05-04T12:00:01.000Z,-100,-10"
        << QStringLiteral("the log has a header and no whole sweep: line 2 is cut (no line end)");
    // Bytes count from 1: the time takes 24, the comma is 25, "-9" is 26 and 27, and the NUL is
    // 28. It is added as a char because inside the literal it would end the text early.
    QTest::newRow("a NUL byte ending a level")
        << header + "2026-05-04T12:00:01.000Z,-9" + '\0' + ",-101\n" + row
        << QStringLiteral("line 2: a NUL byte at byte 28");
    QTest::newRow("no time") << header + "yesterday,-100,-101\n"
                             << QStringLiteral("line 2: \"yesterday\" is no ISO 8601 time");
    QTest::newRow("a level that is no number")
        << header + "2026-05-04T12:00:01.000Z,-100,strong\n"
        << QStringLiteral("line 2: column ch2_433.1000MHz: \"strong\" is no level of -256 to 0 "
                          "dBm");
    QTest::newRow("a level above 0 dBm") << header + "2026-05-04T12:00:01.000Z,5,-101\n"
                                         << QStringLiteral("line 2: column ch1_433.0875MHz: "
                                                           "\"5\" is no level of -256 to 0 dBm");
    // The 70000 bytes have no line end either, but the length limit is reported rather than a cut
    // line.
    QTest::newRow("a line beyond any log")
        << header + QByteArray(70000, '-') << QStringLiteral("line 2: longer than 65536 bytes");
}

void TestSurveyLog::badLogsAreRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString path = written(dir, content);
    QString error;
    QVERIFY(!survey::readSurveyLog(path, &error));
    QCOMPARE(error, path + QStringLiteral(": ") + problem);
}

QTEST_GUILESS_MAIN(TestSurveyLog)
#include "tst_surveylog.moc"
