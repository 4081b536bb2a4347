// The signal helper of zmt-cli and zmt-sim, in the test's own process: a
// signal it did not keep would end the test.
#include "unixsignals/InterruptNotifier.h"

#include <QSignalSpy>
#include <QTest>
#include <cerrno>
#include <csignal>

using zmt::unixsignals::InterruptNotifier;

class TestInterruptNotifier : public QObject
{
    Q_OBJECT

private slots:
    void firstSignalIsReportedAndLaterOnesKept_data();
    void firstSignalIsReportedAndLaterOnesKept();
    void previousHandlersReturn();
    void handlerKeepsErrnoWhenThePipeIsFull();
};

void TestInterruptNotifier::firstSignalIsReportedAndLaterOnesKept_data()
{
    QTest::addColumn<QList<int>>("sent");
    QTest::newRow("SIGINT") << QList<int>{SIGINT};
    QTest::newRow("SIGTERM") << QList<int>{SIGTERM};
    QTest::newRow("SIGTERM twice") << QList<int>{SIGTERM, SIGTERM};
    QTest::newRow("SIGINT, then SIGTERM") << QList<int>{SIGINT, SIGTERM};
}

void TestInterruptNotifier::firstSignalIsReportedAndLaterOnesKept()
{
    QFETCH(QList<int>, sent);
    InterruptNotifier notifier;
    QVERIFY(notifier.isActive());
    QSignalSpy interrupted(&notifier, &InterruptNotifier::interrupted);
    for (const int signalNumber : sent) {
        QCOMPARE(::raise(signalNumber), 0);
        // The later signals come after the first was taken in, when a
        // helper that gives up its handlers would let them end the program.
        QTRY_COMPARE(notifier.received(), sent.first());
    }
    QCOMPARE(interrupted, (QList<QVariantList>{{sent.first()}}));
}

void TestInterruptNotifier::previousHandlersReturn()
{
    const auto handlerOf = [](int signalNumber) {
        struct sigaction now
        {
        };
        ::sigaction(signalNumber, nullptr, &now);
        return now.sa_handler;
    };
    // SIGINT keeps the test runner's own handler; SIGTERM is ignored, as
    // under nohup.
    const auto runners = ::signal(SIGTERM, SIG_IGN);
    const auto interruptBefore = handlerOf(SIGINT);
    {
        const InterruptNotifier notifier;
        QVERIFY(handlerOf(SIGTERM) != SIG_IGN);
        QVERIFY(handlerOf(SIGINT) != interruptBefore);
    }
    QVERIFY(handlerOf(SIGTERM) == SIG_IGN);
    QVERIFY(handlerOf(SIGINT) == interruptBefore);
    ::signal(SIGTERM, runners);
}

// Signals come while the event loop does not read them: once the pipe is
// full the handler's write fails, and the code the signal interrupted must
// still find its own errno.
void TestInterruptNotifier::handlerKeepsErrnoWhenThePipeIsFull()
{
    const InterruptNotifier notifier;
    for (int i = 0; i < 70000; ++i) {
        errno = EDOM;
        ::raise(SIGINT);
        if (errno != EDOM)
            QFAIL(qPrintable(QStringLiteral("errno %1 after signal %2").arg(errno).arg(i + 1)));
    }
}

QTEST_GUILESS_MAIN(TestInterruptNotifier)
#include "tst_interruptnotifier.moc"
