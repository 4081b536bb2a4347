#include "FakeClock.h"
#include "ui/DisplayPacer.h"

#include <QTest>

using zmt::engine::FrameBeat;
using zmt::testing::FakeClock;
using zmt::ui::DisplayPacer;

class TestDisplayPacer : public QObject
{
    Q_OBJECT

private slots:
    void burstShowsOnlyTheLatestOncePerFrame();
    void updatesKeepTheirFirstOrder();
    void updateScheduledWhileFlushingWaitsForTheNextFrame();
    void keyIsScheduledUntilItsUpdateRuns();
    void valueThatKeepsChangingShowsAStreamApart();
};

void TestDisplayPacer::burstShowsOnlyTheLatestOncePerFrame()
{
    DisplayPacer pacer;
    QStringList shown;
    int channel = 0;
    for (int i = 1; i <= 100; ++i) {
        channel = i;
        pacer.schedule(&channel, [&] { shown.append(QString::number(channel)); });
    }
    QVERIFY(shown.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{QStringLiteral("100")}, 1000);
    QVERIFY(!pacer.hasPending());
}

void TestDisplayPacer::updatesKeepTheirFirstOrder()
{
    DisplayPacer pacer;
    QStringList shown;
    int a = 0, b = 0;
    pacer.schedule(&a, [&] { shown.append(QStringLiteral("a1")); });
    pacer.schedule(&b, [&] { shown.append(QStringLiteral("b")); });
    pacer.schedule(&a, [&] { shown.append(QStringLiteral("a2")); });
    pacer.flush();
    QCOMPARE(shown, (QStringList{"a2", "b"}));
}

void TestDisplayPacer::updateScheduledWhileFlushingWaitsForTheNextFrame()
{
    DisplayPacer pacer;
    int runs = 0;
    int key = 0;
    std::function<void()> again = [&] {
        if (++runs == 1)
            pacer.schedule(&key, again);
    };
    pacer.schedule(&key, again);
    pacer.flush();
    QCOMPARE(runs, 1);
    QVERIFY(pacer.hasPending());
    pacer.flush();
    QCOMPARE(runs, 2);
}

// A caller that keeps its latest value schedules only while nothing waits,
// so the update it skipped must still come, and one it makes while its
// update runs must not be lost.
void TestDisplayPacer::keyIsScheduledUntilItsUpdateRuns()
{
    DisplayPacer pacer;
    int key = 0;
    int other = 0;
    bool scheduledWhileRunning = true;
    pacer.schedule(&key, [&] { scheduledWhileRunning = pacer.isScheduled(&key); });
    QVERIFY(pacer.isScheduled(&key));
    QVERIFY(!pacer.isScheduled(&other));
    pacer.flush();
    QVERIFY(!scheduledWhileRunning);
    QVERIFY(!pacer.isScheduled(&key));
}

// The frames come from the engine's beat, on a clock of the test's: a value
// changed at every frame shows kStreamMs apart and ends with its last value,
// and while it is held back the beat is armed for the frame it is due at
// only; another value shows at its next frame meanwhile, and after a quiet
// spell the first one does again.
void TestDisplayPacer::valueThatKeepsChangingShowsAStreamApart()
{
    FakeClock clock;
    FrameBeat frames(clock);
    DisplayPacer pacer(frames);
    QList<QPair<qint64, int>> shown;
    int channel = 0;
    int mode = 0;
    const auto showChannel = [&] { shown.append({clock.now(), channel}); };
    const auto nextFrame = [&] { clock.advance(DisplayPacer::kFrameMs); };
    for (int i = 0; i < 12; ++i) {
        ++channel;
        pacer.schedule(&channel, showChannel);
        if (i == 1)
            QCOMPARE(clock.waits.last(), DisplayPacer::kStreamMs);
        if (i == 5)
            pacer.schedule(&mode, [&] { shown.append({clock.now(), -1}); });
        nextFrame();
    }
    nextFrame();
    QCOMPARE(shown, (QList<QPair<qint64, int>>{{40, 1}, {200, 5}, {240, -1}, {360, 9}, {520, 12}}));
    QVERIFY(!pacer.hasPending());
    QVERIFY(!clock.isWaiting());

    clock.advance(1000);
    ++channel;
    pacer.schedule(&channel, showChannel);
    nextFrame();
    QCOMPARE(shown.last(), (QPair<qint64, int>{clock.now(), 13}));
}

QTEST_GUILESS_MAIN(TestDisplayPacer)
#include "tst_displaypacer.moc"
