#include "StartupTime.h"

#include "ProcessMemory.h"
#include "core/AppPaths.h"
#include "shell/CautionDialog.h"
#include "shell/MainWindow.h"
#include "shell/TerminalApplication.h"
#include "shell/TerminalStartup.h"
#include "ui/QtUserDialogs.h"

#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <map>

namespace {

// Shared by the two processes: CLOCK_MONOTONIC is one clock for the machine.
qint64 monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Notes when each window's first frame is done: a paint event is followed,
// once the window's painting has been handed to the display, by the events
// posted meanwhile, among them the zero timer started here.
class FirstFrames : public QObject
{
public:
    FirstFrames(std::vector<QWidget *> windows, std::function<void()> done)
        : m_windows(std::move(windows)), m_done(std::move(done))
    {
        qApp->installEventFilter(this);
    }

    qint64 firstNs() const { return m_firstNs; }
    qint64 lastNs() const { return m_lastNs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget *window = static_cast<QWidget *>(watched)->window();
        if (std::find(m_windows.begin(), m_windows.end(), window) == m_windows.end() ||
            m_seen.contains(window))
            return false;
        m_seen[window] = true;
        QTimer::singleShot(0, this, [this] { frameDone(); });
        return false;
    }

private:
    void frameDone()
    {
        const qint64 now = monotonicNs();
        if (m_firstNs == 0)
            m_firstNs = now;
        m_lastNs = now;
        if (++m_framesDone == m_windows.size())
            m_done();
    }

    std::vector<QWidget *> m_windows;
    std::function<void()> m_done;
    std::map<QWidget *, bool> m_seen;
    size_t m_framesDone = 0;
    qint64 m_firstNs = 0;
    qint64 m_lastNs = 0;
};

} // namespace

std::optional<StartupRun> timeStartup(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 startNs = monotonicNs();
    process.start(program, QStringList{QString::fromLatin1(kStartupRunOption)} + arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3)
        return std::nullopt;
    return StartupRun{double(fields[0].toLongLong() - startNs) * 1e-6,
                      double(fields[1].toLongLong() - startNs) * 1e-6, fields[2].toLongLong()};
}

// As zmt-terminal's main starts, on its shipped settings.
int runStartupAndReport(int argc, char **argv, const QString &shippedData)
{
    zmt::shell::TerminalApplication app(argc, argv);
    QTemporaryDir dir;
    zmt::core::AppPaths paths;
    paths.exeDir = dir.path();
    paths.exePath = dir.filePath(QStringLiteral("zmt-terminal"));
    paths.dataDir = shippedData;
    paths.settingsPath = dir.filePath(QStringLiteral("zmt-terminal.ini"));
    QFile::copy(shippedData + QStringLiteral("/zmt-terminal.ini"), paths.settingsPath);
    QFile::setPermissions(paths.settingsPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    zmt::ui::QtUserDialogs dialogs;
    app.setDialogs(&dialogs);
    zmt::shell::TerminalStartup startup(paths, dialogs);
    // What a user sees at the start: the window and the caution panel on it.
    FirstFrames frames({&startup.window(), &startup.caution()}, [] {
        // Memory once the start has settled.
        QTimer::singleShot(500, qApp, [] { QCoreApplication::exit(0); });
    });
    startup.show();
    const int status = QApplication::exec();
    std::printf("%lld %lld %lld\n", static_cast<long long>(frames.firstNs()),
                static_cast<long long>(frames.lastNs()), static_cast<long long>(residentKiB()));
    return status;
}
