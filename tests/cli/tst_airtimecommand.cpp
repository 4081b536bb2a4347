/*
 * Checks the airtime command twice over: most cases call it in-process with string streams in
 * place of standard output and error, and the last one runs the built executable to see that the
 * returned status becomes the exit code. Good lines must give status 0, exact output and an empty
 * error text; bad ones status 1, no output and one line of error. The in-process cases come from
 * tables, so a new case is a new row rather than new code.
 */
#include "cli/AirtimeCommand.h"

#include <QProcess>
#include <QTest>

// Qt Test calls the private slots by name: the slot ending in _data fills a table, and its partner
// then runs once for each row, reading the columns with QFETCH under the same names. Renaming one
// of a pair cuts that link.
class TestAirtimeCommand : public QObject
{
    Q_OBJECT

private slots:
    void printsSendAndTotal_data();
    void printsSendAndTotal();
    void badArgumentsAreErrors_data();
    void badArgumentsAreErrors();
    void executableExitsWithTheStatus();
};

void TestAirtimeCommand::printsSendAndTotal_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("output");
    // In these rows LoRa's total is 1200 ms above its send time (2269 - 1069) and FSK's is 200 ms
    // above (403 - 203).
    QTest::newRow("LoRa, spreading factor 7 by default")
        << QStringList{"--mode", "lora", "--size", "5"} << "send_ms=1069 total_ms=2269\n";
    // One byte past the 235 used with the executable below: the send time goes from 141689 to
    // 157549 ms because the data no longer fits one packet. This row also covers the --name=value
    // form.
    QTest::newRow("LoRa SF12, two packets") << QStringList{"--mode=lora", "--sf=12", "--size=236"}
                                            << "send_ms=157549 total_ms=158749\n";
    QTest::newRow("FSK") << QStringList{"--size", "46", "--mode", "fsk"}
                         << "send_ms=203 total_ms=403\n";
    QTest::newRow("FSK, a valid spreading factor is no matter")
        << QStringList{"--mode", "fsk", "--sf", "9", "--size", "5"} << "send_ms=78 total_ms=278\n";
    QTest::newRow("largest size") << QStringList{"--mode", "fsk", "--size", "1000000"}
                                  << "send_ms=2773743 total_ms=2773943\n";
    // Size 0 is valid input and still has a send time, 905 ms, so it must not be treated as an
    // error or as zero.
    QTest::newRow("nothing to send")
        << QStringList{"--mode", "lora", "--size", "0"} << "send_ms=905 total_ms=2105\n";
}

void TestAirtimeCommand::printsSendAndTotal()
{
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // The command has to run first, since out and err are filled only by this call. The comparison
    // of out includes the final newline.
    QCOMPARE(zmt::cli::airtime(args, outStream, errStream), 0);
    QCOMPARE(out, output);
    QCOMPARE(err, QString());
}

void TestAirtimeCommand::badArgumentsAreErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no mode") << QStringList{"--size", "5"} << "--mode lora or --mode fsk";
    QTest::newRow("other mode") << QStringList{"--mode", "ask", "--size", "5"}
                                << "--mode must be lora or fsk, not 'ask'";
    QTest::newRow("mode in capitals")
        << QStringList{"--mode", "LORA", "--size", "5"} << "not 'LORA'";
    QTest::newRow("no size") << QStringList{"--mode", "lora"} << "--size S is needed";
    QTest::newRow("size without its value")
        << QStringList{"--mode", "lora", "--size"} << "Missing value after '--size'";
    // With the equals sign the value is present but empty, so the complaint is about the value; in
    // the row above nothing follows --size and the parser itself objects.
    QTest::newRow("empty size") << QStringList{"--mode", "lora", "--size="} << "not ''";
    QTest::newRow("negative size")
        << QStringList{"--mode", "lora", "--size", "-1"} << "from 0 to 1000000, not '-1'";
    QTest::newRow("size beyond the limit")
        << QStringList{"--mode", "fsk", "--size", "1000001"} << "not '1000001'";
    QTest::newRow("size not a whole number")
        << QStringList{"--mode", "fsk", "--size", "5.5"} << "not '5.5'";
    QTest::newRow("size with a sign") << QStringList{"--mode", "fsk", "--size", "+5"} << "not '+5'";
    // More digits than a 64-bit integer holds, so the conversion itself fails. The expected text
    // is only the start of the quoted value.
    QTest::newRow("size too long for any number")
        << QStringList{"--mode", "fsk", "--size", "99999999999999999999999"} << "not '9999";
    QTest::newRow("spreading factor 6") << QStringList{"--mode", "lora", "--sf", "6", "--size", "5"}
                                        << "--sf must be a spreading factor from 7 to 12, not '6'";
    QTest::newRow("spreading factor 13")
        << QStringList{"--mode", "lora", "--sf", "13", "--size", "5"} << "not '13'";
    QTest::newRow("spreading factor not a number")
        << QStringList{"--mode", "lora", "--sf", "seven", "--size", "5"} << "not 'seven'";
    // Checked even though FSK makes no use of it: a valid factor is accepted there without effect,
    // an invalid one still fails the line.
    QTest::newRow("spreading factor out of range in FSK too")
        << QStringList{"--mode", "fsk", "--sf", "0", "--size", "5"} << "not '0'";
    QTest::newRow("unknown option")
        << QStringList{"--mode", "lora", "--size", "5", "--bw", "125"} << "unknown option 'bw'";
    QTest::newRow("stray argument")
        << QStringList{"--mode", "lora", "--size", "5", "10"} << "unexpected argument '10'";
}

void TestAirtimeCommand::badArgumentsAreErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(zmt::cli::airtime(args, outStream, errStream), 1);
    QCOMPARE(out, QString());
    QVERIFY2(err.startsWith(QLatin1String("zmt-cli airtime: ")) && err.contains(message),
             qPrintable(err));
    // Exactly one newline keeps each error a single line, with no usage text after it.
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
}

void TestAirtimeCommand::executableExitsWithTheStatus()
{
    QProcess good;
    good.start(QStringLiteral(ZMT_CLI),
               {"airtime", "--mode", "lora", "--sf", "12", "--size", "235"});
    // Also false when the executable could not be started, so the exit code below is read only
    // from a process that ended.
    QVERIFY(good.waitForFinished(10000));
    QCOMPARE(good.exitCode(), 0);
    QCOMPARE(good.readAllStandardOutput(), QByteArray("send_ms=141689 total_ms=142889\n"));

    QProcess bad;
    bad.start(QStringLiteral(ZMT_CLI), {"airtime", "--mode", "lora", "--size", "x"});
    QVERIFY(bad.waitForFinished(10000));
    QCOMPARE(bad.exitCode(), 1);
    QCOMPARE(bad.readAllStandardOutput(), QByteArray());
    QVERIFY(bad.readAllStandardError().startsWith("zmt-cli airtime: --size"));
}

QTEST_GUILESS_MAIN(TestAirtimeCommand)
#include "tst_airtimecommand.moc"
