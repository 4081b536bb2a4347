// The Air Monitor's speed: the frequency scan against the virtual module
// answering at once and behind a line paced at 19200 bit/s, each against
// what the protocol allows it, derived from what the scan sent and received
// (the pause before every command written, the bytes on the line); the
// processor time of the window's thread and of the whole process while the
// time page samples 5000 points every 30 ms, and while the frequency page
// scans with the survey's traces and waterfall on, as a scan starts and with
// the waterfall full. Each figure with a target stands beside it
// (fraction_target_min, thread_cpu_target_max).
#include "BenchmarkMain.h"
#include "PacedLine.h"
#include "airmonitor/AirMonitor.h"
#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/RssiResponseList.h"
#include "airmonitor/widgets/StartStopButton.h"
#include "airmonitor/widgets/TimePage.h"
#include "cli/ToolSession.h"
#include "core/Terminal.h"
#include "core/VirtualPortDevice.h"
#include "graphfiles/GraphFile.h"
#include "shell/CautionDialog.h"
#include "shell/MainWindow.h"
#include "shell/TerminalStartup.h"
#include "shell/TopBar.h"
#include "survey/Survey.h"
#include "survey/widgets/SurveyMenu.h"
#include "survey/widgets/SurveyView.h"
#include "transport/PortCatalog.h"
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

// What the issue asks of each scan: 0.99 of what the pauses and the line allow.
constexpr double kScanTarget = 0.99;

class QuietSinks final : public engine::MonitorSink, public engine::AlertSink
{
public:
    void echoReceived(QByteArrayView, bool) override {}
    void echoSent(QByteArrayView) override {}
    void write(const QString &) override {}
    void beep() override {}
    void warn(const QString &message) override { qWarning("%s", qPrintable(message)); }
};

// The built-in module as zmt-cli opens it, answering at once, its traffic
// counted.
void registerCountedModule(transport::PortCatalog &catalog, std::shared_ptr<LineTally> tally)
{
    catalog.registerPort(
        QStringLiteral("COUNTED"), QStringLiteral("virtual module, counted"), [tally] {
            auto device = std::make_unique<core::VirtualPortDevice>(sim::VirtualModuleConfig{});
            core::VirtualPortDevice *port = device.get();
            QObject::connect(port, &transport::PortDevice::bytesWritten, port,
                             [tally](qint64 bytes) { tally->written(bytes); });
            QObject::connect(&port->module(), &sim::VirtualModule::transmit, port,
                             [tally](const QByteArray &bytes) { tally->received(bytes.size()); });
            return device;
        });
}

// A scan's pace against what the protocol allows it, both from what it did:
// the channels it measured, the commands it wrote (each behind its pause)
// and the bytes that crossed the line.
struct ScanFigures
{
    double channelsPerSecond = 0;
    double channelsPerSweep = 0;
    double bytesPerChannel = 0;
    // Of those, crossing while the terminal paused.
    double overlappedPerChannel = 0;
    double commandsPerChannel = 0;
    // Channels a second the pauses and the line's time allow.
    double limit = 0;
};

// Whole sweeps of the 434 MHz model's plan on `port`, whose line carries
// `bitsPerSecond` (0: no time on the line). The tally counts what the port
// carries.
ScanFigures scanFigures(const QString &port, int sweeps, double bitsPerSecond, LineTally &tally,
                        const std::function<void(core::Terminal &)> &setUp)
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
        return {};
    terminal.modes().showMainPage(core::MainPage::AirMonitor);
    cli::waitUntilSettled(terminal, 3000);

    airmonitor::FrequencyScan &scan = monitor.scan();
    scan.selectStartChannel(0);
    scan.selectEndChannel(116);
    int done = 0;
    int channels = 0;
    LineTally::Count crossed;
    qint64 elapsedNs = 0;
    QElapsedTimer clock;
    QObject::connect(&scan, &airmonitor::FrequencyScan::progressChanged, &scan, [&] {
        if (elapsedNs == 0)
            ++channels;
    });
    QObject::connect(&scan, &airmonitor::FrequencyScan::sweepCompleted, &scan, [&] {
        if (++done < sweeps)
            return;
        elapsedNs = clock.nsecsElapsed();
        crossed = tally.read();
        scan.setRunning(false);
    });
    tally.reset();
    clock.start();
    scan.press(true);
    cli::waitFor([&] { return done >= sweeps; }, 120000);
    cli::waitUntilSettled(terminal, 3000);
    terminal.closePort();
    if (elapsedNs <= 0 || channels <= 0)
        return {};

    ScanFigures figures;
    figures.channelsPerSecond = channels * 1e9 / double(elapsedNs);
    figures.channelsPerSweep = double(channels) / done;
    figures.bytesPerChannel = double(crossed.toModule + crossed.toHost) / channels;
    figures.overlappedPerChannel = double(crossed.overlapped) / channels;
    figures.commandsPerChannel = double(crossed.commands) / channels;
    const double lineSeconds = bitsPerSecond > 0
                                   ? (figures.bytesPerChannel - figures.overlappedPerChannel) *
                                         PacedLine::kBitsPerByte / bitsPerSecond
                                   : 0;
    figures.limit = 1 / (figures.commandsPerChannel * PacedLine::kPauseMs / 1000.0 + lineSeconds);
    return figures;
}

