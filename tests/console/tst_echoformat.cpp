/*
 * Checks how received bytes, sent lines and typed text are turned into the text on display, as
 * characters or as hexadecimal. Received bytes go through a StreamDecoder that the caller keeps
 * from read to read, because a character may be cut between two reads. Sent lines and typed text
 * are complete, so those functions take just the encoding.
 */
#include "console/EchoFormat.h"
#include "core/StreamDecoder.h"

#include <QTest>

using namespace zmt::console;
using zmt::core::TextEncoding;

class TestEchoFormat : public QObject
{
    Q_OBJECT

private slots:
    void received_data();
    void received();
    void characterCutBetweenReads_data();
    void characterCutBetweenReads();
    void sent_data();
    void sent();
    void code_data();
    void code();
};

void TestEchoFormat::received_data()
{
    QTest::addColumn<QByteArray>("chars");
    QTest::addColumn<bool>("dataMode");
    QTest::addColumn<DisplayMode>("mode");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("shown");

    const QByteArray line("*CH=1B\r\n");
    using enum DisplayMode;
    using enum TextEncoding;
    QTest::newRow("text, command mode") << line << false << Text << ShiftJis << "*CH=1B\r\n";
    QTest::newRow("text, data mode") << line << true << Text << ShiftJis << "*CH=1B\r\n";
    // In command mode a blank follows the two digits of a byte, the last one included; in data
    // mode the digits run together.
    QTest::newRow("hex, command mode")
        << QByteArray("A\r\n") << false << Hex << ShiftJis << "41 0D 0A ";
    QTest::newRow("hex, data mode") << QByteArray("A\r\n") << true << Hex << ShiftJis << "410D0A";
    // The length is given because the first byte is NUL, where a plain literal would be taken to
    // end.
    QTest::newRow("hex of high bytes")
        << QByteArray("\x00\x7F\x80\xFF", 4) << false << Hex << ShiftJis << "00 7F 80 FF ";
    QTest::newRow("Shift_JIS text") << QByteArray("*DR=06\x82\xA0\x82\xA2\x82\xA4") << true << Text
                                    << ShiftJis << QStringLiteral("*DR=06あいう");
    QTest::newRow("UTF-8 text") << QByteArray("\xE3\x81\x82") << true << Text << Utf8
                                << QStringLiteral("あ");
    QTest::newRow("Latin-1 text") << QByteArray("\xE9\xB5") << false << Text << Latin1
                                  << QString::fromUtf8("\u00E9\u00B5");
    // The literal is split before "B" because B is a hexadecimal digit and would otherwise be read
    // as part of the escape \x80. Bytes that form no character are shown as a backslash, an x and
    // two digits.
    QTest::newRow("bytes of no character") << QByteArray("A\xFF\x80"
                                                         "B")
                                           << false << Text << ShiftJis << "A\\xFF\\x80B";
    // Both sides carry an explicit length of 3, or the comparison would stop at the NUL and miss
    // the "b".
    QTest::newRow("NUL kept in text")
        << QByteArray("a\0b", 3) << true << Text << ShiftJis << QStringView(u"a\0b", 3).toString();
    QTest::newRow("nothing, hex") << QByteArray() << true << Hex << ShiftJis << "";
}

void TestEchoFormat::received()
{
    QFETCH(QByteArray, chars);
    QFETCH(bool, dataMode);
    QFETCH(DisplayMode, mode);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, shown);
    // A decoder of its own for the row, so that no byte held back by another row can leak in.
    zmt::core::StreamDecoder decoder(encoding);
    QCOMPARE(receivedEchoText(chars, dataMode, mode, decoder), shown);
}

void TestEchoFormat::characterCutBetweenReads_data()
{
    QTest::addColumn<DisplayMode>("second");
    QTest::addColumn<QString>("shown");
    QTest::newRow("text: whole once its rest comes") << DisplayMode::Text << "*DRあ";
    // The lead byte 82 is still held when the display changes to hexadecimal. It comes out first
    // in its escaped form, then the new byte follows as "A0 ".
    QTest::newRow("hex: the held byte is not lost") << DisplayMode::Hex << "*DR\\x82A0 ";
}

// The first read ends in the lead byte of "あ", the second brings its trail.
void TestEchoFormat::characterCutBetweenReads()
{
    QFETCH(DisplayMode, second);
    QFETCH(QString, shown);
    zmt::core::StreamDecoder decoder(TextEncoding::ShiftJis);
    // Both reads share this decoder. It keeps the 82 back, which is why the text ends at "*DR" for
    // now.
    QString text = receivedEchoText("*DR\x82", false, DisplayMode::Text, decoder);
    QCOMPARE(text, QStringLiteral("*DR"));
    text += receivedEchoText("\xA0", false, second, decoder);
    QCOMPARE(text, shown);
}

void TestEchoFormat::sent_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<DisplayMode>("mode");
    QTest::addColumn<QString>("shown");

    using enum DisplayMode;
    QTest::newRow("text") << QByteArray("@CH\r\n") << Text << "@CH\r\n";
    QTest::newRow("text in Shift_JIS")
        << QByteArray("@DT02\x82\xA0\r\n") << Text << QStringLiteral("@DT02あ\r\n");
    // The line's own CR and LF are shown as 0D 0A, and a real line break is added after them so
    // that the next echo starts on a new line.
    QTest::newRow("hex") << QByteArray("@CH\r\n") << Hex << "40 43 48 0D 0A \r\n";
    QTest::newRow("hex of an empty command") << QByteArray("\r\n") << Hex << "0D 0A \r\n";
    QTest::newRow("hex of a high byte") << QByteArray("\xA5\r\n") << Hex << "A5 0D 0A \r\n";
}

void TestEchoFormat::sent()
{
    QFETCH(QByteArray, line);
    QFETCH(DisplayMode, mode);
    QFETCH(QString, shown);
    QCOMPARE(sentEchoText(line, mode, TextEncoding::ShiftJis), shown);
}

void TestEchoFormat::code_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("code");

    using enum TextEncoding;
    QTest::newRow("empty") << QString() << ShiftJis << QString();
    QTest::newRow("line break") << "@\n" << ShiftJis << "40 0A ";
    QTest::newRow("bytes in Shift_JIS") << QStringLiteral("aあ") << ShiftJis << "61 82 A0 ";
    QTest::newRow("bytes in UTF-8") << QStringLiteral("あ") << Utf8 << "E3 81 82 ";
    // A character with no byte in the encoding is shown by its code point. The last one is a
    // surrogate pair in UTF-16 and still gives a single U+1F600.
    QTest::newRow("none in Latin-1") << QStringLiteral("éあ😀") << Latin1 << "E9 U+3042 U+1F600 ";
    QTest::newRow("exactly the limit")
        << QString(200, QLatin1Char('a')) << ShiftJis << QString("61 ").repeated(200);
    // The limit is 200 characters, not bytes: 250 characters of two bytes are cut to 200, which
    // gives 400 bytes.
    QTest::newRow("beyond the limit, in characters")
        << QString(250, QChar(0x3042)) << ShiftJis << QString("82 A0 ").repeated(200);
}

void TestEchoFormat::code()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, code);
    QCOMPARE(codeText(text, encoding), code);
}

// No application object is created; the functions under test need no event loop.
QTEST_APPLESS_MAIN(TestEchoFormat)
#include "tst_echoformat.moc"
