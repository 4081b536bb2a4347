// The Air Monitor's speed: the frequency scan against the virtual module
// answering at once and behind a line paced at 19200 bit/s, each as a
// fraction of what the protocol allows; the window's processor time while
// the time page samples 5000 points every 30 ms, and while the frequency
// page scans the unpaced module with the survey's traces and waterfall on.
#include "PacedLine.h"
#include "airmonitor/AirMonitor.h"
#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/StartStopButton.h"
#include "airmonitor/widgets/TimePage.h"
#include "cli/ToolSession.h"
#include "core/Terminal.h"
#include "graphfiles/GraphFile.h"
#include "shell/CautionDialog.h"
#include "shell/MainWindow.h"
#include "shell/TerminalStartup.h"
#include "shell/TopBar.h"
#include "survey/widgets/SurveyMenu.h"
#include "survey/widgets/SurveyView.h"
#include "transport/SerialLink.h"
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <time.h>

using namespace zmt;

namespace {

constexpr int kPauseMs = 5;
// Two exchanges a channel, each behind the pause before its write.
constexpr double kImmediateLimit = 1000.0 / (2 * kPauseMs);
// "@CH05" CR LF, "*CH=05" CR LF, "@RA" CR LF, "*RA=-105dBm" CR LF.
constexpr int kBytesPerChannel = 33;
const double kPacedLimit =
    1.0 / (kBytesPerChannel * 10 / PacedLine::kBitsPerSecond + 2 * kPauseMs / 1000.0);

class QuietSinks final : public engine::MonitorSink, public engine::AlertSink
{
public:
    void echoReceived(QByteArrayView, bool) override {}
    void echoSent(QByteArrayView) override {}
    void write(const QString &) override {}
    void beep() override {}
    void warn(const QString &message) override { qWarning("%s", qPrintable(message)); }
};

// Channels per second over whole sweeps of the 434 MHz model's plan.
double scanRate(const QString &port, int sweeps, const std::function<void(core::Terminal &)> &setUp)
{
    core::Terminal terminal;
    QuietSinks sinks;
    terminal.engine().setMonitor(&sinks);
    terminal.engine().setAlerts(&sinks);
    setUp(terminal);
    terminal.plan().offerRow(3);
    terminal.plan().SelectModel(0);
    airmonitor::AirMonitor monitor(terminal.features(), terminal.plan(), terminal.modes(),
                                   std::make_unique<engine::TimerTicker>());
    if (!cli::openToolPort(terminal, port) || !cli::waitUntilSettled(terminal, 3000))
        return 0;
    terminal.modes().showMainPage(core::MainPage::AirMonitor);
    cli::waitUntilSettled(terminal, 3000);

    airmonitor::FrequencyScan &scan = monitor.scan();
    scan.selectStartChannel(0);
    scan.selectEndChannel(116);
    int done = 0;
    qint64 elapsedNs = 0;
    QElapsedTimer clock;
    QObject::connect(&scan, &airmonitor::FrequencyScan::sweepCompleted, &scan, [&] {
        if (++done < sweeps)
            return;
        elapsedNs = clock.nsecsElapsed();
        scan.setRunning(false);
    });
    clock.start();
    scan.press(true);
    cli::waitFor([&] { return done >= sweeps; }, 120000);
    cli::waitUntilSettled(terminal, 3000);
    terminal.closePort();
    return elapsedNs > 0 ? sweeps * 117 * 1e9 / double(elapsedNs) : 0;
}

void reportRate(benchmark::State &state, double rate, double limit)
{
    state.counters["channels_per_s"] = rate;
    state.counters["limit_per_s"] = limit;
    state.counters["fraction_of_limit"] = rate / limit;
}

void BM_ScanImmediateModule(benchmark::State &state)
{
    double rate = 0;
    for (auto _ : state)
        rate = scanRate(QStringLiteral("VIRTUAL"), 5, [](core::Terminal &) {});
    reportRate(state, rate, kImmediateLimit);
}
BENCHMARK(BM_ScanImmediateModule)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScanPacedLine(benchmark::State &state)
{
    double rate = 0;
    for (auto _ : state) {
        rate = scanRate(QStringLiteral("PACED"), 2, [](core::Terminal &terminal) {
            terminal.link().catalog().registerPort(
                QStringLiteral("PACED"), QStringLiteral("virtual module at 19200 bit/s"),
                [] { return std::make_unique<PacedLine>(sim::VirtualModuleConfig{}); });
        });
    }
    reportRate(state, rate, kPacedLimit);
}
BENCHMARK(BM_ScanPacedLine)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The real window on the virtual module as shipped (5 ms answers, paced
// output), the time page sampling 5000 points every 30 ms: the processor
// time of the window's thread, which also runs the engine.
// The window of a new user, on the built-in module with the given timing,
// its port open and the Air Monitor tab shown.
struct WindowSession
{
    explicit WindowSession(const QByteArray &moduleTiming)
    {
        paths.exeDir = dir.path();
        paths.exePath = dir.filePath(QStringLiteral("zmt-terminal"));
        paths.settingsPath = dir.filePath(QStringLiteral("zmt-terminal.ini"));
        QFile settings(paths.settingsPath);
        settings.open(QIODevice::WriteOnly);
        settings.write("[Information]\r\ndestination=Europe\r\n[Virtual module]\r\n" +
                       moduleTiming);
        settings.close();
        startup =
            std::make_unique<shell::TerminalStartup>(paths, dialogs, QStringLiteral("VIRTUAL"));
        startup->show();
        startup->caution().okButton()->click();
        QComboBox *models = window().topBar()->modelSelector();
        models->setCurrentIndex(0);
        emit models->activated(0);
        window().pressComPort();
        // The opening's steps, then its exchange.
        while (startup->terminal().isOpening())
            runEventLoopFor(10);
        runEventLoopFor(500);
        window().mainTabs()->setCurrentIndex(1);
    }
    // The window closes once its closing commands are out.
    ~WindowSession()
    {
        window().close();
        while (window().isVisible())
            runEventLoopFor(10);
    }

    shell::MainWindow &window() { return startup->window(); }

    QTemporaryDir dir;
    core::AppPaths paths;
    ui::QtUserDialogs dialogs;
    std::unique_ptr<shell::TerminalStartup> startup;
};

// The share of a core the window's thread takes while the event loop runs
// for `milliseconds`.
double threadCpuShare(int milliseconds)
{
    const qint64 cpuBefore = threadCpuNs();
    QElapsedTimer wall;
    wall.start();
    runEventLoopFor(milliseconds);
    return double(threadCpuNs() - cpuBefore) / double(wall.nsecsElapsed());
}

void BM_SamplingWindowThread(benchmark::State &state)
{
    WindowSession session("LatencyMs=5\r\nLinePacing=1\r\n");
    shell::MainWindow &window = session.window();
    window.airMonitor()->pages()->setCurrentIndex(1);
    airmonitor::TimePage *page = window.airMonitor()->timePage();
    page->samplingPoints()->setValue(5000);
    page->samplingTime()->setValue(30);
    runEventLoopFor(300);

    int samples = 0;
    QObject::connect(&window.airMonitorModel()->sampling(), &airmonitor::TimeSampling::pointChanged,
                     &window, [&samples] { ++samples; });
    page->startStop()->click();
    runEventLoopFor(1000);
    double cpuShare = 0;
    double samplesPerSecond = 0;
    for (auto _ : state) {
        const int samplesBefore = samples;
        QElapsedTimer wall;
        wall.start();
        cpuShare = threadCpuShare(int(state.range(0)));
        samplesPerSecond = (samples - samplesBefore) * 1e9 / double(wall.nsecsElapsed());
    }
    page->startStop()->click();
    state.counters["thread_cpu_percent"] = cpuShare * 100;
    state.counters["samples_per_s"] = samplesPerSecond;
}
BENCHMARK(BM_SamplingWindowThread)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The frequency page scanning the module as fast as it answers (no latency,
// no pacing of the line; or as shipped, for comparison), over the model's
// whole plan or a few channels (many sweeps a second), with the survey off
// or with every trace, the overlay, both markers and the waterfall on: the
// processor time of the window's thread over 10 s.
void BM_SurveyWindowThread(benchmark::State &state)
{
    const bool survey = state.range(0) != 0;
    const int lastChannel = int(state.range(1));
    WindowSession session(state.range(2) != 0 ? "LatencyMs=5\r\nLinePacing=1\r\n"
                                              : "LatencyMs=0\r\nLinePacing=0\r\n");
    shell::MainWindow &window = session.window();
    window.airMonitor()->pages()->setCurrentIndex(0);
    airmonitor::FrequencyScan &scan = window.airMonitorModel()->scan();
    scan.selectStartChannel(0);
    scan.selectEndChannel(lastChannel);
    runEventLoopFor(300);
    if (survey) {
        survey::SurveyMenu *menu = window.survey()->menu();
        for (QAction *entry : {menu->minimumHold(), menu->average(), menu->occupancy(),
                               menu->waterfall(), menu->deltaMarker()})
            entry->trigger();
        airmonitor::FreqRssiTable reference;
        const QString path = session.dir.filePath(QStringLiteral("reference.AMF"));
        graphfiles::saveGraphFile(path, airmonitor::frequencyFileContent(
                                            {0, {}, {}}, reference, 0, 116, QStringLiteral("0"),
                                            QString::number(lastChannel)));
        window.survey()->overlayGraphData(path);
    }
    int sweeps = 0;
    QObject::connect(&scan, &airmonitor::FrequencyScan::sweepCompleted, &window,
                     [&sweeps] { ++sweeps; });
    window.airMonitor()->frequencyPage()->startStop()->click();
    runEventLoopFor(1000);
    if (survey)
        window.survey()->menu()->peakSearch()->trigger();
    double cpuShare = 0;
    double sweepsPerSecond = 0;
    for (auto _ : state) {
        const int sweepsBefore = sweeps;
        QElapsedTimer wall;
        wall.start();
        cpuShare = threadCpuShare(10000);
        sweepsPerSecond = (sweeps - sweepsBefore) * 1e9 / double(wall.nsecsElapsed());
    }
    window.airMonitor()->frequencyPage()->startStop()->click();
    state.counters["thread_cpu_percent"] = cpuShare * 100;
    state.counters["sweeps_per_s"] = sweepsPerSecond;
    state.counters["channels_per_s"] = sweepsPerSecond * (lastChannel + 1);
}
BENCHMARK(BM_SurveyWindowThread)
    ->ArgNames({"survey", "last_channel", "shipped_timing"})
    ->Args({0, 116, 0})
    ->Args({1, 116, 0})
    ->Args({0, 3, 0})
    ->Args({1, 3, 0})
    ->Args({1, 116, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Without a display the window paints offscreen, as the tests do.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
