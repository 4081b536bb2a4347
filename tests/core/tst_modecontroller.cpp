/*
 * Drives a ModeController against a fake engine and checks what a page change leaves in the
 * command queue, in the engine's state and in the emitted signals. Each test builds its own
 * EngineRig and hands the rig's features to the controller, so the state a test prepares and
 * inspects is the one the controller works on. Two tests take their pages and expected results
 * from tables, the others walk through a fixed sequence. Commands are compared as text in sending
 * order, so both their wording and their order count.
 */
#include "EngineFakes.h"
#include "core/ModeController.h"

#include <QSignalSpy>
#include <QTest>

using namespace zmt;
using core::AirPage;
using core::MainPage;
using core::ModeController;
using engine::MeasureState;
using zmt::testing::EngineRig;

namespace {

// The queue in the order the pump writes it.
QList<QByteArray> wireOrder(const engine::CommandQueue &queue)
{
    // Slots count from 1 and the highest is written first: with three commands the loop takes
    // slots 3, 2 and 1. An empty queue gives an empty list.
    QList<QByteArray> lines;
    for (int slot = queue.count(); slot >= 1; --slot)
        lines.append(queue.slot(slot));
    return lines;
}

} // namespace

// The page changes of the window, without a window.
class TestModeController : public QObject
{
    Q_OBJECT

private slots:
    void pageChanges_data();
    void pageChanges();
    void everyChangeStopsMeasurementsFirst();
    void innerPageChanges_data();
    void innerPageChanges();
    void airPageAloneChangesNothingOnTheConsole();
    void portOpeningGivesTheConsoleBackWithoutQueueing();
};

void TestModeController::pageChanges_data()
{
    QTest::addColumn<AirPage>("airPage");
    QTest::addColumn<MainPage>("mainPage");
    QTest::addColumn<QList<QByteArray>>("queued");
    QTest::addColumn<MeasureState>("measureState");
    QTest::addColumn<bool>("airMonitorActive");
    // The 2A is the InitialChannel set by the test, 0x2A, as two hexadecimal digits; written in
    // decimal it would be 42 and the row would fail.
    QTest::newRow("console: back to the opening channel")
        << AirPage::Frequency << MainPage::ControlTest << QList<QByteArray>{"@CH2A"}
        << MeasureState::Console << false;
    // Both air monitor rows queue the same command. Only the air page chosen beforehand decides
    // between the two measuring states.
    QTest::newRow("air monitor, frequency page")
        << AirPage::Frequency << MainPage::AirMonitor << QList<QByteArray>{"@CH"}
        << MeasureState::FrequencyDomain << true;
    QTest::newRow("air monitor, time page")
        << AirPage::Time << MainPage::AirMonitor << QList<QByteArray>{"@CH"}
        << MeasureState::TimeDomain << true;
}

void TestModeController::pageChanges()
{
    QFETCH(AirPage, airPage);
    QFETCH(MainPage, mainPage);
    QFETCH(QList<QByteArray>, queued);
    QFETCH(MeasureState, measureState);
    QFETCH(bool, airMonitorActive);
    EngineRig rig;
    rig.engine.state().InitialChannel = 0x2A;
    ModeController modes(rig.engine.features());
    // The main page is still the console here, so the air page is only remembered; showMainPage
    // below picks the measuring state from it.
    modes.showAirPage(airPage);
    // Lowered so that the check below proves that the page change itself raised the flag.
    rig.engine.state().ReadyToSend = false;
    modes.showMainPage(mainPage);
    QCOMPARE(wireOrder(rig.engine.queue()), queued);
    QVERIFY(rig.engine.state().ReadyToSend);
    QCOMPARE(rig.engine.state().measureState, measureState);
    QCOMPARE(rig.engine.state().airMonitorActive, airMonitorActive);
}

void TestModeController::everyChangeStopsMeasurementsFirst()
{
    EngineRig rig;
    ModeController modes(rig.engine.features());
    QStringList events;
    // The state is read while the signal is being delivered, so the number tells which state the
    // controller was in when it asked for the stop, before the change took effect.
    connect(&modes, &ModeController::stopMeasurements, this, [&] {
        events.append(QStringLiteral("stop in state %1").arg(int(rig.engine.state().measureState)));
    });
    connect(&modes, &ModeController::airMonitorShown, this,
            [&](AirPage page) { events.append(QStringLiteral("air %1").arg(int(page))); });
    connect(&modes, &ModeController::consoleShown, this,
            [&] { events.append(QStringLiteral("console")); });
    connect(&modes, &ModeController::mainPageChanged, this,
            [&](MainPage page) { events.append(QStringLiteral("main %1").arg(int(page))); });
    modes.showMainPage(MainPage::AirMonitor);
    modes.showAirPage(AirPage::Time);
    modes.showMainPage(MainPage::ControlTest);
    // The stops show the states being left: 0 for the console, 4 for the frequency page, 5 for the
    // time page. The second change stays within the air monitor and so adds no "main" entry.
    QCOMPARE(events, (QStringList{"stop in state 0", "air 0", "main 1", "stop in state 4", "air 1",
                                  "stop in state 5", "console", "main 0"}));
}

