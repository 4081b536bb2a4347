// zmt-cli scan and sample as a user runs them, against the built-in module.
#include "CliRun.h"
#include "FileTestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using zmt::testing::Interruption;
using zmt::testing::zmtCli;
using zmt::testing::zmtCliInterrupted;
using Run = zmt::testing::CliRun;

// Arguments for a scan of the simulated module with a fixed seed and model row 3. Both ends of the
// range are scanned, so start may equal end.
QStringList scanArgs(const QString &seed, int start, int end, int sweeps = 2)
{
    return {"scan",     "--sim",
            "--seed",   seed,
            "--model",  "3",
            "--start",  QString::number(start),
            "--end",    QString::number(end),
            "--sweeps", QString::number(sweeps)};
}

} // namespace

class TestMeasureCommands : public QObject
{
    Q_OBJECT

private slots:
    void scanPrintsOneRowPerChannel_data();
    void scanPrintsOneRowPerChannel();
    void sameSeedSameTable();
    void samplePrintsOneRowPerSample();
    void sampleEndsCleanlyOnASignal_data();
    void sampleEndsCleanlyOnASignal();
    void badArgumentsAreExitOne_data();
    void badArgumentsAreExitOne();
};

// Each row is an inclusive channel range; the second has start equal to end, which must still give
// one row of values.
void TestMeasureCommands::scanPrintsOneRowPerChannel_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("a range") << 10 << 14;
    QTest::newRow("a single channel") << 116 << 116;
}

void TestMeasureCommands::scanPrintsOneRowPerChannel()
{
    QFETCH(int, start);
    QFETCH(int, end);
    const Run run = zmtCli(scanArgs(QStringLiteral("3"), start, end));
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    // The header and one line per channel: 10 to 14 gives 14 - 10 + 2 = 6 lines.
    QCOMPARE(lines.size(), end - start + 2);
    QCOMPARE(lines.first(), QByteArray("channel,frequency_mhz,level_dbm,peak_dbm"));
    for (int channel = start; channel <= end; ++channel) {
        const QList<QByteArray> fields = lines[channel - start + 1].split(',');
        QCOMPARE(fields.size(), 4);
        // Channel 10 must come with 433.0750 + 10 * 0.0125 = 433.2000, always with four decimals.
        QCOMPARE(fields[0].toInt(), channel);
        // The 434 MHz plan: 433.0750 MHz plus 12.5 kHz a channel.
        QCOMPARE(fields[1],
                 QStringLiteral("%1").arg(433.0750 + channel * 0.0125, 0, 'f', 4).toLatin1());
        const int level = fields[2].toInt();
        const int peak = fields[3].toInt();
        QVERIFY(level >= -140 && level <= -10);
        // The peak can equal the level but never lie below it.
        QVERIFY(peak >= level);
    }
    // The rate goes to standard error, which leaves standard output a plain CSV table.
    QVERIFY(run.err.contains("channels_per_s="));
}

// Whole outputs can be compared byte for byte because the timing, which differs from run to run,
// is not part of standard output. The third run guards against a seed that is accepted but has no
// effect: the first two would agree then as well.
void TestMeasureCommands::sameSeedSameTable()
{
    const Run first = zmtCli(scanArgs(QStringLiteral("11"), 0, 30));
    const Run again = zmtCli(scanArgs(QStringLiteral("11"), 0, 30));
    const Run other = zmtCli(scanArgs(QStringLiteral("12"), 0, 30));
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(again.out, first.out);
    QVERIFY(other.out != first.out);
}

// Selects the built-in module by the port name VIRTUAL where the other tests here use --sim.
void TestMeasureCommands::samplePrintsOneRowPerSample()
{
    const Run run = zmtCli({"sample", "--port", "VIRTUAL", "--model", "1", "--channel", "20",
                            "--points", "12", "--interval", "1"});
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    // The header and 12 samples. Samples count from 1, so sample n is on line n.
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.first(), QByteArray("sample,level_dbm"));
    for (int n = 1; n <= 12; ++n) {
        const QList<QByteArray> fields = lines[n].split(',');
        QCOMPARE(fields[0].toInt(), n);
        QVERIFY(fields[1].toInt() >= -140 && fields[1].toInt() <= -10);
    }
    QVERIFY(run.err.contains("samples_per_s="));
}

