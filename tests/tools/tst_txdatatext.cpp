#include "tools/TxDataText.h"

#include <QRandomGenerator>
#include <QTest>

using namespace zmt::tools;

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
    QTest::addColumn<QString>("text");
    QTest::newRow("defaults") << kDefaultTxDataSize << kDefaultCharacterCode
                              << QStringLiteral("0APPPPPPPPPP");
    QTest::newRow("nothing") << 0 << 80 << QStringLiteral("00");
    QTest::newRow("largest size, upper-case digits")
        << 255 << 0x41 << QStringLiteral("FF") + QString(255, QLatin1Char('A'));
    QTest::newRow("code 255 is the Latin-1 character")
        << 1 << 255 << QStringLiteral("01") + QChar(0xFF);
    QTest::newRow("size beyond 255 is 255")
        << 300 << 0x42 << QStringLiteral("FF") + QString(255, QLatin1Char('B'));
}

void TestTxDataText::oneCharacter()
{
    QFETCH(int, size);
    QFETCH(int, code);
    QFETCH(QString, text);
    QRandomGenerator random(1);
    QCOMPARE(txDataText(size, code, random), text);
}

void TestTxDataText::randomCharactersArePrintable()
{
    QRandomGenerator random(7);
    const QString text = txDataText(200, std::nullopt, random);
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
