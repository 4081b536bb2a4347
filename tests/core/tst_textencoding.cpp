#include "core/StreamDecoder.h"
#include "core/TextEncoding.h"

#include <QTest>

using namespace zmt::core;

namespace {

QByteArray hex(const char *digits)
{
    return QByteArray::fromHex(digits);
}

} // namespace

class TestTextEncoding : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void refusedCharacterIsNamed_data();
    void refusedCharacterIsNamed();
    void streamShowsSplitCharactersWhole_data();
    void streamShowsSplitCharactersWhole();
    void fileTextRoundTrip_data();
    void fileTextRoundTrip();
    void names();
};

void TestTextEncoding::encode_data()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    const QString typed = QStringLiteral("@DT03あいう");
    using enum TextEncoding;
    QTest::newRow("Shift_JIS") << ShiftJis << typed << hex("4044543033 82A0 82A2 82A4");
    QTest::newRow("UTF-8") << Utf8 << typed << hex("4044543033 E38182 E38184 E38186");
    QTest::newRow("Latin-1") << Latin1 << QStringLiteral("@DT02é\u00FF") << hex("4044543032 E9 FF");
    // The Windows code page: backslash and tilde stay ASCII; the fullwidth
    // tilde, the NEC circled digit and company mark, the IBM small roman
    // numeral and the fullwidth backslash are its own.
    QTest::newRow("Shift_JIS as Windows writes it")
        << ShiftJis << QStringLiteral("\\~～①㈱ⅰ＼ｱ") << hex("5C 7E 8160 8740 878A FA40 815F B1");
    QTest::newRow("Shift_JIS of the JIS code points")
        << ShiftJis << QStringLiteral("〜‖−—¦¥‾") << hex("8160 8161 817C 815C FA55 5C 7E");
}

void TestTextEncoding::encode()
{
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QString refused;
    QCOMPARE(encodeText(encoding, text, &refused), std::optional<QByteArray>(bytes));
    QVERIFY(refused.isEmpty());
}

void TestTextEncoding::refusedCharacterIsNamed_data()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");

    using enum TextEncoding;
    QTest::newRow("snowman in Shift_JIS")
        << ShiftJis << QStringLiteral("@DT03a☃b☂") << QStringLiteral("\"☃\" (U+2603)");
    QTest::newRow("accent in Shift_JIS")
        << ShiftJis << QStringLiteral("café") << QStringLiteral("\"é\" (U+00E9)");
    QTest::newRow("beyond the BMP")
        << ShiftJis << QStringLiteral("x😀") << QStringLiteral("\"😀\" (U+1F600)");
    QTest::newRow("kana in Latin-1")
        << Latin1 << QStringLiteral("@DT03あ") << QStringLiteral("\"あ\" (U+3042)");
    QTest::newRow("lone surrogate in UTF-8")
        << Utf8 << QString(QChar(0xD800)) << QString(u'"' + QChar(0xD800) + u"\" (U+D800)");
}

void TestTextEncoding::refusedCharacterIsNamed()
{
    QFETCH(TextEncoding, encoding);
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QString named;
    QVERIFY(!encodeText(encoding, text, &named));
    QCOMPARE(named, refused);
}

