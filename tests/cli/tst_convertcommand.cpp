// zmt-cli scan/sample --out and zmt-cli convert as a user runs them.
#include "CliRun.h"
#include "FileTestSupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

using zmt::testing::zmtCli;
using Run = zmt::testing::CliRun;
using zmt::testing::readAll;
using zmt::testing::writeAll;

// A survey of the 434 MHz model as the window writes it: levels rising over
// the channels, peaks 10 dB above.
QByteArray surveyFile()
{
    QByteArray value;
    QByteArray peak;
    // Two hex digits per channel, 117 channels. The number falls as the level rises: channel 0
    // gets 130, written 82, and channel 116 gets 130 - 58 = 72, written 48. The peaks start at
    // 120, written 78. Integer division gives neighbouring channels the same level in pairs.
    for (int channel = 0; channel <= 116; ++channel) {
        value += QByteArray::number(130 - channel / 2, 16).toUpper().rightJustified(2, '0');
        peak += QByteArray::number(120 - channel / 2, 16).toUpper().rightJustified(2, '0');
    }
    // The tests below edit this text by searching for pieces such as Number=0, MaxCh=116 and
    // Value=82, so changing a value here can break their replacements.
    return "[Model Name]\r\nName=Main\r\nNumber=0\r\n[User Text]\r\nText1=roof memo\r\n"
           "Text2=2024/05/01 10:00\r\n[Status]\r\nMode=FreqMode\r\nMinCh=0\r\nMaxCh=116\r\n"
           "StartCh=0\r\nEndCh=116\r\n[RSSI Level]\r\nValue=" +
           value + "\r\nPeakValue=" + peak + "\r\n";
}

} // namespace

// Each test works in its own temporary directory and judges convert by its exit code, its error
// text and the files it leaves.
class TestConvertCommand : public QObject
{
    Q_OBJECT

private slots:
    void scanFileConvertsToItsTable();
    void sampleFileConvertsToItsTable();
    void sampleFileNeedsTenPoints();
    void convertsByTheExtension_data();
    void convertsByTheExtension();
    void shiftJisFileFromWindows();
    void brokenInputNamesTheKey_data();
    void brokenInputNamesTheKey();
    void outputOfNoKnownKind();
};

// What scan printed is what the file converts back to, over the channels
// scanned; the others were never measured.
void TestConvertCommand::scanFileConvertsToItsTable()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("survey.AMF"));
    const Run scan = zmtCli({"scan", "--sim", "--seed", "3", "--model", "3", "--start", "10",
                             "--end", "14", "--sweeps", "2", "--out", file});
    QCOMPARE(scan.exitCode, 0);
    const QString csv = dir.filePath(QStringLiteral("survey.csv"));
    const Run convert = zmtCli({"convert", file, csv});
    QVERIFY2(convert.exitCode == 0, convert.err.constData());
    const QList<QByteArray> printed = scan.out.trimmed().split('\n');
    const QList<QByteArray> converted = readAll(csv).trimmed().split('\n');
    // A header and the channels 0 to 116, although only five were scanned.
    QCOMPARE(converted.size(), 118);
    QCOMPARE(converted.first(), printed.first());
    // Behind the header channel n stands at index n + 1, so channels 10 to 14 are the five rows
    // from 11. Comparing lists compares their sizes too, so scan must have printed exactly five
    // rows.
    QCOMPARE(converted.mid(11, 5), printed.mid(1));
    // A channel that was not scanned comes out as -140 for both level and peak, not as a gap.
    QCOMPARE(converted[1], QByteArray("0,433.0750,-140,-140"));
    QCOMPARE(converted[117], QByteArray("116,434.5250,-140,-140"));
}

void TestConvertCommand::sampleFileConvertsToItsTable()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mast.AMT"));
    const Run sample = zmtCli({"sample", "--sim", "--model", "3", "--channel", "30", "--points",
                               "10", "--interval", "30", "--out", file});
    QCOMPARE(sample.exitCode, 0);
    QVERIFY(readAll(file).contains("Channel=30"));
    const QString csv = dir.filePath(QStringLiteral("mast.csv"));
    QCOMPARE(zmtCli({"convert", file, csv}).exitCode, 0);
    // The whole table must match byte for byte, header included, so saving and reading back may
    // lose nothing that sample printed.
    QCOMPARE(readAll(csv), sample.out);
}

// A time file holds 10 points or more; fewer would be a file no one reads.
void TestConvertCommand::sampleFileNeedsTenPoints()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("few.AMT"));
    const Run sample = zmtCli({"sample", "--sim", "--model", "3", "--channel", "30", "--points",
                               "5", "--interval", "30", "--out", file});
    QCOMPARE(sample.exitCode, 1);
    QVERIFY2(sample.err.contains("--points 10"), sample.err.constData());
    // Refusal alone is not enough: no short or empty file may be left behind.
    QVERIFY(!QFile::exists(file));
}

void TestConvertCommand::convertsByTheExtension_data()
{
    QTest::addColumn<QString>("name");
    // Where the magic bytes must start; -1 accepts them anywhere, as an SVG may open with an XML
    // declaration.
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("png") << "chart.png" << 0 << QByteArray("\x89PNG");
    QTest::newRow("svg") << "chart.svg" << -1 << QByteArray("<svg");
    QTest::newRow("pdf") << "chart.pdf" << 0 << QByteArray("%PDF");
    // The signature of an EMF header follows two 4-byte fields and two 16-byte rectangles: 4 + 4 +
    // 16 + 16 = 40.
    QTest::newRow("emf") << "chart.emf" << 40 << QByteArray(" EMF");
    QTest::newRow("wmf") << "chart.wmf" << 0 << QByteArray("\xD7\xCD\xC6\x9A");
    QTest::newRow("bmp") << "chart.bmp" << 0 << QByteArray("BM");
    QTest::newRow("jpg") << "chart.jpg" << 0 << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("upper-case extension") << "chart.PNG" << 0 << QByteArray("\x89PNG");
}

