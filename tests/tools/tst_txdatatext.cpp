/*
 * Checks txDataText(), which builds what follows "@DT": two upper-case hexadecimal digits for the
 * size, then that many characters. These are one code's character in the chosen encoding, or
 * random ones when no code is given. A code whose byte alone is no character in that encoding
 * gives an empty optional instead of a text.
 */
#include "tools/TxDataText.h"

#include <QRandomGenerator>
#include <QTest>

using namespace zmt::tools;
using zmt::core::TextEncoding;

class TestTxDataText : public QObject
{
    Q_OBJECT

private slots:
    void oneCharacter_data();
    void oneCharacter();
    void randomCharactersArePrintable();
};

void TestTxDataText::oneCharacter_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("code");
    QTest::addColumn<TextEncoding>("encoding");
    // Nothing: the encoding reads no character from the code's byte.
    QTest::addColumn<std::optional<QString>>("text");
    using enum TextEncoding;
    QTest::newRow("defaults") << kDefaultTxDataSize << kDefaultCharacterCode << ShiftJis
                              << std::optional(QStringLiteral("0APPPPPPPPPP"));
    QTest::newRow("nothing") << 0 << 80 << ShiftJis << std::optional(QStringLiteral("00"));
    QTest::newRow("largest size, upper-case digits")
        << 255 << 0x41 << ShiftJis
        << std::optional<QString>(QStringLiteral("FF") + QString(255, QLatin1Char('A')));
    QTest::newRow("code 255 is the Latin-1 character")
        << 1 << 255 << Latin1 << std::optional<QString>(QStringLiteral("01") + QChar(0xFF));
    QTest::newRow("code B1 is the half-width katakana in Shift_JIS")
        << 2 << 0xB1 << ShiftJis << std::optional(QStringLiteral("02ｱｱ"));
    QTest::newRow("a Shift_JIS lead byte alone is no character")
        << 2 << 0x82 << ShiftJis << std::optional<QString>();
    QTest::newRow("no byte from 80 is a character in UTF-8")
        << 2 << 0xB1 << Utf8 << std::optional<QString>();
    QTest::newRow("size beyond 255 is 255")
        << 300 << 0x42 << ShiftJis
        << std::optional<QString>(QStringLiteral("FF") + QString(255, QLatin1Char('B')));
}

// Each character is one byte on the wire, so the size the line begins with
// is the size the module receives.
void TestTxDataText::oneCharacter()
{
    QFETCH(int, size);
    QFETCH(int, code);
    QFETCH(TextEncoding, encoding);
    QFETCH(std::optional<QString>, text);
    // The generator has to be passed even for a fixed code; the expected texts do not depend on
    // its seed.
    QRandomGenerator random(1);
    const std::optional<QString> made = txDataText(size, code, encoding, random);
    QCOMPARE(made, text);
    // A refused code leaves nothing to measure. For a size of 300 the encoded line has 2 + 255 =
    // 257 bytes, and the half-width katakana too count one byte each here, though not in UTF-8.
    if (made)
        QCOMPARE(zmt::core::encodeText(encoding, *made)->size(), 2 + std::min(size, 255));
}

void TestTxDataText::randomCharactersArePrintable()
{
    // The fixed seed draws the same 200 characters in each run, so the check for more than 20
    // different ones does not depend on luck. 200 is C8 in the size digits.
    QRandomGenerator random(7);
    const QString text = *txDataText(200, std::nullopt, TextEncoding::ShiftJis, random);
    QCOMPARE(text.size(), 202);
    QCOMPARE(text.first(2), QStringLiteral("C8"));
    QSet<QChar> seen;
    for (QChar c : text.sliced(2)) {
        QVERIFY2(c >= QLatin1Char(' ') && c <= QLatin1Char('~'), qPrintable(QString(c)));
        seen.insert(c);
    }
    QVERIFY2(seen.size() > 20, "the characters vary");
}

QTEST_GUILESS_MAIN(TestTxDataText)
#include "tst_txdatatext.moc"
