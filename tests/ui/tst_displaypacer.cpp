#include "ui/DisplayPacer.h"

#include <QTest>

using zmt::ui::DisplayPacer;

class TestDisplayPacer : public QObject
{
    Q_OBJECT

private slots:
    void burstShowsOnlyTheLatestOncePerFrame();
    void updatesKeepTheirFirstOrder();
    void updateScheduledWhileFlushingWaitsForTheNextFrame();
};

void TestDisplayPacer::burstShowsOnlyTheLatestOncePerFrame()
{
    DisplayPacer pacer;
    QStringList shown;
    int channel = 0;
    for (int i = 1; i <= 100; ++i) {
        channel = i;
        pacer.schedule(&channel, [&] { shown.append(QString::number(channel)); });
    }
    QVERIFY(shown.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(shown, QStringList{QStringLiteral("100")}, 1000);
    QVERIFY(!pacer.hasPending());
}

void TestDisplayPacer::updatesKeepTheirFirstOrder()
{
    DisplayPacer pacer;
    QStringList shown;
    int a = 0, b = 0;
    pacer.schedule(&a, [&] { shown.append(QStringLiteral("a1")); });
    pacer.schedule(&b, [&] { shown.append(QStringLiteral("b")); });
    pacer.schedule(&a, [&] { shown.append(QStringLiteral("a2")); });
    pacer.flush();
    QCOMPARE(shown, (QStringList{"a2", "b"}));
}

void TestDisplayPacer::updateScheduledWhileFlushingWaitsForTheNextFrame()
{
    DisplayPacer pacer;
    int runs = 0;
    int key = 0;
    std::function<void()> again = [&] {
        if (++runs == 1)
            pacer.schedule(&key, again);
    };
    pacer.schedule(&key, again);
    pacer.flush();
    QCOMPARE(runs, 1);
    QVERIFY(pacer.hasPending());
    pacer.flush();
    QCOMPARE(runs, 2);
}

QTEST_GUILESS_MAIN(TestDisplayPacer)
#include "tst_displaypacer.moc"
