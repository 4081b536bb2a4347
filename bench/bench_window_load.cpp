// What the terminal's window costs while the module talks: the real start-up
// and window, its port opened on a pseudo-terminal whose other end this
// program feeds with module answers at multiples of the line's rate. Prints,
// each beside its target: the time from starting the terminal to its painted
// start screen and the memory it then holds; for each rate, the terminal's
// processor time (all its threads, painting included) as a share of one core
// over the time the run took, the bytes it took a second, its wake-ups a
// second against the chunks that arrived and the frames it painted, and its
// memory growth; how often its threads wake with the port open and nothing
// arriving; and the highest rate it keeps up with before the port backs up.
//
//   bench_window_load [--seconds S] [--idle-seconds S] [--search-seconds S]
//                     [--rates 1,10,100] [--no-search] [--paints]
//                     [--startup-runs N]
//
// The figures are those of a display when one is there (DISPLAY set, as
// under xvfb-run); without one it runs on Qt's offscreen platform, which
// paints into memory only, and says so. --paints also prints, for each
// rate, the widgets painted most often: where to look first when a rate
// costs more than it should.

#include "PaintCounters.h"
#include "ProcessMemory.h"
#include "PtyFeeder.h"
#include "StartupTime.h"
#include "ThreadCounters.h"
#include "console/widgets/MonitorPanel.h"
#include "core/AppPaths.h"
#include "core/Terminal.h"
#include "shell/CautionDialog.h"
#include "shell/MainWindow.h"
#include "shell/RunningTimeCounter.h"
#include "shell/TerminalApplication.h"
#include "shell/TerminalStartup.h"
#include "shell/TopBar.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// 19200 bit/s, ten bits a character.
constexpr double kLineRate = 1920;
// Lag at the end of a run, in seconds of the rate, beyond which the port has
// backed up: more than the pseudo-terminal's own buffer holds at any rate
// measured here, far less than a run's shortfall when the terminal falls
// behind.
constexpr double kMaxLagSeconds = 0.25;

struct Options
{
    double seconds = 10;
    double idleSeconds = 10;
    double searchSeconds = 4;
    QList<int> rates{1, 10, 100};
    int startupRuns = 5;
    bool search = true;
    bool paints = false;
};

Options parseOptions(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        const QString &name = arguments[i];
        const QString &value = arguments[i + 1];
        if (name == QLatin1String("--seconds"))
            options.seconds = value.toDouble();
        else if (name == QLatin1String("--idle-seconds"))
            options.idleSeconds = value.toDouble();
        else if (name == QLatin1String("--startup-runs"))
            options.startupRuns = value.toInt();
        else if (name == QLatin1String("--search-seconds"))
            options.searchSeconds = value.toDouble();
        else if (name == QLatin1String("--rates")) {
            options.rates.clear();
            for (const QString &rate : value.split(QLatin1Char(',')))
                options.rates.append(rate.toInt());
        } else
            continue;
        ++i;
    }
    options.search = !arguments.contains(QLatin1String("--no-search"));
    options.paints = arguments.contains(QLatin1String("--paints"));
    return options;
}

