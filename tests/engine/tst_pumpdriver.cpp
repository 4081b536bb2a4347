#include "EngineFakes.h"
#include "engine/EventLoopWaiter.h"
#include "engine/PumpDriver.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <thread>

using namespace zmt;

class TestPumpDriver : public QObject
{
    Q_OBJECT

private slots:
    void runsWhileThereIsWorkThenRests();
    void wakesFromThePortThread();
    void waitProcessesEventsAndLastsAtLeastItsTime();
};

void TestPumpDriver::runsWhileThereIsWorkThenRests()
{
    testing::EngineRig rig;
    engine::PumpDriver driver(rig.engine);
    rig.engine.CommandOut({"@CH"});
    QTRY_COMPARE(rig.port.lines.size(), 1);
    QTRY_VERIFY(rig.engine.isIdle());
    // At rest nothing runs: a burst of events passes without a pump pass.
    const int before = rig.engine.state().IdleCount;
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(rig.engine.state().IdleCount, before);
}

void TestPumpDriver::wakesFromThePortThread()
{
    testing::EngineRig rig;
    engine::PumpDriver driver(rig.engine);
    QTRY_VERIFY(rig.engine.isIdle());
    std::thread port([&rig] {
        QByteArray answer("*CH=1B\r\n*MO=03\r\n");
        QByteArrayView rest(answer);
        while (!rest.isEmpty())
            rest = rest.sliced(rig.engine.portThread().receive(rest));
    });
    port.join();
    QTRY_COMPARE(rig.responses.size(), 2);
    QCOMPARE(rig.monitor.log.first(), QStringLiteral("rx:*CH=1B\r\n*MO=03\r\n"));
}

void TestPumpDriver::waitProcessesEventsAndLastsAtLeastItsTime()
{
    engine::EventLoopWaiter waiter;
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(waiter.WaitTime(5));
    QVERIFY(clock.nsecsElapsed() >= 5'000'000);
    QVERIFY(ran);
}

QTEST_GUILESS_MAIN(TestPumpDriver)
#include "tst_pumpdriver.moc"
