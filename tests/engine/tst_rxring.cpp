/*
 * Checks a fixed-size ring of 16-bit values: where values land, what a full ring does, and how the
 * indices move. Three cases use one thread; the last pushes on one thread while another pops and
 * checks the order.
 */
#include "engine/RxRing.h"

#include <QTest>
#include <thread>

using zmt::engine::RxRing;

class TestRxRing : public QObject
{
    Q_OBJECT

private slots:
    void indicesWrapAfterTheLastCell();
    void fullRingRefusesAndCounts();
    void discardKeepsWriteIndex();
    void producerAndConsumerOnTwoThreads();
};

void TestRxRing::indicesWrapAfterTheLastCell()
{
    RxRing ring;
    for (int i = 0; i < RxRing::kCells - 1; ++i)
        QVERIFY(ring.push(u'a'));
    QVERIFY(ring.push(u'z'));
    // Cell 1024 is the last one, so the write index is back at 0, level with the read index. Equal
    // indices therefore mean full here, and only a separate count can tell that from empty.
    QCOMPARE(ring.cell(1024), quint16(u'z'));
    QCOMPARE(ring.writeIndex(), 0);
    QCOMPARE(ring.pop(), quint16(u'a'));
    QVERIFY(ring.push(u'!'));
    QCOMPARE(ring.cell(0), quint16(u'!'));
    QCOMPARE(ring.count(), RxRing::kCells);
}

void TestRxRing::fullRingRefusesAndCounts()
{
    RxRing ring;
    QByteArray data(RxRing::kCells, 'a');
    data += "XYZ";
    QCOMPARE(ring.push(data.constData(), static_cast<int>(data.size())), RxRing::kCells);
    QVERIFY(!ring.push(u'!'));
    QCOMPARE(ring.count(), RxRing::kCells);
    // Three characters of the block did not fit and one single push was refused: 3 + 1 = 4. Taking
    // the number resets it.
    QCOMPARE(ring.takeLost(), quint64(4));
    QCOMPARE(ring.takeLost(), quint64(0));
    // The oldest characters are intact: nothing was overwritten.
    for (int i = 0; i < RxRing::kCells; ++i)
        QCOMPARE(ring.pop(), quint16(u'a'));
    QVERIFY(ring.isEmpty());
}

void TestRxRing::discardKeepsWriteIndex()
{
    RxRing ring;
    ring.push("abcdef", 6);
    ring.pop();
    ring.discardUnread();
    QVERIFY(ring.isEmpty());
    // After six pushes and one pop the read index is 1; discarding moves it up to the write index.
    QCOMPARE(ring.readIndex(), 6);
    QCOMPARE(ring.writeIndex(), 6);
    ring.push(u'g');
    QCOMPARE(ring.pop(), quint16(u'g'));
}

void TestRxRing::producerAndConsumerOnTwoThreads()
{
    RxRing ring;
    constexpr int kTotal = 1 << 20;
    std::thread producer([&ring] {
        for (int i = 0; i < kTotal;) {
            // The low 16 bits of the counter repeat after 65536 pushes, 16 rounds in all.
            if (ring.push(static_cast<quint16>(i & 0xFFFF)))
                ++i;
            else
                std::this_thread::yield();
        }
    });
    // Pushes refused while full are retried, so every one was counted lost.
    int received = 0;
    bool inOrder = true;
    while (received < kTotal) {
        if (ring.isEmpty()) {
            std::this_thread::yield();
            continue;
        }
        inOrder = inOrder && ring.pop() == static_cast<quint16>(received & 0xFFFF);
        ++received;
    }
    producer.join();
    QVERIFY(inOrder);
    QVERIFY(ring.isEmpty());
}

QTEST_GUILESS_MAIN(TestRxRing)
#include "tst_rxring.moc"
