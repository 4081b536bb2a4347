/*
 * Checks response decoding at two levels. The table-driven test hands captured bytes in a memory
 * buffer straight to decodeStream and compares the text it writes. The other tests start the
 * program at ZMT_CLI as a child process, so argument handling, standard input, exit codes and the
 * split between standard output and standard error are covered too. The tests share no state: each
 * makes its own capture.
 */
#include "cli/DecodeCommand.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestDecodeCommand : public QObject
{
    Q_OBJECT

private slots:
    void printsOneLinePerResponse_data();
    void printsOneLinePerResponse();
    void executableReadsFilesAndStandardInput();
    void unreadableFileIsAnError();
};

void TestDecodeCommand::printsOneLinePerResponse_data()
{
    QTest::addColumn<QByteArray>("capture");
    QTest::addColumn<QString>("output");
    // The value is hexadecimal on the wire and decimal in the output: 1B is 27.
    QTest::newRow("channel") << QByteArray("*CH=1B\r\n") << "15 CH 27\n";
    // Sign and unit are dropped: -105dBm is printed as the magnitude 105.
    QTest::newRow("decimal rssi") << QByteArray("*RA=-105dBm\r\n") << "6 RA 105\n";
    QTest::newRow("recover") << QByteArray("*CH=ZZ\r\n") << "recover\n";
    QTest::newRow("port report and own id")
        << QByteArray("*PR=07015A\r\n*PI=00A1B2\r\n") << "8 PR 07 01 5A\n9 PI 00A1B2\n";
    QTest::newRow("noise only") << QByteArray("hello\r\n@CH\r\n") << "";
    QTest::newRow("recovery loses nothing that follows")
        << QByteArray("*CH=ZZ\r\n*CH=1B\r\n") << "recover\n15 CH 27\n";
    // A port report always takes six characters: a short one takes its line
    // end and the start of the next response, whose rest is skipped.
    QTest::newRow("short port report")
        << QByteArray("*PR=02\r\n*CH=1B\r\n") << "8 PR 02 \\r\\n *C\n";
    // The six characters are tab, 7F, backslash, A, FF and 01, printed in pairs. A literal
    // backslash is doubled so that it can't be taken for the start of an escape.
    QTest::newRow("control and high bytes in a port report")
        << QByteArray("*PR=\t\x7f\\A\xff\x01\r\n") << "8 PR \\t\\x7F \\\\A \\xFF\\x01\n";
}

void TestDecodeCommand::printsOneLinePerResponse()
{
    QFETCH(QByteArray, capture);
    QFETCH(QString, output);
    QBuffer input(&capture);
    input.open(QIODevice::ReadOnly);
    QString text;
    QTextStream out(&text);
    QCOMPARE(zmt::cli::decodeStream(input, out), 0);
    QCOMPARE(text, output);
}

void TestDecodeCommand::executableReadsFilesAndStandardInput()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("capture.bin");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("*CH=1B\r\n");
    // Closing flushes QFile's buffer; the child process would otherwise find an empty file.
    file.close();

    QProcess fromFile;
    fromFile.start(ZMT_CLI, {"decode", path});
    QVERIFY(fromFile.waitForFinished());
    QCOMPARE(fromFile.exitCode(), 0);
    QCOMPARE(fromFile.readAllStandardOutput(), QByteArray("15 CH 27\n"));

    QProcess fromStdin;
    fromStdin.start(ZMT_CLI, {"decode"});
    fromStdin.write("*RA=-105dBm\r\n");
    // Ends the child's standard input once the bytes are written, so that its reading can finish.
    fromStdin.closeWriteChannel();
    QVERIFY(fromStdin.waitForFinished());
    QCOMPARE(fromStdin.exitCode(), 0);
    QCOMPARE(fromStdin.readAllStandardOutput(), QByteArray("6 RA 105\n"));
}

void TestDecodeCommand::unreadableFileIsAnError()
{
    QProcess process;
    process.start(ZMT_CLI, {"decode", "/nonexistent/capture.bin"});
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardError().contains("cannot read /nonexistent/capture.bin"));
    QVERIFY(process.readAllStandardOutput().isEmpty());
}

QTEST_GUILESS_MAIN(TestDecodeCommand)
#include "tst_decodecommand.moc"
