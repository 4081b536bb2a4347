/*
 * Runs the probe executable once for each data row, passing it the name of a single test function.
 * A row also chooses the moment outside the test functions at which the probe warns, handed over
 * in an environment variable. The verdict is whether a zero exit code agrees with the row's
 * expectation.
 */
#include <QProcess>
#include <QTest>

// The guard that every test runs under, seen from outside: the probe's test
// functions run one at a time, and the exit code says whether the run failed.
class TestQtWarningGuard : public QObject
{
    Q_OBJECT

private slots:
    void failsOnUndeclaredMessages_data();
    void failsOnUndeclaredMessages();
};

void TestQtWarningGuard::failsOnUndeclaredMessages_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("warnAt");
    QTest::addColumn<bool>("passes");

    QTest::newRow("quiet") << "quiet" << QString() << true;
    QTest::newRow("undeclared warning") << "unexpectedWarning" << QString() << false;
    QTest::newRow("declared warning") << "declaredWarning" << QString() << true;
    QTest::newRow("critical") << "critical" << QString() << false;
    QTest::newRow("undeclared, from another thread")
        << "unexpectedWarningFromAnotherThread" << QString() << false;
    QTest::newRow("declared, from another thread")
        << "declaredWarningFromAnotherThread" << QString() << true;
    QTest::newRow("from another thread, after the last function")
        << "warningFromAnotherThreadArrivingLate" << QString() << false;
    QTest::newRow("offscreen platform noise") << "offscreenPlatformNoise" << QString() << true;
    // The function quiet passes by itself, so the failure has to come from the stray warning that
    // the guard counted before the run.
    QTest::newRow("while the test object is made") << "quiet"
                                                   << "construction" << false;
    // This warning comes after run() has returned its result, so it is the guard's destructor that
    // ends the process with a failure code.
    QTest::newRow("while the test object goes") << "quiet"
                                                << "destruction" << false;
}

void TestQtWarningGuard::failsOnUndeclaredMessages()
{
    QFETCH(QString, function);
    QFETCH(QString, warnAt);
    QFETCH(bool, passes);
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The guard drops the plugin messages on this platform only, which the noise row depends on.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Set for every row, so that a value inherited from the caller's environment cannot leak in.
    environment.insert(QStringLiteral("ZMT_PROBE_WARN"), warnAt);
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(ZMT_WARNING_PROBE), {function});
    QVERIFY(probe.waitForFinished(30000));
    const QByteArray output = probe.readAll();
    // A crash must not pass for the failure that a row expects.
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit, output.constData());
    QVERIFY2((probe.exitCode() == 0) == passes, output.constData());
}

QTEST_GUILESS_MAIN(TestQtWarningGuard)
#include "tst_qtwarningguard.moc"