void reportScan(benchmark::State &state, const ScanFigures &figures)
{
    state.counters["channels_per_s"] = figures.channelsPerSecond;
    state.counters["limit_per_s"] = figures.limit;
    state.counters["fraction_of_limit"] =
        figures.limit > 0 ? figures.channelsPerSecond / figures.limit : 0;
    state.counters["fraction_target_min"] = kScanTarget;
    state.counters["channels_per_sweep"] = figures.channelsPerSweep;
    state.counters["bytes_per_channel"] = figures.bytesPerChannel;
    state.counters["overlapped_bytes_per_channel"] = figures.overlappedPerChannel;
    state.counters["commands_per_channel"] = figures.commandsPerChannel;
}

// The virtual module answering at once, inside write(): only the pauses
// before the commands take time.
void BM_ScanImmediateModule(benchmark::State &state)
{
    ScanFigures figures;
    for (auto _ : state) {
        auto tally = std::make_shared<LineTally>();
        figures =
            scanFigures(QStringLiteral("COUNTED"), 5, 0, *tally, [tally](core::Terminal &terminal) {
                registerCountedModule(terminal.link().catalog(), tally);
            });
    }
    reportScan(state, figures);
}
BENCHMARK(BM_ScanImmediateModule)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScanPacedLine(benchmark::State &state)
{
    ScanFigures figures;
    for (auto _ : state) {
        auto tally = std::make_shared<LineTally>();
        figures = scanFigures(QStringLiteral("PACED"), 2, PacedLine::kBitsPerSecond, *tally,
                              [tally](core::Terminal &terminal) {
                                  terminal.link().catalog().registerPort(
                                      QStringLiteral("PACED"),
                                      QStringLiteral("virtual module at 19200 bit/s"), [tally] {
                                          return std::make_unique<PacedLine>(
                                              sim::VirtualModuleConfig{}, tally);
                                      });
                              });
    }
    reportScan(state, figures);
}
BENCHMARK(BM_ScanPacedLine)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

qint64 cpuNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

void runEventLoopFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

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

// Shares of a core while the event loop runs for `milliseconds`: the
// window's thread (which also runs the engine), and the whole process (the
// port's thread and the virtual module on it included).
struct CpuShares
{
    double thread = 0;
    double process = 0;
};

CpuShares cpuShares(int milliseconds)
{
    const qint64 threadBefore = cpuNs(CLOCK_THREAD_CPUTIME_ID);
    const qint64 processBefore = cpuNs(CLOCK_PROCESS_CPUTIME_ID);
    QElapsedTimer wall;
    wall.start();
    runEventLoopFor(milliseconds);
    const double wallNs = double(wall.nsecsElapsed());
    return {double(cpuNs(CLOCK_THREAD_CPUTIME_ID) - threadBefore) / wallNs,
            double(cpuNs(CLOCK_PROCESS_CPUTIME_ID) - processBefore) / wallNs};
}

void reportCpu(benchmark::State &state, const CpuShares &shares)
{
    state.counters["thread_cpu_percent"] = shares.thread * 100;
    state.counters["process_cpu_percent"] = shares.process * 100;
}

