#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

// No window system to be had: a program that started one would abort.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

} // namespace

// Help and version, as scripts, packaging and help2man ask for them.
class TestProgramHelp : public QObject
{
    Q_OBJECT

private slots:
    void answersWithoutDisplay_data();
    void answersWithoutDisplay();
};

void TestProgramHelp::answersWithoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    const QStringList programs{QStringLiteral(ZMT_TERMINAL), QStringLiteral(ZMT_SIM),
                               QStringLiteral(ZMT_CLI)};
    for (const QString &program : programs) {
        const QString name = QFileInfo(program).fileName();
        QTest::addRow("%s --version", qPrintable(name))
            << program << QStringList{"--version"} << name + QStringLiteral(" " ZMT_VERSION "\n");
        QTest::addRow("%s --help", qPrintable(name))
            << program << QStringList{"--help"} << QStringLiteral("Usage: ");
    }
    QTest::newRow("zmt-terminal: help with the other options")
        << programs[0] << QStringList{"--port", "VIRTUAL", "-h"} << QStringLiteral("Usage: ");
    // Qt's own options are known only once the window system starts, so such
    // a line takes that way; given a platform that needs no display, it works.
    QTest::newRow("zmt-terminal: a window system option")
        << programs[0] << QStringList{"-platform", "offscreen", "--version"}
        << QStringLiteral("zmt-terminal " ZMT_VERSION "\n");
}

void TestProgramHelp::answersWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.start(program, args);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(text.startsWith(out), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestProgramHelp)
#include "tst_programhelp.moc"
