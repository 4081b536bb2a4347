#include "FakeClock.h"
#include "engine/FrameBeat.h"

#include <QTest>

using namespace zmt;
using engine::FrameBeat;
using Phase = engine::FrameBeat::Phase;

class TestFrameBeat : public QObject
{
    Q_OBJECT

private slots:
    void tasksOfOneMomentShareAFrameIntakeFirst();
    void frameFallsOnTheBeatHalfAFrameEarlyAtMost_data();
    void frameFallsOnTheBeatHalfAFrameEarlyAtMost();
    void aRiderGoesWithTheFirstFrameThatRuns();
    void nothingWaitingArmsNoFrame();
};

// Armed at different moments for about the same time, they run in one frame
// (one wait on the clock); a Show task the intake arms runs in that frame,
// after it, and one a Show task arms waits for the next.
void TestFrameBeat::tasksOfOneMomentShareAFrameIntakeFirst()
{
    testing::FakeClock clock;
    FrameBeat frames(clock);
    QStringList ran;
    engine::Deferral shownLater;
    engine::Deferral shown;
    const engine::Deferral show = frames.at(Phase::Show, 0, [&] {
        ran << QStringLiteral("show");
        shownLater = frames.at(Phase::Show, 0, [&] { ran << QStringLiteral("next frame"); });
    });
    clock.advance(7);
    const engine::Deferral intake = frames.at(Phase::Intake, 0, [&] {
        ran << QStringLiteral("intake");
        shown = frames.at(Phase::Show, 0, [&] { ran << QStringLiteral("what it took in"); });
    });
    QCOMPARE(clock.waits, QList<int>{FrameBeat::kFrameMs});
    clock.advance(FrameBeat::kFrameMs - 7);
    QCOMPARE(ran, (QStringList{"intake", "show", "what it took in"}));
    QCOMPARE(frames.frameTime(), clock.now());
    clock.advance(FrameBeat::kFrameMs);
    QCOMPARE(ran.last(), QStringLiteral("next frame"));
}

void TestFrameBeat::frameFallsOnTheBeatHalfAFrameEarlyAtMost_data()
{
    QTest::addColumn<qint64>("asked");
    QTest::addColumn<qint64>("ranAt");
    QTest::newRow("the next frame") << qint64(0) << qint64(40);
    QTest::newRow("on a frame") << qint64(160) << qint64(160);
    QTest::newRow("just after a frame") << qint64(161) << qint64(160);
    QTest::newRow("half a frame after") << qint64(180) << qint64(160);
    QTest::newRow("more than half") << qint64(181) << qint64(200);
}

void TestFrameBeat::frameFallsOnTheBeatHalfAFrameEarlyAtMost()
{
    QFETCH(qint64, asked);
    QFETCH(qint64, ranAt);
    testing::FakeClock clock;
    FrameBeat frames(clock);
    qint64 at = -1;
    const engine::Deferral task = frames.at(Phase::Show, asked, [&] { at = frames.frameTime(); });
    clock.advance(1000);
    QCOMPARE(at, ranAt);
}

// The pump's intake waits for the frame it must be done by, unless a frame
// runs earlier for something else; the one it arms meanwhile waits for a
// later frame.
void TestFrameBeat::aRiderGoesWithTheFirstFrameThatRuns()
{
    testing::FakeClock clock;
    FrameBeat frames(clock);
    QList<qint64> intakes;
    engine::Deferral rider;
    std::function<void()> intake = [&] {
        intakes << clock.now();
        rider = frames.byLatest(Phase::Intake, frames.frameTime() + FrameBeat::kStreamMs, intake);
    };
    rider = frames.byLatest(Phase::Intake, FrameBeat::kStreamMs, intake);
    const engine::Deferral show = frames.at(Phase::Show, 80, [] {});
    clock.advance(400);
    QCOMPARE(intakes, (QList<qint64>{80, 240, 400}));
}

void TestFrameBeat::nothingWaitingArmsNoFrame()
{
    testing::FakeClock clock;
    FrameBeat frames(clock);
    {
        const engine::Deferral dropped = frames.at(Phase::Show, 0, [] { QFAIL("dropped"); });
    }
    clock.advance(FrameBeat::kFrameMs);
    const engine::Deferral done = frames.at(Phase::Show, 0, [] {});
    clock.advance(FrameBeat::kFrameMs);
    QVERIFY(!clock.isWaiting());
}

QTEST_GUILESS_MAIN(TestFrameBeat)
#include "tst_framebeat.moc"
