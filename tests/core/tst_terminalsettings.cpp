/*
 * Checks how the program's settings are read from and written back to an ini file, using a real
 * file in a temporary directory. Most tests store a text, call one of the read functions and
 * compare the result, which shows the default or limit used for a missing or unusable value. The
 * others write through the save functions and then compare the lines of the file, because saving
 * must leave alone what it does not own. The tests share no stored data: init() gives each run a
 * new directory in which the file does not exist yet.
 */
#include "FileTestSupport.h"
#include "core/SettingsFile.h"
#include "core/TerminalSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zmt;

using zmt::testing::nonBlankLines;
using zmt::testing::readAll;
using zmt::testing::writeAll;

namespace {

// Sections that saveOptions must not touch. The caption ends in a blank and has two blanks inside:
// reading removes the first and keeps the others, as readsStoredValues checks.
constexpr char kReadOnlySections[] = "[Information]\r\n"
                                     "destination=Europe\r\n"
                                     "RemoteAddress=192.168.0.20\r\n"
                                     "PortNumber=10001\r\n"
                                     "[Application]\r\n"
                                     "FormCaption=ZMT  core::Terminal \r\n"
                                     "AppTitle=ZMT\r\n"
                                     "AppIcon=zmt.ico\r\n"
                                     "CPUpower=3\r\n"
                                     "InitNumber=4321\r\n"
                                     "[HelpResource]\r\n"
                                     "URL=https://example.com/zmt\r\n"
                                     "HelpImage1=zmt.bmp\r\n"
                                     "HelpLabel1=Label one\r\n"
                                     "HelpLabel4=Label four\r\n"
                                     "HelpLabel5=Label five\r\n"
                                     "HelpLabel6=Label six\r\n"
                                     "HelpLabel8=Label eight\r\n";

} // namespace

class TestTerminalSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the file of the one before. The settings object only gets a path here; the file is not
    // created.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_file = std::make_unique<core::SettingsFile>(m_dir->filePath(QStringLiteral("zmt.ini")));
    }

    void missingFileGivesDefaults();
    void readsStoredValues();
    void initNumber_data();
    void initNumber();
    void cpuPowerIsClamped_data();
    void cpuPowerIsClamped();
    void colourOutOfRangeGivesDefault_data();
    void colourOutOfRangeGivesDefault();
    void saveOptionsKeepsReadOnlySections();
    void textEncodingByName_data();
    void textEncodingByName();
    void clipboardImageType_data();
    void clipboardImageType();
    void addressAndPortRoundTrip();
    void bitRateMustBePositive_data();
    void bitRateMustBePositive();
    void writeFailureIsReported();
    void shippedFileKeepsItsPromise();

private:
    // Replaces the whole file, so a test's text is all that the next read finds.
    void store(const QByteArray &text) { writeAll(m_file->path(), text); }

    // Removes the directory with its contents when it is replaced or destroyed. It is declared
    // before the settings object and so outlives it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<core::SettingsFile> m_file;
};

