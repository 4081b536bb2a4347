#include "DialogFakes.h"
#include "shell/TerminalApplication.h"

#include <QTest>
#include <QTimer>
#include <stdexcept>

// An error escaping a handler is told to the user; the program goes on.
class TestTerminalApplication : public QObject
{
    Q_OBJECT
public:
    explicit TestTerminalApplication(zmt::testing::ScriptedDialogs &dialogs) : m_dialogs(dialogs) {}

private slots:
    void errorInAHandlerIsReported()
    {
        QTimer::singleShot(0, this, [] { throw std::runtime_error("fault in a handler"); });
        bool after = false;
        QTimer::singleShot(1, this, [&after] { after = true; });
        QTRY_VERIFY(after);
        QCOMPARE(m_dialogs.warnings,
                 QStringList{"     Application error occured !!  Please push the restart button."});
        QCOMPARE(m_dialogs.beeps, 1);
    }

private:
    zmt::testing::ScriptedDialogs &m_dialogs;
};

// The test needs the terminal's own application object in place of QtTest's.
namespace {

int runTest(int argc, char *argv[])
{
    zmt::testing::QtWarningGuard guard;
    zmt::shell::TerminalApplication app(argc, argv);
    zmt::testing::ScriptedDialogs dialogs;
    app.setDialogs(&dialogs);
    TestTerminalApplication test(dialogs);
    return guard.run(&test, argc, argv);
}

const zmt::testing::TestRegistration registration(__FILE__, runTest);

} // namespace

#include "tst_terminalapplication.moc"