void TestConvertCommand::convertsByTheExtension()
{
    QFETCH(QString, name);
    QFETCH(int, offset);
    QFETCH(QByteArray, magic);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("survey.AMF"));
    writeAll(input, surveyFile());
    const QString output = dir.filePath(name);
    const Run run = zmtCli({"convert", input, output});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QByteArray bytes = readAll(output);
    if (offset < 0)
        QVERIFY(bytes.contains(magic));
    else
        QCOMPARE(bytes.mid(offset, magic.size()), magic);
    // SVG keeps its text readable, so this is the row where the title can be checked. The file
    // name in it has lost its extension.
    if (name.endsWith(QLatin1String(".svg"))) {
        // The title as the window writes it after the load.
        QVERIFY(bytes.contains("Model name: ZMT-434V    434VHz    Filename: survey"));
        QVERIFY(bytes.contains("User Memo: roof memo"));
    }
    if (name == QLatin1String("chart.png")) {
        // A PNG has 8 signature bytes, then the first chunk's length and type of 4 bytes each, so
        // the big-endian width is at 16 and the height at 20. The row with the upper-case
        // extension does not get here.
        QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 16), 1024u);
        QCOMPARE(qFromBigEndian<quint32>(bytes.constData() + 20), 600u);
    }
}

// Shift_JIS, no model named (the --model one stands), two levels to spare:
// the memo comes out whole in the picture's title, the spare levels are told.
void TestConvertCommand::shiftJisFileFromWindows()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("roof.AMF"));
    // The last memo character is the pair 83 5C, whose second byte is an ASCII backslash; a reader
    // that took it for an escape before decoding would spoil the character. The last replacement
    // puts 8C8C at the end of the Value line, two levels more than its 117 channels need.
    QByteArray file = surveyFile()
                          .replace("Number=0", "Number=-1")
                          .replace("Text1=roof memo", "Text1=\x89\xAE\x8F\xE3\x83\x5C")
                          .replace("\r\nPeakValue=", "8C8C\r\nPeakValue=");
    writeAll(input, file);
    const QString output = dir.filePath(QStringLiteral("roof.svg"));
    // No --model is passed, so the command's default has to serve for the file's -1.
    const Run run = zmtCli({"convert", input, output});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // The picture writes the memo's kanji and kana as runs of their own.
    const QByteArray svg = readAll(output);
    QVERIFY(svg.contains("User Memo: "));
    QVERIFY(svg.contains(QStringLiteral("屋上").toUtf8()));
    QVERIFY(svg.contains(QStringLiteral("ソ").toUtf8()));
    // U+FFFD is what decoders put for bytes they cannot read.
    QVERIFY(!svg.contains(QStringLiteral("\uFFFD").toUtf8()));
    // Spare levels are a warning: it goes to standard error while the exit code stays 0.
    QVERIFY2(run.err.contains("[RSSI Level] Value: \"8C8C\" after the last level of channels 0 "
                              "to 116 is ignored"),
             run.err.constData());
}

void TestConvertCommand::brokenInputNamesTheKey_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("named");
    // The break after 82 leaves Value with a single level and moves the remaining digits to a key
    // X, so 116 channels lack a level.
    QTest::newRow("short level string") << QByteArray("Value=82") << QByteArray("Value=82\r\nX=")
                                        << QByteArray("[RSSI Level] Value");
    QTest::newRow("model not in the list")
        << QByteArray("Number=0") << QByteArray("Number=1") << QByteArray("[Model Name] Number");
    QTest::newRow("range outside the model")
        << QByteArray("MaxCh=116") << QByteArray("MaxCh=200") << QByteArray("[Status] MaxCh");
    QTest::newRow("no measurement")
        << QByteArray("Mode=FreqMode") << QByteArray("Mode=Other") << QByteArray("[Status] Mode");
}

void TestConvertCommand::brokenInputNamesTheKey()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, named);
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("broken.AMF"));
    QByteArray text = surveyFile();
    // Guards the row itself: if the sample text changed and the piece were gone, the file would
    // stay sound and the test would say nothing about broken input.
    QVERIFY(text.contains(from));
    // Only the first match is replaced.
    writeAll(input, text.replace(text.indexOf(from), from.size(), to));
    // Image and table output must both refuse the file, naming the key and the input path and
    // creating nothing.
    for (const QString &name : {QStringLiteral("out.png"), QStringLiteral("out.csv")}) {
        const Run run = zmtCli({"convert", input, dir.filePath(name)});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(named), run.err.constData());
        QVERIFY(run.err.contains(input.toUtf8()));
        QVERIFY(!QFile::exists(dir.filePath(name)));
    }
}

void TestConvertCommand::outputOfNoKnownKind()
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("survey.AMF"));
    writeAll(input, surveyFile());
    // The input is sound, so the failure can only come from the output's extension, and the
    // message has to name that file.
    const Run run = zmtCli({"convert", input, dir.filePath(QStringLiteral("chart.gif"))});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("chart.gif"), run.err.constData());
    // Leaving out the output altogether is an error too.
    QCOMPARE(zmtCli({"convert", input}).exitCode, 1);
}

QTEST_GUILESS_MAIN(TestConvertCommand)
#include "tst_convertcommand.moc"
