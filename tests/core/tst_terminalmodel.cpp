// What selecting a model does in the terminal, and what the model decides,
// without a window.
#include "core/Terminal.h"
#include "core/WindowCaption.h"

#include <QSignalSpy>
#include <QTest>

using namespace zmt;
using core::TModelType;
using engine::CommMode;

namespace {

// Selector indexes for Europe: the ZMT-434V of the table, then these rows.
constexpr int kTxRxSelection = 0;
// Selector index n from 1 on belongs to kRows[n - 1], so these constants have to change together
// with the order of the rows.
constexpr int kTxSelection = 1;
constexpr int kRxSelection = 2;
constexpr int kLanSelection = 3;

// The second number of a row is its highest channel, MaxCh: 46 for the Tx and Rx rows, 116 for the
// LAN one.
const std::array<core::TVariantModel, 3> kRows = {{
    {"Europe", {"ZMT-429V-T   429VHz", 7, 46, TModelType::Tx, core::ChannelPlan429, 100, 4800}},
    {"Europe", {"ZMT-429V-R   429VHz", 7, 46, TModelType::Rx, core::ChannelPlan429, 100, 4800}},
    {"Europe", {"ZMT-434V-LAN   434VHz", 0, 116, TModelType::TxRx, core::ChannelPlan434, 90, 4800}},
}};

// Fills the list but selects nothing, so a test can also look at the terminal before any model has
// been chosen.
struct ModelRig
{
    core::Terminal terminal{kRows};

    ModelRig() { terminal.plan().FillModelList(QStringLiteral("Europe")); }
};

} // namespace

class TestTerminalModel : public QObject
{
    Q_OBJECT

private slots:
    void selectionStopsTheMeasurementsThenTellsTheViews();
    void indexWithoutModelChangesNothing();
    void airMonitorOffer_data();
    void airMonitorOffer();
    void caption_data();
    void caption();
};

// The views reset their charts for the new model: nothing may still measure
// with the old one's channels by then.
void TestTerminalModel::selectionStopsTheMeasurementsThenTellsTheViews()
{
    ModelRig rig;
    QStringList events;
    // Both signals append to the same list, which is what makes their order visible; two separate
    // spies would only give counts.
    QObject::connect(&rig.terminal.modes(), &core::ModeController::stopMeasurements,
                     [&events] { events.append(QStringLiteral("stop")); });
    // Reads the model from the plan while the signal is being delivered, so the test also shows
    // that the plan has switched to the new model before the views are told.
    QObject::connect(&rig.terminal, &core::Terminal::modelSelected, [&events, &rig](int index) {
        events.append(QStringLiteral("selected %1, max %2")
                          .arg(index)
                          .arg(rig.terminal.plan().CurrentModel().MaxCh));
    });
    // Filling the list alone must not count as a selection.
    QVERIFY(!rig.terminal.isModelSelected(kTxSelection));
    QVERIFY(rig.terminal.selectModel(kTxSelection));
    QCOMPARE(events, (QStringList{"stop", "selected 1, max 46"}));
    QVERIFY(rig.terminal.isModelSelected(kTxSelection));
    QVERIFY(!rig.terminal.isModelSelected(kRxSelection));
}

void TestTerminalModel::indexWithoutModelChangesNothing()
{
    ModelRig rig;
    // Selected before the spies exist, so their counts start at zero. It is also the last valid
    // index, 3, which makes 4 the first one past the end.
    QVERIFY(rig.terminal.selectModel(kLanSelection));
    QSignalSpy stops(&rig.terminal.modes(), &core::ModeController::stopMeasurements);
    QSignalSpy selections(&rig.terminal, &core::Terminal::modelSelected);
    for (const int index : {-1, 4}) {
        QVERIFY(!rig.terminal.selectModel(index));
        QVERIFY(!rig.terminal.isModelSelected(index));
    }
    QCOMPARE(stops.count(), 0);
    QCOMPARE(selections.count(), 0);
    // The earlier selection stays in force after the refused ones.
    QCOMPARE(rig.terminal.plan().CurrentModel().Name, QStringLiteral("ZMT-434V-LAN   434VHz"));
}

void TestTerminalModel::airMonitorOffer_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<CommMode>("mode");
    QTest::addColumn<bool>("offered");
    // The index -1 is refused by selectModel, which leaves the terminal without a model; the offer
    // then depends on the mode alone.
    QTest::newRow("no model yet") << -1 << CommMode::Command << true;
    QTest::newRow("Tx/Rx, command mode") << kTxRxSelection << CommMode::Command << true;
    QTest::newRow("Rx, command mode") << kRxSelection << CommMode::Command << true;
    // A model that can only transmit gets no offer even in command mode. The two data mode rows
    // use models that can receive, so there it is the mode that decides.
    QTest::newRow("Tx only, command mode") << kTxSelection << CommMode::Command << false;
    QTest::newRow("Tx/Rx, first data mode") << kTxRxSelection << CommMode::Data1 << false;
    QTest::newRow("Rx, second data mode") << kRxSelection << CommMode::Data2 << false;
}

void TestTerminalModel::airMonitorOffer()
{
    QFETCH(int, model);
    QFETCH(CommMode, mode);
    QFETCH(bool, offered);
    ModelRig rig;
    // The result is ignored on purpose, as it is false in the row without a model.
    rig.terminal.selectModel(model);
    // Set directly, so no port or module is needed, and after the selection, so that selecting
    // cannot overwrite it.
    rig.terminal.state().commMode = mode;
    QCOMPARE(rig.terminal.offersAirMonitor(), offered);
}

void TestTerminalModel::caption_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("caption");
    // Without a model the caption is the bare title, with no "for" behind it.
    QTest::newRow("no model yet") << -1 << "Evaluation";
    // The run of blanks inside the model's name has to reach the caption unshortened.
    QTest::newRow("serial model, its blanks kept")
        << kTxRxSelection << "Evaluation for ZMT-434V    434VHz";
    // The addition about TCP/IP appears for the LAN model only.
    QTest::newRow("LAN model") << kLanSelection
                               << "Evaluation for ZMT-434V-LAN   434VHz ( Uses TCP/IP )";
}

void TestTerminalModel::caption()
{
    QFETCH(int, model);
    QFETCH(QString, caption);
    ModelRig rig;
    rig.terminal.selectModel(model);
    QCOMPARE(core::windowCaption(QStringLiteral("Evaluation"), rig.terminal.plan().CurrentModel()),
             caption);
}

QTEST_GUILESS_MAIN(TestTerminalModel)
#include "tst_terminalmodel.moc"
