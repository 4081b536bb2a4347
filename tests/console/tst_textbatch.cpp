#include "console/TextBatch.h"

#include <QStringList>
#include <QTest>

using namespace zmt::console;

class TestTextBatch : public QObject
{
    Q_OBJECT

private slots:
    void handsOnInLargePieces();
    void textWrittenBySinkIsKept();
    void delayFollowsCostOfLastInsert_data();
    void delayFollowsCostOfLastInsert();
};

void TestTextBatch::handsOnInLargePieces()
{
    QStringList handed;
    TextBatch batch([&handed](const QString &text) { handed.append(text); });

    const QString piece(64, QLatin1Char('x'));
    for (int i = 0; i < 1024; ++i)
        batch.append(piece);
    batch.append(QString());
    batch.append(QStringLiteral("tail"));
    QCOMPARE(handed.size(), 16);
    for (const QString &text : handed)
        QCOMPARE(text.size(), TextBatch::kFlushSize);

    batch.flush();
    QCOMPARE(handed.size(), 17);
    QCOMPARE(handed.last(), QStringLiteral("tail"));
    batch.flush();
    QCOMPARE(handed.size(), 17);
}

void TestTextBatch::textWrittenBySinkIsKept()
{
    QStringList handed;
    TextBatch *self = nullptr;
    TextBatch batch([&](const QString &text) {
        handed.append(text);
        if (text == QLatin1String("first"))
            self->append(QStringLiteral(">reply"));
    });
    self = &batch;

    batch.append(QStringLiteral("first"));
    batch.flush();
    batch.flush();
    QCOMPARE(handed, QStringList({"first", ">reply"}));
}

void TestTextBatch::delayFollowsCostOfLastInsert_data()
{
    QTest::addColumn<qint64>("cost");
    QTest::addColumn<int>("delay");

    QTest::newRow("cheap") << qint64(0) << TextBatch::kFlushDelayMs;
    QTest::newRow("just at the short delay") << qint64(5) << TextBatch::kFlushDelayMs;
    QTest::newRow("long line") << qint64(60) << 240;
    QTest::newRow("bounded") << qint64(900) << TextBatch::kMaxFlushDelayMs;
}

void TestTextBatch::delayFollowsCostOfLastInsert()
{
    QFETCH(qint64, cost);
    QFETCH(int, delay);
    qint64 now = 1000;
    qsizetype handed = 0;
    TextBatch batch(
        [&](const QString &) {
            now += cost;
            ++handed;
        },
        nullptr, [&now] { return now; });

    batch.append(QStringLiteral("x"));
    batch.flush();
    QCOMPARE(batch.delayMs(), delay);

    const qsizetype before = handed;
    batch.append(QString(TextBatch::kFlushSize, QLatin1Char('y')));
    QCOMPARE(handed, before + (delay == TextBatch::kFlushDelayMs ? 1 : 0));

    cost = 0;
    batch.flush();
    QCOMPARE(batch.delayMs(), TextBatch::kFlushDelayMs);
    batch.append(QString(TextBatch::kFlushSize, QLatin1Char('z')));
    QCOMPARE(handed, before + 2);
}

QTEST_GUILESS_MAIN(TestTextBatch)
#include "tst_textbatch.moc"