void runEventLoop(double seconds)
{
    QEventLoop loop;
    // A coarse timer may end a long run 5 % early.
    QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Load
{
    // Of the terminal's threads, as a share of one core over the run's time.
    double cpuShare = 0;
    // Taken by the terminal, a second.
    double bytesPerSecond = 0;
    double wakeUpsPerSecond = 0;
    double chunksPerSecond = 0;
    double framesPerSecond = 0;
    qint64 memoryGrowthKiB = 0;
    double lagSeconds = 0;
    double mostLagSeconds = 0;
    bool keptUp = false;
    // The wake-ups a second by thread.
    QString wakeUpsByThread;
    // With --paints: the widgets painted most often.
    QString paints;
};

// Each thread's wake-ups a second and share of a core in per cent.
QString perSecondByThread(const std::map<QString, ThreadCount> &costs, double seconds)
{
    QString text;
    for (const auto &[name, cost] : costs) {
        if (cost.switches > 0 || cost.cpuSeconds > 0)
            text += QStringLiteral(" \"%1\" %2 (%3 %);")
                        .arg(name)
                        .arg(double(cost.switches) / seconds, 0, 'f', 1)
                        .arg(cost.cpuSeconds / seconds * 100, 0, 'f', 2);
    }
    return text;
}

Load measure(PtyFeeder &feeder, QWidget &window, int multiple, double seconds, bool paints)
{
    const double rate = kLineRate * multiple;
    const qint64 memoryBefore = residentKiB();
    std::optional<PaintCounter> counter;
    if (paints)
        counter.emplace();
    const FrameCounter frames(window);
    const ThreadCounts before = threadCounts();
    const Clock::time_point start = Clock::now();
    feeder.start(rate, seconds);
    runEventLoop(seconds);
    const PtyFeeder::Result fed = feeder.finish();
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    const std::map<QString, ThreadCount> costs =
        threadCostsBetween(before, threadCounts(), kFeederThread);
    Load load;
    for (const auto &[name, cost] : costs) {
        load.cpuShare += cost.cpuSeconds / took;
        load.wakeUpsPerSecond += double(cost.switches) / took;
    }
    load.wakeUpsByThread = perSecondByThread(costs, took);
    load.bytesPerSecond = double(fed.delivered()) / took;
    load.chunksPerSecond = double(fed.chunks) / took;
    load.framesPerSecond = double(frames.frames()) / took;
    if (counter)
        load.paints = counter->busiest(took);
    load.memoryGrowthKiB = residentKiB() - memoryBefore;
    load.lagSeconds = fed.lagSeconds(rate);
    load.mostLagSeconds = double(fed.mostWaiting) / rate;
    load.keptUp = load.lagSeconds <= kMaxLagSeconds;
    // What waits is read before the next run.
    for (int i = 0; i < 100 && feeder.unread() > 0; ++i)
        runEventLoop(0.05);
    runEventLoop(0.2);
    return load;
}

// Answers nothing and blocks nothing; a warning means the run went wrong.
class BenchDialogs final : public zmt::ui::UserDialogs
{
public:
    void beep() override {}
    void warn(const QString &message) override
    {
        std::fprintf(stderr, "warning: %s\n", qPrintable(message));
    }
    int runModal(QDialog &) override { return 0; }
    std::optional<QColor> pickColour(QWidget *, const QColor &, ColourDialog) override
    {
        return std::nullopt;
    }
    std::optional<QFont> pickFont(QWidget *, const QFont &,
                                  const std::function<void(const QFont &)> &) override
    {
        return std::nullopt;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    bool setUpPrinter(QWidget *, QPrinter &) override { return false; }
    bool openUrl(const QUrl &) override { return false; }
};

// A Qt warning is a fault of the run, not noise: each is shown and the run
// fails. The offscreen platform's notes on what it lacks (raising, size
// hints) say nothing about the terminal and are left out.
std::atomic<int> g_qtWarnings{0};

void judgeMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    ++g_qtWarnings;
    std::fprintf(stderr, "Qt warning: %s\n", qPrintable(message));
}

// Qt wants a runtime folder of the user's own, which a bare shell may not
// name; the run then makes one and removes it at the end.
class RuntimeDir
{
public:
    RuntimeDir()
    {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            return;
        m_path = QDir::temp().filePath(QStringLiteral("bench-runtime-XXXXXX")).toLocal8Bit();
        if (::mkdtemp(m_path.data()))
            qputenv("XDG_RUNTIME_DIR", m_path);
        else
            m_path.clear();
    }
    ~RuntimeDir()
    {
        if (!m_path.isEmpty())
            ::rmdir(m_path.constData());
    }

private:
    QByteArray m_path;
};

bool openWindowOnPort(zmt::shell::TerminalStartup &startup, PtyFeeder &feeder)
{
    startup.show();
    startup.caution().okButton()->click();
    zmt::shell::MainWindow &window = startup.window();
    QComboBox *selector = window.topBar()->modelSelector();
    const int model = selector->findText(QStringLiteral("434"), Qt::MatchContains);
    if (model < 0)
        return false;
    selector->setCurrentIndex(model);
    emit selector->activated(model);
    window.pressComPort();
    if (!startup.terminal().isPortOpen())
        return false;
    // The opening's exchange, answered by the stream itself.
    feeder.start(kLineRate, 1.0);
    runEventLoop(1.0);
    feeder.finish();
    runEventLoop(0.5);
    return !window.topBar()->modeButton()->text().isEmpty();
}

// The targets each figure is printed beside.
constexpr double kLineRateCpuTarget = 0.01;
constexpr double kHundredfoldCpuTarget = 0.06;
constexpr double kIdleWakeUpTarget = 0.5;
constexpr double kStartScreenTargetMs = 80;
// The memory after start before the start was made faster (the median of
// five runs on a virtual display, 15 cores): it must not grow.
constexpr qint64 kStartMemoryTargetKiB = 48820;

QString cpuTarget(int multiple)
{
    if (multiple == 1)
        return QStringLiteral("<= %1").arg(kLineRateCpuTarget * 100, 0, 'f', 2);
    if (multiple == 100)
        return QStringLiteral("<= %1").arg(kHundredfoldCpuTarget * 100, 0, 'f', 2);
    return QStringLiteral("-");
}

void reportStartup(int runs)
{
    if (runs <= 0)
        return;
    std::vector<StartupRun> done;
    for (int i = 0; i < runs; ++i) {
        if (const std::optional<StartupRun> run =
                timeStartup(QCoreApplication::applicationFilePath(), {}))
            done.push_back(*run);
    }
    if (done.empty()) {
        std::printf("start: no run reported\n");
        return;
    }
    std::sort(done.begin(), done.end(), [](const StartupRun &a, const StartupRun &b) {
        return a.startScreenMs < b.startScreenMs;
    });
    const StartupRun &median = done[done.size() / 2];
    std::printf("start to first paint, %zu runs: first frame %.1f ms, start screen painted "
                "%.1f ms (fastest %.1f, slowest %.1f; target <= %.0f); memory after start %lld "
                "KiB (target <= %lld)\n",
                done.size(), median.firstFrameMs, median.startScreenMs, done.front().startScreenMs,
                done.back().startScreenMs, kStartScreenTargetMs,
                static_cast<long long>(median.residentKiB),
                static_cast<long long>(kStartMemoryTargetKiB));
}

// With the port open and nothing arriving. The running-time counter counts
// by default and shows each second, which is the terminal's own update, not
// an idle one: the figure is given with it counting and with it stopped (a
// click on it stops it), beside the target for wake-ups that are periodic.
void reportIdle(zmt::shell::MainWindow &window, double seconds)
{
    QToolButton *counter = window.runningTime()->toggle();
    for (const bool counting : {true, false}) {
        counter->setChecked(counting);
        runEventLoop(0.2);
        const ThreadCounts before = threadCounts();
        const Clock::time_point start = Clock::now();
        runEventLoop(seconds);
        const double took = std::chrono::duration<double>(Clock::now() - start).count();
        const std::map<QString, ThreadCount> costs =
            threadCostsBetween(before, threadCounts(), kFeederThread);
        double total = 0;
        for (const auto &[name, cost] : costs)
            total += double(cost.switches) / took;
        std::printf("port open, nothing arriving, %.1f s, running-time counter %s: %.2f wake-ups a "
                    "second (target <= %.1f%s); by thread:%s\n",
                    took, counting ? "counting" : "stopped", total, kIdleWakeUpTarget,
                    counting ? " for periodic ones; the counter's update each second is the "
                               "terminal's own"
                             : "",
                    qPrintable(perSecondByThread(costs, took)));
    }
    counter->setChecked(true);
}

void reportLoadHeader()
{
    std::printf("%7s %9s %9s %7s %8s %8s %7s %7s %8s %7s %7s %5s\n", "rate", "bytes/s", "taken/s",
                "cpu %", "target", "wakes/s", "chunks", "frames", "target", "mem KiB", "lag s",
                "kept");
}

void reportLoad(int multiple, const Load &load)
{
    std::printf("%6dx %9.0f %9.0f %7.2f %8s %8.1f %7.1f %7.1f %8s %+7lld %7.3f %5s\n", multiple,
                kLineRate * multiple, load.bytesPerSecond, load.cpuShare * 100,
                qPrintable(cpuTarget(multiple)), load.wakeUpsPerSecond, load.chunksPerSecond,
                load.framesPerSecond,
                qPrintable(QStringLiteral("<= %1").arg(load.chunksPerSecond + load.framesPerSecond,
                                                       0, 'f', 1)),
                static_cast<long long>(load.memoryGrowthKiB), load.lagSeconds,
                load.keptUp ? "yes" : "no");
    std::printf("    by thread, wake-ups a second (share of a core):%s\n",
                qPrintable(load.wakeUpsByThread));
    if (!load.paints.isEmpty())
        std::printf("%s\n", qPrintable(load.paints));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kStartupRunOption) == 0)
        return runStartupAndReport(argc, argv, QStringLiteral(ZMT_SHIPPED_DATA));
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    const RuntimeDir runtimeDir;
    qInstallMessageHandler(judgeMessage);
    zmt::shell::TerminalApplication app(argc, argv);
    const Options options = parseOptions(QCoreApplication::arguments());
    std::printf("cores: %u; platform %s%s; line rate %.0f bytes/s; answers \"*CH=..\", "
                "\"*RA=-NNNdBm\", \"*MO=..\"\n",
                std::thread::hardware_concurrency(), qPrintable(QGuiApplication::platformName()),
                QGuiApplication::platformName() == QLatin1String("offscreen")
                    ? " (paints into memory: not a display's figures)"
                    : "",
                kLineRate);
    std::fflush(stdout);
    // Before this process's own window exists, so nothing of it runs meanwhile.
    reportStartup(options.startupRuns);

    QTemporaryDir dir;
    zmt::core::AppPaths paths;
    paths.exeDir = dir.path();
    paths.exePath = dir.filePath(QStringLiteral("zmt-terminal"));
    paths.settingsPath = dir.filePath(QStringLiteral("zmt-terminal.ini"));
    QFile settings(paths.settingsPath);
    settings.open(QIODevice::WriteOnly);
    settings.write("[Information]\r\ndestination=Europe\r\n"
                   "[Application]\r\nFormCaption=Evaluation\r\nAppTitle=ZMT terminal\r\n");
    settings.close();

    PtyFeeder feeder;
    BenchDialogs dialogs;
    zmt::shell::TerminalStartup startup(paths, dialogs, feeder.path());
    if (!openWindowOnPort(startup, feeder)) {
        std::fprintf(stderr, "the window did not open the port %s\n", qPrintable(feeder.path()));
        return 1;
    }

    reportIdle(startup.window(), options.idleSeconds);
    QWidget &window = startup.window();
    reportLoadHeader();
    for (const int multiple : options.rates)
        reportLoad(multiple, measure(feeder, window, multiple, options.seconds, options.paints));

    if (options.search) {
        int kept = 0;
        for (const int multiple :
             {100, 150, 200, 300, 500, 700, 1000, 1500, 2000, 3000, 5000, 7000, 10000}) {
            const Load load =
                measure(feeder, window, multiple, options.searchSeconds, options.paints);
            reportLoad(multiple, load);
            if (!load.keptUp)
                break;
            kept = multiple;
        }
        std::printf("keeps up with: %dx the line rate (%.0f bytes/s)\n", kept, kept * kLineRate);
    }
    std::printf("monitor %lld characters, resident %lld KiB at the end\n",
                static_cast<long long>(
                    startup.window().monitor()->mainMonitor()->document()->characterCount()),
                static_cast<long long>(residentKiB()));
    startup.terminal().closePort();
    if (g_qtWarnings > 0) {
        std::fprintf(stderr, "%d Qt warning(s)\n", g_qtWarnings.load());
        return 1;
    }
    return 0;
}