void TestMeasureCommands::sampleEndsCleanlyOnASignal_data()
{
    // The rows come from the shared test support and fill the Interruption column fetched below.
    zmt::testing::addInterruptionRows();
}

// What was sampled before the signal is printed and saved, every other
// point of the file at -140 dBm as the window saves a measurement stopped
// early.
void TestMeasureCommands::sampleEndsCleanlyOnASignal()
{
    QFETCH(Interruption, interruption);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cut.AMT"));
    // The mode line comes once the command handles the signals; the
    // sampling prints nothing while it runs, so it gets a moment to take a
    // few of its 5000 points first.
    const Run run = zmtCliInterrupted({"sample", "--sim", "--model", "3", "--channel", "20",
                                       "--points", "5000", "--interval", "1", "--out", file},
                                      ">LoRa command mode", interruption, 300);
    // An interrupted sampling counts as a success, so scripts see exit code 0 and not a death by
    // signal.
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QRegularExpressionMatch said =
        QRegularExpression(QStringLiteral("interrupted after (\\d+) of 5000 samples\n"))
            .match(QString::fromLatin1(run.err));
    QVERIFY2(said.hasMatch(), run.err.constData());
    // How many samples were taken depends on the machine's speed, so the count is read from the
    // message and everything below is checked against it.
    const int taken = said.captured(1).toInt();
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    // The table holds the header and the samples taken, with no filler rows; only the file is
    // filled up to its full length.
    QCOMPARE(lines.size(), taken + 1);
    QCOMPARE(lines.first(), QByteArray("sample,level_dbm"));
    // The rate of the samples taken: each went out behind a 5 ms pause, so
    // at most 200 a second, where the 5000 asked for would give thousands.
    const QRegularExpressionMatch rate =
        QRegularExpression(QStringLiteral("samples_per_s=([0-9.]+)\n"))
            .match(QString::fromLatin1(run.err));
    QVERIFY2(rate.hasMatch(), run.err.constData());
    QVERIFY2(rate.captured(1).toDouble() > 0 && rate.captured(1).toDouble() <= 200,
             run.err.constData());

    // Point 0 and then the 5000 samples, each a magnitude in two hex digits.
    const QByteArray saved = zmt::testing::readAll(file);
    // The newline in the pattern ties the key to the start of a line. Pattern and newline are 7
    // characters, so the hex digits start at value + 7.
    const qsizetype value = saved.indexOf("\nValue=");
    QVERIFY2(value >= 0, saved.constData());
    const QByteArray magnitudes = QByteArray::fromHex(saved.sliced(value + 7, 2 * 5001));
    // fromHex skips characters that are not hex digits, so the full 5001 bytes also prove that the
    // 10002 characters held nothing else.
    QCOMPARE(magnitudes.size(), 5001);
    for (int n = 1; n <= 5000; ++n) {
        // Up to the last sample taken, the file must agree with the printed table; after it, with
        // the -140 dBm filler. Point 0 is not compared, as the table has no row for it.
        const int level = n <= taken ? lines[n].split(',').at(1).toInt() : -140;
        // The cast to quint8 comes before the sign change because char may be signed: the byte 8C
        // must be read as 140, giving -140, and not as -116.
        QCOMPARE(-int(quint8(magnitudes[n])), level);
    }
}