void TestTerminalSettings::missingFileGivesDefaults()
{
    // Filled beforehand to show that a successful read clears the text and does not merely leave
    // it alone.
    QString error = QStringLiteral("untouched");
    const core::StartupSettings startup = core::readStartupSettings(*m_file, &error);
    QCOMPARE(error, QString());
    // Reading has a side effect: the missing file now exists.
    QVERIFY(QFileInfo(m_file->path()).isFile());

    QVERIFY(startup.colours == core::GraphColours());
    QCOMPARE(startup.destination, QStringLiteral("All"));
    // The fallback texts are not uniform: "Error !!" here has a blank, the title's "Error!!" has
    // none. The comparisons are exact, so each has to stay as it is.
    QCOMPARE(startup.formCaption, QStringLiteral("Error !!"));
    QCOMPARE(startup.appTitle, QStringLiteral("Error!!"));
    QCOMPARE(startup.appIcon, QStringLiteral("Error !!"));
    QCOMPARE(startup.cpuPower, 1);
    QCOMPARE(startup.initNumber, QStringLiteral("0000"));
    QCOMPARE(startup.textEncoding, core::TextEncoding::ShiftJis);

    QCOMPARE(core::readClipboardImageType(*m_file), 0);

    const core::TcpIpAddress address = core::readTcpIpAddress(*m_file);
    QCOMPARE(address.remoteAddress, QString());
    // The port number is kept as text and has a default, while the missing address stays empty.
    QCOMPARE(address.portNumber, QStringLiteral("30704"));

    const core::VersionTexts texts = core::readVersionTexts(*m_file);
    QCOMPARE(texts.url, QStringLiteral("ini file error"));
    for (const QString &text : {texts.helpImage1, texts.helpLabel1, texts.helpLabel4,
                                texts.helpLabel5, texts.helpLabel6, texts.helpLabel8})
        QCOMPARE(text, QStringLiteral("Error !!"));

    const core::SerialPortSettings port = core::readSerialPortSettings(*m_file);
    QCOMPARE(port.portName, QStringLiteral("COM1"));
    QCOMPARE(port.bitRate, 19200);
}

void TestTerminalSettings::readsStoredValues()
{
    store(QByteArray(kReadOnlySections) + "[ContWin color]\r\nFont=255\r\nBack=0\r\n"
                                          "[Graph color]\r\nc1Peak=12632256\r\nc2AreaLine=65280\r\n"
                                          "[COM port]\r\nPortName=COM7\r\nBitRate=115200\r\n");

    const core::StartupSettings startup = core::readStartupSettings(*m_file);
    QCOMPARE(startup.destination, QStringLiteral("Europe"));
    QCOMPARE(startup.formCaption, QStringLiteral("ZMT  core::Terminal"));
    QCOMPARE(startup.appTitle, QStringLiteral("ZMT"));
    QCOMPARE(startup.appIcon, QStringLiteral("zmt.ico"));
    QCOMPARE(startup.cpuPower, 3);
    QCOMPARE(startup.initNumber, QStringLiteral("4321"));
    // Starts from the defaults and changes four colours, so the comparison also shows that colours
    // missing from the file keep their defaults.
    core::GraphColours expected;
    expected.setColour(core::GraphColour::Font, 255);
    expected.setColour(core::GraphColour::Back, 0);
    expected.setColour(core::GraphColour::C1Peak, 12632256);
    expected.setColour(core::GraphColour::C2AreaLine, 65280);
    QVERIFY(startup.colours == expected);

    const core::TcpIpAddress address = core::readTcpIpAddress(*m_file);
    QCOMPARE(address.remoteAddress, QStringLiteral("192.168.0.20"));
    QCOMPARE(address.portNumber, QStringLiteral("10001"));

    const core::VersionTexts texts = core::readVersionTexts(*m_file);
    QCOMPARE(texts.url, QStringLiteral("https://example.com/zmt"));
    QCOMPARE(texts.helpImage1, QStringLiteral("zmt.bmp"));
    QCOMPARE(texts.helpLabel1, QStringLiteral("Label one"));
    QCOMPARE(texts.helpLabel4, QStringLiteral("Label four"));
    QCOMPARE(texts.helpLabel5, QStringLiteral("Label five"));
    QCOMPARE(texts.helpLabel6, QStringLiteral("Label six"));
    QCOMPARE(texts.helpLabel8, QStringLiteral("Label eight"));

    const core::SerialPortSettings port = core::readSerialPortSettings(*m_file);
    QCOMPARE(port.portName, QStringLiteral("COM7"));
    QCOMPARE(port.bitRate, 115200);
}