void TestTextEncoding::streamShowsSplitCharactersWhole_data()
{
    QTest::addColumn<TextEncoding>("encoding");
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QString>("shown");

    using enum TextEncoding;
    QTest::newRow("Shift_JIS split") << ShiftJis << QByteArrayList{hex("2A4452 82"), hex("A0 0D0A")}
                                     << QStringLiteral("*DRあ\r\n");
    QTest::newRow("UTF-8 split twice")
        << Utf8 << QByteArrayList{hex("41E3"), hex("81"), hex("8242")} << QStringLiteral("AあB");
    QTest::newRow("ASCII as it is") << ShiftJis << QByteArrayList{QByteArray("a\\~\0\x1A", 5)}
                                    << QString::fromLatin1("a\\~\0\x1A", 5);
    QTest::newRow("Latin-1 byte per character")
        << Latin1 << QByteArrayList{hex("E9"), hex("80FF")} << QStringLiteral("é\u0080\u00FF");
    // A byte of no character shows as \xNN; what follows is read afresh.
    QTest::newRow("Shift_JIS bytes of no character")
        << ShiftJis << QByteArrayList{hex("80 A0 FF")} << QStringLiteral("\\x80\\xA0\\xFF");
    QTest::newRow("Shift_JIS lead byte before a blank")
        << ShiftJis << QByteArrayList{hex("82"), hex("20 82A0")} << QStringLiteral("\\x82 あ");
    QTest::newRow("UTF-8 sequence broken off")
        << Utf8 << QByteArrayList{hex("E381"), hex("41")} << QStringLiteral("\\xE3\\x81A");
    QTest::newRow("UTF-8 stray continuation")
        << Utf8 << QByteArrayList{hex("82 E38182")} << QStringLiteral("\\x82あ");
    QTest::newRow("cut off at the end")
        << ShiftJis << QByteArrayList{hex("41 82")} << QStringLiteral("A\\x82");
    // U+10080 is the surrogate pair D800 DC80: its second half is no mark.
    QTest::newRow("pair whose low half looks like a mark")
        << Utf8 << QByteArrayList{hex("F0"), hex("908280")} << QStringLiteral("\U00010080");
}

// What a read completes shows at once; the end of the stream shows what is
// left of a character that never came whole.
void TestTextEncoding::streamShowsSplitCharactersWhole()
{
    QFETCH(TextEncoding, encoding);
    QFETCH(QByteArrayList, reads);
    QFETCH(QString, shown);
    StreamDecoder decoder(encoding);
    QString text;
    for (const QByteArray &read : reads)
        text += decoder.decode(read);
    text += decoder.finish();
    QCOMPARE(showUndecodable(text), shown);
    QCOMPARE(showUndecodable(decodeText(encoding, reads.join())), shown);
}

void TestTextEncoding::fileTextRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextFileFormat>("format");

    using enum TextEncoding;
    QTest::newRow("ASCII") << QByteArray("[A]\nk=v\n") << QStringLiteral("[A]\nk=v\n")
                           << TextFileFormat{Utf8, false, false};
    QTest::newRow("UTF-8 with a mark and CR LF")
        << QByteArray("\xEF\xBB\xBFk=\xE3\x83\xA1\xE3\x83\xA2\r\n") << QStringLiteral("k=メモ\r\n")
        << TextFileFormat{Utf8, true, true};
    QTest::newRow("Shift_JIS from Windows")
        << hex("6B3D 83818382 8160 8740 FA40 5C 0D0A") << QStringLiteral("k=メモ～①ⅰ\\\r\n")
        << TextFileFormat{ShiftJis, false, true};
    QTest::newRow("neither: Latin-1")
        << hex("6B3D E920 0A") << QStringLiteral("k=é \n") << TextFileFormat{Latin1, false, false};
    QTest::newRow("mark before bytes that are not UTF-8")
        << hex("EFBBBF 6B3D 82A0 0A") << QStringLiteral("ï»¿k=\u0082\u00A0\n")
        << TextFileFormat{Latin1, false, false};
}

// Read as it was written, and written back byte for byte.
void TestTextEncoding::fileTextRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(TextFileFormat, format);
    const FileText read = readFileText(bytes);
    QCOMPARE(read.text, text);
    QVERIFY(read.format == format);
    QString lineFeedsOnly = text;
    lineFeedsOnly.remove(u'\r');
    QCOMPARE(fileBytes(lineFeedsOnly, format), std::optional<QByteArray>(bytes));
}

void TestTextEncoding::names()
{
    for (const TextEncoding encoding : kTextEncodings)
        QCOMPARE(textEncodingNamed(textEncodingName(encoding).toLower()), encoding);
    QCOMPARE(textEncodingName(TextEncoding::ShiftJis), QStringLiteral("Shift_JIS"));
    QCOMPARE(textEncodingNamed(u"EUC-JP"), std::nullopt);
}

QTEST_APPLESS_MAIN(TestTextEncoding)
#include "tst_textencoding.moc"
