#include "engine/EventLoopClock.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace zmt;

class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void taskRunsNoSoonerThanItsTimeWhileEventsRun();
    void tasksRunInTheOrderTheyFallDueUnlessDropped();
};

void TestClock::taskRunsNoSoonerThanItsTimeWhileEventsRun()
{
    engine::EventLoopClock clock;
    bool eventRan = false;
    QTimer::singleShot(0, this, [&eventRan] { eventRan = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 ranAtNs = -1;
    bool eventRanFirst = false;
    const engine::Deferral pause = clock.after(5, [&] {
        ranAtNs = elapsed.nsecsElapsed();
        eventRanFirst = eventRan;
    });
    QVERIFY(pause.isPending());
    QTRY_VERIFY(ranAtNs >= 0);
    QVERIFY(ranAtNs >= 5'000'000);
    QVERIFY(eventRanFirst);
    QVERIFY(!pause.isPending());
}

// Equal times keep the order they were armed in; a task may drop another,
// also one due at the same moment, and a deferral may outlive its clock.
void TestClock::tasksRunInTheOrderTheyFallDueUnlessDropped()
{
    auto clock = std::make_unique<engine::EventLoopClock>();
    QStringList ran;
    engine::Deferral late = clock->after(12, [&ran] { ran.append(QStringLiteral("late")); });
    engine::Deferral dropped;
    engine::Deferral first = clock->after(4, [&] {
        ran.append(QStringLiteral("first"));
        dropped.cancel();
    });
    dropped = clock->after(4, [&ran] { ran.append(QStringLiteral("dropped")); });
    engine::Deferral second = clock->after(4, [&ran] { ran.append(QStringLiteral("second")); });
    engine::Deferral replaced = clock->after(1, [&ran] { ran.append(QStringLiteral("replaced")); });
    replaced = clock->after(8, [&ran] { ran.append(QStringLiteral("replacement")); });
    QTRY_COMPARE(ran, (QStringList{"first", "second", "replacement", "late"}));

    engine::Deferral outliving = clock->after(1, [&ran] { ran.append(QStringLiteral("gone")); });
    clock.reset();
    outliving.cancel();
    QCOMPARE(ran.size(), 4);
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