// Each row pairs a full argument list with a part of the message expected on standard error. The
// rows spoil one thing each and keep the other arguments valid, so that the message can only come
// from the check they are meant for.
void TestMeasureCommands::badArgumentsAreExitOne_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    // Common beginnings for the rows below. Rows that need another value for an option already in
    // here build their own list, so that the option is not given twice.
    const QStringList scan{"scan", "--sim", "--sweeps", "1"};
    const QStringList sample{"sample", "--sim", "--points", "10", "--interval", "30"};
    QTest::newRow("model row past the table")
        << scan + QStringList{"--model", "6", "--start", "0", "--end", "1"}
        << QByteArray("no row of the model table");
    // A missing option gets the same message as one whose value is not a number.
    QTest::newRow("no model") << scan + QStringList{"--start", "0", "--end", "1"}
                              << QByteArray("--model needs a whole number");
    QTest::newRow("start above end")
        << scan + QStringList{"--model", "3", "--start", "9", "--end", "8"}
        << QByteArray("--start 9 is above --end 8");
    // Only the start is outside: 20 lies within 7 to 46, so one bad end is enough to refuse the
    // range.
    QTest::newRow("range outside the plan")
        << scan + QStringList{"--model", "0", "--start", "3", "--end", "20"}
        << QByteArray("--start 3 is outside the model's channels 7 to 46");
    // mid(0, 2) keeps "scan" and "--sim" and drops the valid "--sweeps 1", which leaves -1 as the
    // only value given.
    QTest::newRow("sweeps below 0")
        << scan.mid(0, 2) +
               QStringList{"--model", "3", "--start", "0", "--end", "1", "--sweeps", "-1"}
        << QByteArray("--sweeps needs 0 (until interrupted) or more");
    // "--out $FILE" with FILE unset would save nothing and exit 0.
    QTest::newRow("a scan's file without a name")
        << scan + QStringList{"--model", "3", "--start", "0", "--end", "1", "--out", ""}
        << QByteArray("--out needs a file name");
    // The empty name joined to its option by "=" must be refused just as one given as a separate
    // argument.
    QTest::newRow("a sampling's file without a name, after =")
        << sample + QStringList{"--model", "3", "--channel", "1", "--out="}
        << QByteArray("--out needs a file name");
    QTest::newRow("a log without a name")
        << scan + QStringList{"--model", "3", "--start", "0", "--end", "1", "--log", ""}
        << QByteArray("--log needs a file name");
    // 47 is the first channel past the end of the plan.
    QTest::newRow("channel outside the plan")
        << sample + QStringList{"--model", "2", "--channel", "47"}
        << QByteArray("--channel 47 is outside the model's channels 7 to 46");
    // This row and the next lie just outside the two ends of the accepted range, 0 and 5001.
    QTest::newRow("no point") << QStringList{"sample",     "--sim", "--model",  "3",
                                             "--channel",  "1",     "--points", "0",
                                             "--interval", "30"}
                              << QByteArray("--points needs 1 to 5000");
    QTest::newRow("more points than samples")
        << QStringList{"sample", "--sim",    "--model", "3",          "--channel",
                       "1",      "--points", "5001",    "--interval", "30"}
        << QByteArray("--points needs 1 to 5000");
    QTest::newRow("no interval") << QStringList{"sample",     "--sim", "--model",  "3",
                                                "--channel",  "1",     "--points", "10",
                                                "--interval", "0"}
                                 << QByteArray("--interval needs at least 1 millisecond");
    QTest::newRow("two ports") << QStringList{"sample",   "--sim", "--port",     "VIRTUAL",
                                              "--model",  "3",     "--channel",  "1",
                                              "--points", "10",    "--interval", "30"}
                               << QByteArray("give either --port DEVICE or --sim");
}

void TestMeasureCommands::badArgumentsAreExitOne()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const Run run = zmtCli(arguments);
    QCOMPARE(run.exitCode, 1);
    // Nothing may reach standard output, not even a table header, or a script could take the
    // refused run for an empty result.
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(message), run.err.constData());
}

QTEST_GUILESS_MAIN(TestMeasureCommands)
#include "tst_measurecommands.moc"