// The real window on the virtual module as shipped (5 ms answers, paced
// output), the time page sampling 5000 points every 30 ms.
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
    CpuShares shares;
    double samplesPerSecond = 0;
    for (auto _ : state) {
        const int samplesBefore = samples;
        QElapsedTimer wall;
        wall.start();
        shares = cpuShares(int(state.range(0)));
        samplesPerSecond = (samples - samplesBefore) * 1e9 / double(wall.nsecsElapsed());
    }
    page->startStop()->click();
    reportCpu(state, shares);
    state.counters["samples_per_s"] = samplesPerSecond;
}
BENCHMARK(BM_SamplingWindowThread)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The survey's limit for a scan with every trace and the waterfall shown.
constexpr double kSurveyCpuTarget = 2;

// The window as a scan of the whole plan leaves it after ten minutes, in
// seconds: the survey takes the sweep the scan just completed until the
// waterfall holds WaterfallHistory::kCapacity sweeps, each row with the levels
// of a whole sweep and taken as any sweep is (traces, markers and the chart's
// next frame included), and the RSSI response list gets the lines of as many
// sweeps (so it stands as close to its limit as such a scan leaves it).
void fillAsALongScan(shell::MainWindow &window)
{
    const survey::WaterfallHistory &history = window.survey()->model().history();
    while (history.size() == 0)
        runEventLoopFor(10);
    airmonitor::FrequencyScan &scan = window.airMonitorModel()->scan();
    airmonitor::RssiResponseList *list = window.airMonitor()->rssiList();
    const airmonitor::FreqRssiTable &table = window.airMonitorModel()->table();
    while (history.size() < survey::WaterfallHistory::kCapacity) {
        for (int channel = scan.startChannel(); channel <= scan.endChannel(); ++channel)
            list->append(QStringLiteral("CH%1  %2dBm\r\n")
                             .arg(channel)
                             .arg(table.current[std::size_t(channel)]));
        emit scan.sweepCompleted();
    }
}

// The frequency page scanning the module as fast as it answers (no latency,
// no pacing of the line; or as shipped, for comparison), over the model's
// whole plan or a few channels (many sweeps a second), with the survey off
// or with every trace, the overlay, both markers and the waterfall on, that
// with a few sweeps (as a scan starts) or with all its rows: the processor
// time over 10 s.
void BM_SurveyWindowThread(benchmark::State &state)
{
    const bool survey = state.range(0) != 0;
    const int lastChannel = int(state.range(1));
    const bool waterfallFull = state.range(3) != 0;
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
    window.airMonitor()->frequencyPage()->startStop()->click();
    if (waterfallFull)
        fillAsALongScan(window);
    runEventLoopFor(1000);
    if (survey)
        window.survey()->menu()->peakSearch()->trigger();
    int sweeps = 0;
    int channels = 0;
    QObject::connect(&scan, &airmonitor::FrequencyScan::sweepCompleted, &window,
                     [&sweeps] { ++sweeps; });
    QObject::connect(&scan, &airmonitor::FrequencyScan::progressChanged, &window,
                     [&channels] { ++channels; });
    CpuShares shares;
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        shares = cpuShares(10000);
        seconds = double(wall.nsecsElapsed()) / 1e9;
    }
    const int rows = window.survey()->model().history().size();
    window.airMonitor()->frequencyPage()->startStop()->click();
    reportCpu(state, shares);
    if (survey && lastChannel == 116)
        state.counters["thread_cpu_target_max"] = kSurveyCpuTarget;
    state.counters["sweeps_per_s"] = sweeps / seconds;
    state.counters["channels_per_s"] = channels / seconds;
    state.counters["waterfall_rows"] = rows;
}
BENCHMARK(BM_SurveyWindowThread)
    ->ArgNames({"survey", "last_channel", "shipped_timing", "waterfall_full"})
    ->Args({0, 116, 0, 0})
    ->Args({1, 116, 0, 0})
    ->Args({1, 116, 0, 1})
    ->Args({0, 3, 0, 0})
    ->Args({1, 3, 0, 0})
    ->Args({1, 116, 1, 0})
    ->Args({1, 116, 1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    paintOffscreenWithoutDisplay();
    return runBenchmarks<QApplication>(argc, argv);
}
