// Run by tst_qtwarningguard, one test function at a time: each sends Qt
// messages the way a faulty or a careful test would.

#include <QTest>
#include <QThread>

namespace {

void warnFromAnotherThread(const char *text)
{
    std::unique_ptr<QThread> thread(QThread::create([text] { qWarning("%s", text); }));
    thread->start();
    thread->wait();
}

// ZMT_PROBE_WARN names a moment outside the test functions to warn at.
bool warnsAt(const char *moment)
{
    return qEnvironmentVariable("ZMT_PROBE_WARN") == QLatin1String(moment);
}

} // namespace

class Probe : public QObject
{
    Q_OBJECT
public:
    Probe()
    {
        if (warnsAt("construction"))
            qWarning("warned while the test object was made");
    }
    ~Probe() override
    {
        if (warnsAt("destruction"))
            qWarning("warned while the test object went");
    }

private slots:
    void quiet() {}
    void unexpectedWarning() { qWarning("nobody expected this"); }
    void declaredWarning()
    {
        QTest::ignoreMessage(QtWarningMsg, "expected");
        qWarning("expected");
    }
    void critical() { qCritical("a critical message"); }
    void unexpectedWarningFromAnotherThread()
    {
        warnFromAnotherThread("Timers cannot be started from another thread");
        QTest::qWait(20);
    }
    void declaredWarningFromAnotherThread()
    {
        QTest::ignoreMessage(QtWarningMsg, "expected from the port thread");
        warnFromAnotherThread("expected from the port thread");
        QTest::qWait(20);
    }
    // The warning is still on its way when the last test function ends.
    void warningFromAnotherThreadArrivingLate()
    {
        warnFromAnotherThread("arrives after the tests");
    }
    void offscreenPlatformNoise() { qWarning("This plugin does not support raise()"); }
};

QTEST_GUILESS_MAIN(Probe)
#include "qtwarningguard_probe.moc"
