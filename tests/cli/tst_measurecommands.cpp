// zmt-cli scan and sample as a user runs them, against the built-in module.
#include <QProcess>
#include <QTest>

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run zmtCli(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(ZMT_CLI), arguments);
    Run run;
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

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
    void badArgumentsAreExitOne_data();
    void badArgumentsAreExitOne();
};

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
    QCOMPARE(lines.size(), end - start + 2);
    QCOMPARE(lines.first(), QByteArray("channel,frequency_mhz,level_dbm,peak_dbm"));
    for (int channel = start; channel <= end; ++channel) {
        const QList<QByteArray> fields = lines[channel - start + 1].split(',');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[0].toInt(), channel);
        // The 434 MHz plan: 433.0750 MHz plus 12.5 kHz a channel.
        QCOMPARE(fields[1],
                 QStringLiteral("%1").arg(433.0750 + channel * 0.0125, 0, 'f', 4).toLatin1());
        const int level = fields[2].toInt();
        const int peak = fields[3].toInt();
        QVERIFY(level >= -140 && level <= -10);
        QVERIFY(peak >= level);
    }
    QVERIFY(run.err.contains("channels_per_s="));
}

void TestMeasureCommands::sameSeedSameTable()
{
    const Run first = zmtCli(scanArgs(QStringLiteral("11"), 0, 30));
    const Run again = zmtCli(scanArgs(QStringLiteral("11"), 0, 30));
    const Run other = zmtCli(scanArgs(QStringLiteral("12"), 0, 30));
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(again.out, first.out);
    QVERIFY(other.out != first.out);
}

void TestMeasureCommands::samplePrintsOneRowPerSample()
{
    const Run run = zmtCli({"sample", "--port", "VIRTUAL", "--model", "1", "--channel", "20",
                            "--points", "12", "--interval", "1"});
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 13);
    QCOMPARE(lines.first(), QByteArray("sample,level_dbm"));
    for (int n = 1; n <= 12; ++n) {
        const QList<QByteArray> fields = lines[n].split(',');
        QCOMPARE(fields[0].toInt(), n);
        QVERIFY(fields[1].toInt() >= -140 && fields[1].toInt() <= -10);
    }
    QVERIFY(run.err.contains("samples_per_s="));
}

void TestMeasureCommands::badArgumentsAreExitOne_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    const QStringList scan{"scan", "--sim", "--sweeps", "1"};
    const QStringList sample{"sample", "--sim", "--points", "10", "--interval", "30"};
    QTest::newRow("model row past the table")
        << scan + QStringList{"--model", "6", "--start", "0", "--end", "1"}
        << QByteArray("no row of the model table");
    QTest::newRow("no model") << scan + QStringList{"--start", "0", "--end", "1"}
                              << QByteArray("--model needs a whole number");
    QTest::newRow("start above end")
        << scan + QStringList{"--model", "3", "--start", "9", "--end", "8"}
        << QByteArray("--start 9 is above --end 8");
    QTest::newRow("range outside the plan")
        << scan + QStringList{"--model", "0", "--start", "3", "--end", "20"}
        << QByteArray("--start 3 is outside the model's channels 7 to 46");
    QTest::newRow("no sweep") << QStringList{"scan", "--sim", "--model", "3",        "--start",
                                             "0",    "--end", "1",       "--sweeps", "0"}
                              << QByteArray("--sweeps needs at least 1");
    QTest::newRow("channel outside the plan")
        << sample + QStringList{"--model", "2", "--channel", "47"}
        << QByteArray("--channel 47 is outside the model's channels 7 to 46");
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
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.contains(message), run.err.constData());
}

QTEST_GUILESS_MAIN(TestMeasureCommands)
#include "tst_measurecommands.moc"