void TestModeController::innerPageChanges_data()
{
    QTest::addColumn<AirPage>("page");
    QTest::addColumn<bool>("source");
    QTest::addColumn<QList<QByteArray>>("queued");
    QTest::addColumn<MeasureState>("measureState");
    QTest::addColumn<bool>("panelEmptied");
    QTest::newRow("frequency page queues nothing")
        << AirPage::Frequency << true << QList<QByteArray>{} << MeasureState::FrequencyDomain
        << true;
    // The source returns decimal 10, which goes out as the hexadecimal digits 0A.
    QTest::newRow("time page sets the measuring channel")
        << AirPage::Time << true << QList<QByteArray>{"@CH0A"} << MeasureState::TimeDomain << false;
    // With no source installed the channel comes from ActiveChannel, 0x1B in this test.
    QTest::newRow("time page without a source: the reported channel")
        << AirPage::Time << false << QList<QByteArray>{"@CH1B"} << MeasureState::TimeDomain
        << false;
}

// The inner page changes stop first, then set the module up for the page.
void TestModeController::innerPageChanges()
{
    QFETCH(AirPage, page);
    QFETCH(bool, source);
    QFETCH(QList<QByteArray>, queued);
    QFETCH(MeasureState, measureState);
    QFETCH(bool, panelEmptied);
    EngineRig rig;
    rig.engine.state().ActiveChannel = 0x1B;
    ModeController modes(rig.engine.features());
    if (source)
        modes.setMeasuringChannelSource([] { return 10; });
    // Start on the other inner page, so that the change to `page` is a real one: the time rows
    // begin on the frequency page and the other way round.
    modes.showAirPage(page == AirPage::Time ? AirPage::Frequency : AirPage::Time);
    modes.showMainPage(MainPage::AirMonitor);
    // Entering the air monitor has queued a command of its own; it is cleared so that only the
    // inner page change is measured.
    rig.engine.queue().clear();
    rig.engine.state().ReadyToSend = false;
    // A leftover text that shows whether the change empties the panel: the frequency row expects
    // it gone, the time rows expect it kept.
    rig.status.panels[core::kSampleNumberPanel] = QStringLiteral("17");
    int stops = 0;
    QList<AirPage> changes;
    connect(&modes, &ModeController::stopMeasurements, this, [&] {
        // Checked inside the signal, this proves that nothing is queued ahead of the stop. A
        // failure returns from the lambda only, so `stops` would then stay 0 as well.
        QCOMPARE(rig.engine.queue().count(), 0);
        ++stops;
    });
    // Connected after the setup, so the list holds the change under test and not the earlier ones.
    connect(&modes, &ModeController::airPageChanged, this,
            [&](AirPage changed) { changes.append(changed); });
    modes.showAirPage(page);
    QCOMPARE(stops, 1);
    QCOMPARE(changes, QList<AirPage>{page});
    QCOMPARE(wireOrder(rig.engine.queue()), queued);
    // A change that queues nothing must leave the lowered flag alone.
    QCOMPARE(rig.engine.state().ReadyToSend, !queued.isEmpty());
    QCOMPARE(rig.engine.state().measureState, measureState);
    QCOMPARE(rig.status.panels[core::kSampleNumberPanel].isEmpty(), panelEmptied);
}

void TestModeController::airPageAloneChangesNothingOnTheConsole()
{
    EngineRig rig;
    ModeController modes(rig.engine.features());
    modes.showAirPage(AirPage::Time);
    QCOMPARE(rig.engine.queue().count(), 0);
    QCOMPARE(rig.engine.state().measureState, MeasureState::Console);
    // The page is remembered although nothing else changed, ready for the next entry into the air
    // monitor.
    QCOMPARE(modes.airPage(), AirPage::Time);
}

void TestModeController::portOpeningGivesTheConsoleBackWithoutQueueing()
{
    EngineRig rig;
    ModeController modes(rig.engine.features());
    modes.showMainPage(MainPage::AirMonitor);
    // The queue must hold exactly these two, in this order, after the port has opened. Going back
    // by showMainPage would queue a channel command for the console.
    rig.engine.CommandOut({"@CH", "@MO"});
    modes.portOpened();
    QCOMPARE(wireOrder(rig.engine.queue()), (QList<QByteArray>{"@CH", "@MO"}));
    QCOMPARE(modes.mainPage(), MainPage::ControlTest);
    QCOMPARE(rig.engine.state().measureState, MeasureState::Console);
    QVERIFY(!rig.engine.state().airMonitorActive);
}

// The tests need no window, so a main without a GUI is enough. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestModeController)
#include "tst_modecontroller.moc"
