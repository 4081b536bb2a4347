#include "engine/CommandQueue.h"

#include <QTest>

using zmt::engine::CommandQueue;

namespace {

// What the pump writes, one command per answered response.
QList<QByteArray> sendAll(CommandQueue &queue)
{
    QList<QByteArray> sent;
    while (queue.count() > 0) {
        sent.append(queue.next());
        queue.dropNext();
    }
    return sent;
}

} // namespace

class TestCommandQueue : public QObject
{
    Q_OBJECT

private slots:
    void goesOutInTheOrderGiven();
    void replacesWhatIsStillQueued();
};

// A full queue, with the empty command (a bare line end) where the time
// page's start puts one.
void TestCommandQueue::goesOutInTheOrderGiven()
{
    CommandQueue queue;
    queue.CommandOut({"", "@CH", "@UI", "@GI", "@EI", "@DI", "@MO", "@RA"});
    QCOMPARE(queue.count(), CommandQueue::kSlots);
    QCOMPARE(sendAll(queue),
             (QList<QByteArray>{"", "@CH", "@UI", "@GI", "@EI", "@DI", "@MO", "@RA"}));
}

// A sampling tick while the sub-tab's queries are half sent: the queries
// left over go, so requests never pile up.
void TestCommandQueue::replacesWhatIsStillQueued()
{
    CommandQueue queue;
    queue.CommandOut({"@PS", "@PO", "@PI"});
    queue.dropNext();
    queue.CommandOut({"@RA", "@CH1B"});
    QCOMPARE(sendAll(queue), (QList<QByteArray>{"@RA", "@CH1B"}));
    queue.CommandOut({"@MO"});
    QCOMPARE(sendAll(queue), QList<QByteArray>{"@MO"});
}

QTEST_GUILESS_MAIN(TestCommandQueue)
#include "tst_commandqueue.moc"
