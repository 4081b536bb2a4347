#include "EngineFakes.h"
#include "engine/FeatureLink.h"

#include <QTest>

using namespace zmt;
using engine::CommMode;
using zmt::testing::EngineRig;

namespace {

// What a feature holds is the link: nothing on it reaches the engine's raw
// parts.
template <typename Link>
concept ReachesRawParts = requires(Link &link)
{
    link.ring();
}
|| requires(Link &link)
{
    link.parser();
}
|| requires(Link &link)
{
    link.pump();
}
|| requires(Link &link)
{
    link.queue();
}
|| requires(Link &link)
{
    link.context();
}
|| requires(Link &link)
{
    link.dispatch();
};
static_assert(!ReachesRawParts<engine::FeatureLink>);
static_assert(ReachesRawParts<engine::Engine>, "the probe must see what the engine offers");

// A feature model as the console and the Air Monitor hold one: it counts into
// a list that outlives it.
struct ChannelWatcher
{
    ChannelWatcher(engine::FeatureLink &link, QList<int> &seen)
        : subscription(link.subscribe(engine::ResponseType::CH,
                                      [&seen](const engine::Response &r) { seen.append(r.value); }))
    {}
    engine::Subscription subscription;
};

} // namespace

class TestFeatureLink : public QObject
{
    Q_OBJECT

private slots:
    void subscriptionEndsWithItsOwner();
    void consoleCommandFlags_data();
    void consoleCommandFlags();
    void stateChangesWakeThePump();
};

void TestFeatureLink::subscriptionEndsWithItsOwner()
{
    EngineRig rig;
    QList<int> seen;
    auto watcher = std::make_unique<ChannelWatcher>(rig.engine.features(), seen);
    rig.receive("*CH=1B\r\n");
    watcher.reset();
    rig.receive("*CH=05\r\n");
    QCOMPARE(rig.responses.size(), 2);
    QCOMPARE(seen, QList<int>{0x1B});
}

void TestFeatureLink::consoleCommandFlags_data()
{
    QTest::addColumn<CommMode>("mode");
    QTest::addColumn<bool>("awaiting");
    QTest::newRow("command mode") << CommMode::Command << true;
    QTest::newRow("first data mode") << CommMode::Data1 << false;
    QTest::newRow("second data mode") << CommMode::Data2 << false;
}

// In command mode the line's text is a command whose answer the console
// waits for; in a data mode it is only data.
void TestFeatureLink::consoleCommandFlags()
{
    QFETCH(CommMode, mode);
    QFETCH(bool, awaiting);
    EngineRig rig;
    rig.engine.state().commMode = mode;
    rig.engine.state().ReadyToSend = false;
    rig.engine.features().sendConsoleCommand("@CH");
    QCOMPARE(rig.engine.state().AwaitingResponse, awaiting);
    QCOMPARE(rig.engine.state().ReadyToSend, awaiting);
    QCOMPARE(rig.engine.queue().count(), 1);
    QCOMPARE(rig.engine.queue().next(), QByteArray("@CH"));
}

void TestFeatureLink::stateChangesWakeThePump()
{
    EngineRig rig;
    int wakes = 0;
    rig.engine.setWakeHook([&wakes] { ++wakes; });
    engine::FeatureLink &link = rig.engine.features();
    link.setReadyToSend();
    link.setTxDone();
    link.CommandOut({"@RA"});
    QCOMPARE(wakes, 3);
}

QTEST_GUILESS_MAIN(TestFeatureLink)
#include "tst_featurelink.moc"