// A stored number counts only if it is exactly four ASCII digits. Anything else gives "0000"; it
// is neither padded nor cut, so 815 does not become 0815.
void TestTerminalSettings::initNumber_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("initNumber");
    QTest::newRow("four digits") << QByteArray("0815") << QStringLiteral("0815");
    QTest::newRow("too short") << QByteArray("815") << QStringLiteral("0000");
    QTest::newRow("too long") << QByteArray("08150") << QStringLiteral("0000");
    QTest::newRow("letters") << QByteArray("08A5") << QStringLiteral("0000");
    // Four digits are not enough if they are not ASCII: a check that accepts any Unicode digit
    // would let this row through.
    QTest::newRow("non-ASCII digits")
        << QByteArray("\xd9\xa1\xd9\xa2\xd9\xa3\xd9\xa4") << QStringLiteral("0000");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("0000");
}

void TestTerminalSettings::initNumber()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, initNumber);
    store("[Application]\nInitNumber=" + stored + '\n');
    QCOMPARE(core::readStartupSettings(*m_file).initNumber, initNumber);
}

// The range is 1 to 1000, and a number outside it moves to the nearer end: 1001 gives 1000 and 0
// gives 1. The two extreme rows still fit an int, so they test the limits and not a failed
// conversion.
void TestTerminalSettings::cpuPowerIsClamped_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("cpuPower");
    QTest::newRow("lowest") << QByteArray("1") << 1;
    QTest::newRow("highest") << QByteArray("1000") << 1000;
    QTest::newRow("past the highest") << QByteArray("1001") << 1000;
    QTest::newRow("integer limit") << QByteArray("2147483647") << 1000;
    QTest::newRow("zero") << QByteArray("0") << 1;
    QTest::newRow("negative") << QByteArray("-2147483648") << 1;
}

void TestTerminalSettings::cpuPowerIsClamped()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, cpuPower);
    store("[Application]\nCPUpower=" + stored + '\n');
    QCOMPARE(core::readStartupSettings(*m_file).cpuPower, cpuPower);
}

// A colour is valid from 0 to 16777215, which is 0xFFFFFF. Outside that range the default 8388608
// (0x800000) is used; the value is not clamped or masked, so 16777216 becomes neither white nor
// black.
void TestTerminalSettings::colourOutOfRangeGivesDefault_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<uint>("colour");
    QTest::newRow("white") << QByteArray("16777215") << 16777215u;
    QTest::newRow("black") << QByteArray("0") << 0u;
    QTest::newRow("above 24 bits") << QByteArray("16777216") << 8388608u;
    QTest::newRow("negative") << QByteArray("-16777211") << 8388608u;
    QTest::newRow("not a number") << QByteArray("navy") << 8388608u;
}

void TestTerminalSettings::colourOutOfRangeGivesDefault()
{
    QFETCH(QByteArray, stored);
    QFETCH(uint, colour);
    store("[ContWin color]\nBack=" + stored + '\n');
    QCOMPARE(core::readStartupSettings(*m_file).colours.colour(core::GraphColour::Back), colour);
}

void TestTerminalSettings::saveOptionsKeepsReadOnlySections()
{
    // The file already holds an image type of 0, so saving has to replace that line and not add a
    // second one.
    store(QByteArray(kReadOnlySections) + "[Graph setting]\r\nClipBoardImageType=0\r\n");
    const QList<QByteArray> readOnly = nonBlankLines(kReadOnlySections, true);

    core::GraphColours colours;
    colours.applyCurrentFrequencyDomain();
    colours.applyCurrentTimeDomain();
    // Set after the two calls that apply whole groups of colours, so neither can overwrite it. The
    // file holds colours in decimal, hence Back=65280 below for 0x00FF00.
    colours.setColour(core::GraphColour::Back, 0x00FF00);
    QVERIFY(core::saveOptions(*m_file, colours, 2, core::TextEncoding::Utf8));

    const QList<QByteArray> saved = nonBlankLines(readAll(m_file->path()), true);
    // The sections not owned by the options stay at the top, line for line and in their old order.
    QCOMPARE(saved.mid(0, readOnly.size()), readOnly);
    QVERIFY(saved.contains("Back=65280"));
    QVERIFY(saved.contains("c1Peak=12632256"));
    QVERIFY(saved.contains("c2Point=16776960"));
    QVERIFY(saved.contains("ClipBoardImageType=2"));
    QVERIFY(saved.contains("Encoding=UTF-8"));
    // Besides: "Graph setting" with its key, "ContWin color" with two keys,
    // "Graph color" with eighteen, "Text" with one.
    QCOMPARE(saved.size(), readOnly.size() + 2 + 3 + 19 + 2);

    // Reading the file back must give the same colours, so every colour has to be both written and
    // read under the same key.
    QVERIFY(core::readStartupSettings(*m_file).colours == colours);
    QCOMPARE(core::readStartupSettings(*m_file).textEncoding, core::TextEncoding::Utf8);
    QCOMPARE(core::readClipboardImageType(*m_file), 2);
}

