#include "EngineFakes.h"
#include "tools/CommandIssueRate.h"

#include <QTest>

using namespace zmt;
using tools::CommandIssueRate;

namespace {

// The issue rate on an engine whose port records what is written; the
// module never answers, so every line that goes does so on the strength of
// the issue rate's own ReadyToSend.
struct IssueRig
{
    testing::EngineRig rig;
    testing::ManualTicker *ticker;
    CommandIssueRate issueRate;
    // Nothing: a character the line cannot send.
    std::optional<QByteArray> line1 = "@DT05PPPPP";

    IssueRig() : issueRate(rig.engine.features(), makeTicker(ticker))
    {
        issueRate.setLineSource([this] { return line1; });
    }
    static std::unique_ptr<engine::Ticker> makeTicker(testing::ManualTicker *&ticker)
    {
        auto made = std::make_unique<testing::ManualTicker>();
        ticker = made.get();
        return made;
    }
    // The port has sent the last line; the pump may write the next.
    QList<QByteArray> pump()
    {
        rig.engine.portThread().transmitEmpty();
        rig.pump();
        return rig.port.lines;
    }
};

} // namespace

class TestCommandIssueRate : public QObject
{
    Q_OBJECT

private slots:
    void everyTransmissionSendsLine1AsItStands();
    void changedSpinValuesResetTheCounter();
    void stopKeepsTheCounterAndTheNextRunStartsAfresh();
    void lineThatCannotBeSentEndsTheRun_data();
    void lineThatCannotBeSentEndsTheRun();
};

void TestCommandIssueRate::everyTransmissionSendsLine1AsItStands()
{
    IssueRig r;
    r.issueRate.setTimes(3);
    r.issueRate.setRunning(true);
    QCOMPARE(r.pump(), QList<QByteArray>{"@DT05PPPPP\r\n"});
    r.line1 = "@CH";
    r.ticker->fire();
    r.line1 = "";
    r.pump();
    r.ticker->fire();
    QCOMPARE(r.pump(), (QList<QByteArray>{"@DT05PPPPP\r\n", "@CH\r\n", "\r\n"}));
    QVERIFY(!r.issueRate.isRunning());
    QVERIFY(!r.ticker->isActive());
    QCOMPARE(r.issueRate.shownCount(), 3u);
    QVERIFY(!r.rig.engine.state().AwaitingResponse);
}

void TestCommandIssueRate::lineThatCannotBeSentEndsTheRun_data()
{
    QTest::addColumn<int>("sentFirst");
    QTest::newRow("at the start") << 0;
    QTest::newRow("at a tick") << 1;
}

// The line source has told the user why; the run stops with the count of
// what went, and nothing more is queued.
void TestCommandIssueRate::lineThatCannotBeSentEndsTheRun()
{
    QFETCH(int, sentFirst);
    IssueRig r;
    r.issueRate.setTimes(5);
    if (!sentFirst)
        r.line1.reset();
    r.issueRate.setRunning(true);
    r.line1.reset();
    r.ticker->fire();
    QVERIFY(!r.issueRate.isRunning());
    QVERIFY(!r.ticker->isActive());
    QCOMPARE(r.issueRate.shownCount(), quint32(sentFirst));
    QCOMPARE(r.pump().size(), sentFirst);
}

void TestCommandIssueRate::changedSpinValuesResetTheCounter()
{
    IssueRig r;
    r.issueRate.setTimes(5);
    r.issueRate.setRunning(true);
    r.ticker->fire();
    QCOMPARE(r.issueRate.shownCount(), 2u);

    r.issueRate.setInterval(r.issueRate.interval());
    r.issueRate.setTimes(5);
    QCOMPARE(r.issueRate.shownCount(), 2u);
    r.issueRate.setInterval(100);
    QCOMPARE(r.issueRate.shownCount(), 0u);
    // The run goes on counting where it was.
    r.ticker->fire();
    QCOMPARE(r.issueRate.shownCount(), 3u);
    r.issueRate.setTimes(6);
    QCOMPARE(r.issueRate.shownCount(), 0u);
    QCOMPARE(r.issueRate.IssueCount(), 3u);

    r.issueRate.setInterval(5);
    r.issueRate.setTimes(0);
    QCOMPARE(r.issueRate.interval(), CommandIssueRate::kMinIntervalMs);
    QCOMPARE(r.issueRate.times(), CommandIssueRate::kMinTimes);
}

void TestCommandIssueRate::stopKeepsTheCounterAndTheNextRunStartsAfresh()
{
    IssueRig r;
    r.issueRate.setInterval(500);
    r.issueRate.setTimes(10);
    r.issueRate.setRunning(true);
    QCOMPARE(r.ticker->interval(), 500);
    r.ticker->fire();
    r.ticker->fire();
    r.issueRate.setRunning(false);
    QVERIFY(!r.ticker->isActive());
    QCOMPARE(r.issueRate.IssueCount(), 0u);
    QCOMPARE(r.issueRate.shownCount(), 3u);

    r.issueRate.setInterval(200);
    r.issueRate.setRunning(true);
    QCOMPARE(r.ticker->interval(), 200);
    QCOMPARE(r.issueRate.IssueCount(), 1u);
    QCOMPARE(r.issueRate.shownCount(), 1u);
}

QTEST_GUILESS_MAIN(TestCommandIssueRate)
#include "tst_commandissuerate.moc"
