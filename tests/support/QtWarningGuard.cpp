#include "QtWarningGuard.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace zmt::testing {
namespace {

// The offscreen platform that the window tests run on lacks much of what a
// desktop's window system does (raising, keyboard grabs, size hints) and says
// so each time; that is not a fault of the program.
bool isOffscreenNoise(const QString &message)
{
    static const bool offscreen =
        qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen");
    return offscreen && message.startsWith(QLatin1String("This plugin does not support "));
}

// A message's origin, kept while it travels to the main thread.
struct Origin
{
    QByteArray file;
    QByteArray function;
    QByteArray category;
    int line = 0;

    explicit Origin(const QMessageLogContext &context)
        : file(context.file), function(context.function), category(context.category),
          line(context.line)
    {}
    QMessageLogContext context() const
    {
        return {file.isNull() ? nullptr : file.constData(), line,
                function.isNull() ? nullptr : function.constData(),
                category.isNull() ? nullptr : category.constData()};
    }
};

// The handler the guard found (Qt's default) and QtTest's, which takes the
// messages while the tests run and knows which of them were declared.
QtMessageHandler g_outside = nullptr;
QtMessageHandler g_qtest = nullptr;
std::atomic<bool> g_running{false};
std::atomic<int> g_strays{0};
thread_local bool t_handling = false;

void handOn(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    (g_running ? g_qtest : g_outside)(type, context, message);
}

// On the main thread. QtTest swallows a declared message and fails the current
// test function on any other that matches a fail-on-warning pattern; its
// patterns are dropped after each test function, so one goes in with every
// message.
void judge(const QMessageLogContext &context, const QString &message)
{
    if (g_running && QTest::currentTestFunction()) {
        QTest::failOnWarning(QRegularExpression());
        g_qtest(QtWarningMsg, context, message);
        return;
    }
    ++g_strays;
    handOn(QtWarningMsg, context, message);
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // QtTest hands messages back here when it has no logger left.
    if (t_handling || (type != QtWarningMsg && type != QtCriticalMsg)) {
        (t_handling ? g_outside : handOn)(type, context, message);
        return;
    }
    if (isOffscreenNoise(message))
        return;
    t_handling = true;
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        if (g_running) {
            // Judged where the test runs, so the failure lands in its function.
            QMetaObject::invokeMethod(
                app,
                [origin = Origin(context), message] {
                    t_handling = true;
                    judge(origin.context(), message);
                    t_handling = false;
                },
                Qt::QueuedConnection);
        } else {
            ++g_strays;
            g_outside(type, context, message);
        }
    } else {
        judge(context, message);
    }
    t_handling = false;
}

} // namespace

QtWarningGuard::QtWarningGuard()
{
    g_outside = qInstallMessageHandler(handle);
}

// Warnings while the application and the test object were destroyed come
// after the result was returned; they can only end the process.
QtWarningGuard::~QtWarningGuard()
{
    qInstallMessageHandler(g_outside);
    if (g_strays > 0) {
        std::fprintf(stderr, "FAIL!  : %d Qt warning(s) outside the test functions\n",
                     g_strays.load());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

int QtWarningGuard::run(QObject *testObject, int argc, char **argv)
{
    QTest::qInit(testObject, argc, argv);
    // QtTest put its handler in front of ours; ours goes in front again.
    g_qtest = qInstallMessageHandler(handle);
    g_running = true;
    int failures = QTest::qRun();
    g_running = false;
    qInstallMessageHandler(g_qtest);
    // Messages from other threads still on their way count as strays.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QTest::qCleanup();
    if (g_strays > 0) {
        std::fprintf(stderr, "FAIL!  : %d Qt warning(s) outside the test functions\n",
                     g_strays.load());
        g_strays = 0;
        ++failures;
    }
    return failures;
}

} // namespace zmt::testing