// Names are matched without regard to case, and an unknown one falls back to Shift JIS, the
// default for a missing key.
void TestTerminalSettings::textEncodingByName_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<core::TextEncoding>("encoding");
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << core::TextEncoding::Utf8;
    QTest::newRow("other case") << QByteArray("latin-1") << core::TextEncoding::Latin1;
    QTest::newRow("unknown name") << QByteArray("EUC-JP") << core::TextEncoding::ShiftJis;
}

void TestTerminalSettings::textEncodingByName()
{
    QFETCH(QByteArray, stored);
    QFETCH(core::TextEncoding, encoding);
    store("[Text]\nEncoding=" + stored + '\n');
    QCOMPARE(core::readStartupSettings(*m_file).textEncoding, encoding);
}

// Only 0, 1 and 2 are accepted. Other numbers are not clamped, so 3 gives 0 and not 2, and the
// name of a type in place of its number gives 0 as well.
void TestTerminalSettings::clipboardImageType_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("type");
    QTest::newRow("EMF") << QByteArray("0") << 0;
    QTest::newRow("WMF") << QByteArray("1") << 1;
    QTest::newRow("BMP") << QByteArray("2") << 2;
    QTest::newRow("past BMP") << QByteArray("3") << 0;
    QTest::newRow("negative") << QByteArray("-1") << 0;
    QTest::newRow("text") << QByteArray("BMP") << 0;
}

void TestTerminalSettings::clipboardImageType()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, type);
    store("[Graph setting]\nClipBoardImageType=" + stored + '\n');
    QCOMPARE(core::readClipboardImageType(*m_file), type);
}

void TestTerminalSettings::addressAndPortRoundTrip()
{
    // No file exists at this point, so the first write has to create it.
    QVERIFY(
        core::writeTcpIpAddress(*m_file, {QStringLiteral("10.1.2.3"), QStringLiteral("30718")}));
    QVERIFY(core::writeSerialPortSettings(*m_file, {QStringLiteral("/dev/ttyUSB0"), 9600}));

    const core::TcpIpAddress address = core::readTcpIpAddress(*m_file);
    QCOMPARE(address.remoteAddress, QStringLiteral("10.1.2.3"));
    QCOMPARE(address.portNumber, QStringLiteral("30718"));
    const core::SerialPortSettings port = core::readSerialPortSettings(*m_file);
    QCOMPARE(port.portName, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(port.bitRate, 9600);

    const QList<QByteArray> saved = nonBlankLines(readAll(m_file->path()), true);
    // Each writer adds its own section and nothing else: no defaults for other keys appear, and
    // the second write leaves the first section as it was.
    QCOMPARE(saved,
             (QList<QByteArray>{"[Information]", "RemoteAddress=10.1.2.3", "PortNumber=30718",
                                "[COM port]", "PortName=/dev/ttyUSB0", "BitRate=9600"}));
}

// Zero and negative rates give the default of 19200. Unlike the CPU power, they are not raised to
// the lowest allowed value.
void TestTerminalSettings::bitRateMustBePositive_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("bitRate");
    QTest::newRow("38400") << QByteArray("38400") << 38400;
    QTest::newRow("zero") << QByteArray("0") << 19200;
    QTest::newRow("negative") << QByteArray("-9600") << 19200;
}

