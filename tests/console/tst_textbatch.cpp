#include "console/TextBatch.h"

#include <QStringList>
#include <QTest>

using namespace zmt::console;

class TestTextBatch : public QObject
{
    Q_OBJECT

private slots:
    void burstIsHandedOnInOnePieceAtTheFrame();
    void textWrittenBySinkIsKept();
    void pauseFollowsCostOfLastHandOn_data();
    void pauseFollowsCostOfLastHandOn();
    void textAfterAQuietSpellGoesAtTheNextFrame();
};

void TestTextBatch::burstIsHandedOnInOnePieceAtTheFrame()
{
    QStringList handed;
    int frames = 0;
    TextBatch batch([&handed](const QString &text) { handed.append(text); },
                    [&frames](int) { ++frames; });

    const QString piece(64, QLatin1Char('x'));
    for (int i = 0; i < 1024; ++i)
        batch.append(piece);
    batch.append(QString());
    batch.append(QStringLiteral("tail"));
    QVERIFY(handed.isEmpty());
    QCOMPARE(frames, 1);

    batch.frame();
    QCOMPARE(handed, QStringList{piece.repeated(1024) + QStringLiteral("tail")});
    batch.frame();
    batch.flush();
    QCOMPARE(handed.size(), 1);

    batch.append(QStringLiteral("next"));
    QCOMPARE(frames, 2);
    batch.flush();
    QCOMPARE(handed.last(), QStringLiteral("next"));
}

void TestTextBatch::textWrittenBySinkIsKept()
{
    QStringList handed;
    int frames = 0;
    TextBatch *self = nullptr;
    TextBatch batch(
        [&](const QString &text) {
            handed.append(text);
            if (text == QLatin1String("first"))
                self->append(QStringLiteral(">reply"));
        },
        [&frames](int) { ++frames; });
    self = &batch;

    batch.append(QStringLiteral("first"));
    batch.flush();
    QCOMPARE(frames, 2);
    batch.flush();
    QCOMPARE(handed, QStringList({"first", ">reply"}));
}

void TestTextBatch::pauseFollowsCostOfLastHandOn_data()
{
    QTest::addColumn<qsizetype>("chars");
    QTest::addColumn<qint64>("cost");
    // From the start of the hand-on to the next.
    QTest::addColumn<int>("pause");

    QTest::newRow("cheap") << qsizetype(1) << qint64(0) << TextBatch::kStreamDelayMs;
    QTest::newRow("a few milliseconds") << qsizetype(1) << qint64(5) << TextBatch::kStreamDelayMs;
    QTest::newRow("long line") << qsizetype(1) << qint64(60) << 60 + 240;
    QTest::newRow("bounded") << qsizetype(1) << qint64(900) << 900 + TextBatch::kMaxDelayMs;
    // A burst of ordinary lines: waiting longer would only make the next
    // insert as much longer.
    QTest::newRow("many lines at their own cost")
        << 60 * TextBatch::kCharsPerMs << qint64(60) << TextBatch::kStreamDelayMs;
    QTest::newRow("many lines into a long one")
        << 60 * TextBatch::kCharsPerMs << qint64(120) << 120 + 240;
}

// The stream's pause counts from the start of a hand-on, so that the monitor
// keeps the beat of the other paced values; a costly one's from its end. A
// batch asks for the frame its pause ends at, and a frame within the pause
// hands on nothing and asks again; flush() never waits.
void TestTextBatch::pauseFollowsCostOfLastHandOn()
{
    QFETCH(qsizetype, chars);
    QFETCH(qint64, cost);
    QFETCH(int, pause);
    qint64 now = 1000;
    int handed = 0;
    int frames = 0;
    int asked = -1;
    TextBatch batch(
        [&](const QString &) {
            now += cost;
            ++handed;
        },
        [&](int delayMs) {
            ++frames;
            asked = delayMs;
        },
        [&now] { return now; });
    const qint64 measured = cost;
    cost = 0;
    batch.append(QStringLiteral("w"));
    batch.flush();

    // Text that keeps coming.
    cost = measured;
    now += 1;
    batch.append(QString(chars, QLatin1Char('x')));
    batch.frame();
    QCOMPARE(handed, 2);
    QCOMPARE(batch.delayMs(), pause);

    cost = 0;
    const qint64 began = now - measured;
    batch.append(QStringLiteral("y"));
    QCOMPARE(asked, int(began + pause - now));
    now = began + pause - 1;
    const int before = frames;
    batch.frame();
    QCOMPARE(handed, 2);
    QCOMPARE(frames, before + 1);
    QCOMPARE(asked, 1);
    now += 1;
    batch.frame();
    QCOMPARE(handed, 3);
    QCOMPARE(batch.delayMs(), TextBatch::kStreamDelayMs);

    batch.append(QStringLiteral("z"));
    batch.flush();
    QCOMPARE(handed, 4);
}

// A command's echo after a quiet spell, its answer a moment later, then a
// stream: the answer goes at the next frame, the stream at its own pace.
void TestTextBatch::textAfterAQuietSpellGoesAtTheNextFrame()
{
    qint64 now = 1000;
    QStringList handed;
    TextBatch batch([&](const QString &text) { handed.append(text); }, [](int) {},
                    [&now] { return now; });

    batch.append(QStringLiteral("echo"));
    batch.frame();
    now += 15;
    batch.append(QStringLiteral("answer"));
    now += 25;
    batch.frame();
    QCOMPARE(handed, QStringList({"echo", "answer"}));

    now += 10;
    batch.append(QStringLiteral("stream"));
    now += 30;
    batch.frame();
    QCOMPARE(handed.size(), 2);
    now += TextBatch::kStreamDelayMs - 40;
    batch.frame();
    QCOMPARE(handed.last(), QStringLiteral("stream"));
}

QTEST_GUILESS_MAIN(TestTextBatch)
#include "tst_textbatch.moc"
