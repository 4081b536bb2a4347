/*
 * Pins the exact text hex2 gives for an int: at least two upper-case digits, nothing cut off above
 * 0xFF, and a minus sign ahead of the magnitude for negative values.
 */
#include "engine/HexText.h"

#include <QTest>

class TestHexText : public QObject
{
    Q_OBJECT

private slots:
    void hex2_data();
    void hex2();
};

void TestHexText::hex2_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << 0 << QByteArray("00");
    QTest::newRow("one digit padded") << 5 << QByteArray("05");
    QTest::newRow("upper case") << 0x1B << QByteArray("1B");
    QTest::newRow("largest byte") << 0xFF << QByteArray("FF");
    QTest::newRow("three digits kept") << 0x123 << QByteArray("123");
    // The sign counts toward the width of two, so -5 gives "-5" and not "-05".
    QTest::newRow("negative one digit") << -5 << QByteArray("-5");
    QTest::newRow("negative two digits") << -0x1B << QByteArray("-1B");
}

void TestHexText::hex2()
{
    QFETCH(int, value);
    QFETCH(QByteArray, text);
    QCOMPARE(zmt::engine::hex2(value), text);
}

QTEST_GUILESS_MAIN(TestHexText)
#include "tst_hextext.moc"