void TestTerminalSettings::bitRateMustBePositive()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, bitRate);
    store("[COM port]\nBitRate=" + stored + '\n');
    QCOMPARE(core::readSerialPortSettings(*m_file).bitRate, bitRate);
}

void TestTerminalSettings::writeFailureIsReported()
{
    // A directory takes the file's name, so the path can be neither read nor written as a file.
    // This does not depend on access rights, which may not stop a privileged user.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("zmt.ini")));
    QString error;
    QVERIFY(
        !core::saveOptions(*m_file, core::GraphColours(), 0, core::TextEncoding::ShiftJis, &error));
    QVERIFY(!error.isEmpty());
    // The error text is optional; without it the return value alone reports the failure.
    QVERIFY(!core::writeTcpIpAddress(*m_file, {}));
    QVERIFY(!core::writeSerialPortSettings(*m_file, {}));
    // A failed read still returns usable defaults and reports its reason beside them.
    QCOMPARE(core::readStartupSettings(*m_file, &error).appTitle, QStringLiteral("Error!!"));
    // The text left by the failed save cannot satisfy this check by itself, since a read that
    // succeeds clears it.
    QVERIFY(!error.isEmpty());
}

void TestTerminalSettings::shippedFileKeepsItsPromise()
{
    // The shipped file with a note of the user's, as its header invites.
    QByteArray shipped = readAll(QStringLiteral(ZMT_SHIPPED_SETTINGS));
    // The test relies on this exact line and its plain line end: it is looked up again when the
    // expected text is built.
    QVERIFY(shipped.contains("PortName=VIRTUAL\n"));
    // A line without "=" in the middle of a section that is about to be rewritten: it is not a
    // setting, yet it must survive the saves.
    shipped.replace("[COM port]\n", "[COM port]\nthe bench modem hangs on COM7\n");
    store(shipped);

    // A session: start, a port chosen, an address saved, the colours saved.
    const core::StartupSettings startup = core::readStartupSettings(*m_file);
    QCOMPARE(startup.destination, QStringLiteral("Europe"));
    // Three writers change the same file in turn, so each has to keep what the previous one wrote,
    // besides the user's note.
    QVERIFY(core::writeSerialPortSettings(*m_file, {QStringLiteral("COM7"), 19200}));
    QVERIFY(
        core::writeTcpIpAddress(*m_file, {QStringLiteral("10.0.0.1"), QStringLiteral("30704")}));
    // Saves the colours and the encoding just as they were read, as a session does in which the
    // user changed neither.
    QVERIFY(core::saveOptions(*m_file, startup.colours, 0, startup.textEncoding));

    // All of it as it stood, the values written aside; the sections the
    // options add follow.
    QList<QByteArray> expected = nonBlankLines(shipped);
    // Both searches must find their line, because replace() needs a valid index and indexOf()
    // gives -1 for a missing one.
    expected.replace(expected.indexOf("PortName=VIRTUAL"), "PortName=COM7");
    expected.replace(expected.indexOf("RemoteAddress="), "RemoteAddress=10.0.0.1");
    const QList<QByteArray> saved = nonBlankLines(readAll(m_file->path()));
    // Compares the whole beginning of the file, so a moved, dropped or reworded line fails here,
    // the user's note included.
    QCOMPARE(saved.mid(0, expected.size()), expected);
    // The first section that the options add comes directly after the old text. If nothing
    // follows, value() returns an empty array, and the test fails without reading past the end.
    QCOMPARE(saved.value(expected.size()), QByteArray("[ContWin color]"));
}

QTEST_GUILESS_MAIN(TestTerminalSettings)
#include "tst_terminalsettings.moc"
