#include "EngineFakes.h"
#include "engine/PumpDriver.h"

#include <QTest>
#include <thread>

using namespace zmt;

class TestPumpDriver : public QObject
{
    Q_OBJECT

private slots:
    void runsWhileThereIsWorkThenRests();
    void wakesFromThePortThread();
    void pacedWriteGoesOutAsTheWaitEnds();
    void slotDuringAPauseRunsOutsideThePass();
    void unaskedTrafficAtRestWaitsForTheFrameAnswersDoNot();
    void aFrameThatShowsTakesTheWaitingTrafficInFirst();
};

void TestPumpDriver::runsWhileThereIsWorkThenRests()
{
    testing::EngineRig rig;
    engine::PumpDriver driver(rig.engine);
    rig.engine.CommandOut({"@CH"});
    QTRY_VERIFY(rig.engine.isPaused());
    rig.clock.advance(5);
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

// The write goes out from the clock's task that ends the pause, not a turn
// of the event loop later, and not a millisecond sooner.
void TestPumpDriver::pacedWriteGoesOutAsTheWaitEnds()
{
    testing::EngineRig rig;
    engine::PumpDriver driver(rig.engine);
    rig.engine.CommandOut({"@CH"});
    QTRY_VERIFY(rig.engine.isPaused());
    rig.clock.advance(4);
    QVERIFY(rig.port.lines.isEmpty());
    rig.clock.advance(1);
    QCOMPARE(rig.port.lines, QList<QByteArray>{"@CH\r\n"});
}

// A feature's signal queued while an answer is handled reaches its slot
// during the pause before the next write: the slot runs on its own, not
// inside a pass, the paced line still goes out first, and what the slot
// queues follows it in order.
void TestPumpDriver::slotDuringAPauseRunsOutsideThePass()
{
    testing::EngineRig rig;
    engine::PumpDriver driver(rig.engine);
    struct Seen
    {
        bool inPass;
        bool paused;
        QList<QByteArray> written;
    };
    std::optional<Seen> seen;
    QObject feature;
    const engine::Subscription channel =
        rig.engine.features().subscribe(engine::ResponseType::CH, [&](const engine::Response &) {
            QMetaObject::invokeMethod(
                &feature,
                [&] {
                    seen =
                        Seen{rig.engine.pump().isRunning(), rig.engine.isPaused(), rig.port.lines};
                    rig.engine.CommandOut({"@RA"});
                },
                Qt::QueuedConnection);
        });
    const auto answer = [&rig](QByteArrayView bytes) {
        rig.engine.portThread().transmitEmpty();
        rig.engine.portThread().receive(bytes);
    };

    rig.engine.CommandOut({"@CH", "@MO"});
    QTRY_VERIFY(rig.engine.isPaused());
    rig.clock.advance(5);
    QTRY_COMPARE(rig.port.lines, QList<QByteArray>{"@CH\r\n"});
    answer("*CH=1B\r\n");
    QTRY_VERIFY(seen);
    QVERIFY(!seen->inPass);
    QVERIFY(seen->paused);
    QCOMPARE(seen->written, QList<QByteArray>{"@CH\r\n"});
    rig.clock.advance(5);
    QTRY_COMPARE(rig.port.lines, (QList<QByteArray>{"@CH\r\n", "@MO\r\n"}));
    answer("*MO=03\r\n");
    QTRY_VERIFY(rig.engine.isPaused());
    rig.clock.advance(5);
    QTRY_COMPARE(rig.port.lines, (QList<QByteArray>{"@CH\r\n", "@MO\r\n", "@RA\r\n"}));
}

// At rest, characters nobody asked for are taken at the stream's pace: the
// first after a quiet spell at once, the next when the batch's time has
// passed (or once half the ring waits); while a command is out its answer is
// taken at once, frame or not.
void TestPumpDriver::unaskedTrafficAtRestWaitsForTheFrameAnswersDoNot()
{
    testing::EngineRig rig;
    engine::PumpDriver driver(rig.engine);
    QTRY_VERIFY(rig.engine.isIdle());
    const auto settled = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };

    rig.engine.portThread().receive("*CH=1B\r\n");
    QTRY_COMPARE(rig.responses.size(), 1);
    rig.engine.portThread().receive("*CH=1C\r\n");
    settled();
    QCOMPARE(rig.responses.size(), 1);
    QCOMPARE(rig.monitor.log.size(), 1);
    rig.clock.advance(engine::PumpDriver::kArrivalBatchMs - 1);
    settled();
    QCOMPARE(rig.responses.size(), 1);
    rig.clock.advance(1);
    QTRY_COMPARE(rig.responses.size(), 2);
    QCOMPARE(rig.monitor.log.last(), QStringLiteral("rx:*CH=1C\r\n"));

    // A frame's worth that fills half the ring does not wait for the frame.
    QByteArray many;
    while (many.size() < engine::RxRing::kCells / 2)
        many += "*CH=1D\r\n";
    rig.engine.portThread().receive(many);
    QTRY_COMPARE(rig.responses.size(), 2 + int(many.size() / 8));

    rig.engine.CommandOut({"@CH"});
    QTRY_VERIFY(rig.engine.isPaused());
    rig.clock.advance(5);
    QTRY_COMPARE(rig.port.lines.size(), 1);
    const qsizetype before = rig.responses.size();
    rig.engine.portThread().transmitEmpty();
    rig.engine.portThread().receive("*CH=1E\r\n");
    QTRY_COMPARE(rig.responses.size(), before + 1);
    QCOMPARE(rig.engine.state().ActiveChannel, 0x1E);
}

// The frame that shows something takes what waits in along, ahead of what
// it shows, and arms no frame of its own for it: one wake takes the traffic
// in and shows it.
void TestPumpDriver::aFrameThatShowsTakesTheWaitingTrafficInFirst()
{
    testing::EngineRig rig;
    engine::PumpDriver driver(rig.engine);
    QTRY_VERIFY(rig.engine.isIdle());
    rig.engine.portThread().receive("*CH=1B\r\n");
    QTRY_COMPARE(rig.responses.size(), 1);
    rig.engine.portThread().receive("*CH=1C\r\n");
    qsizetype seen = -1;
    const engine::Deferral show =
        rig.engine.frames().at(engine::FrameBeat::Phase::Show, engine::FrameBeat::kFrameMs,
                               [&] { seen = rig.responses.size(); });
    rig.clock.advance(engine::FrameBeat::kFrameMs);
    QCOMPARE(seen, 2);
    QCOMPARE(rig.engine.state().ActiveChannel, 0x1C);
}

QTEST_GUILESS_MAIN(TestPumpDriver)
#include "tst_pumpdriver.moc"
