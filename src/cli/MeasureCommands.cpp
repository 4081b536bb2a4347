/*
 * Runs the two measurements against a module and prints their results. A Session owns the
 * terminal, the Air Monitor and the survey, opens the port and waits for answers; scanChannels()
 * and sampleChannel() set up the measurement, start it, wait in measure(), stop it, let the last
 * answer arrive, close the port, then print and save. Results come in through Qt signals while a
 * wait runs, and the local counters those signals raise tell the wait that there is progress.
 * checkScan() and checkSample() must have accepted the options first.
 */
#include "cli/MeasureCommands.h"

#include "airmonitor/AirMonitor.h"
#include "airmonitor/SelectedFrequency.h"
#include "airmonitor/StampTime.h"
#include "cli/ToolSession.h"
#include "core/ModelTable.h"
#include "core/Terminal.h"
#include "graphfiles/GraphFile.h"
#include "survey/Survey.h"
#include "unixsignals/InterruptNotifier.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <optional>

namespace zmt::cli {
namespace {

// The fewest sampling points the window offers, and a time file holds.
constexpr int kMinFilePoints = 10;

// Module traffic is not shown; the terminal's own messages and warnings go
// to the error stream, standard output holds only the table.
class MessagePrinter final : public engine::MonitorSink, public engine::AlertSink
{
public:
    explicit MessagePrinter(QTextStream &err) : m_err(err) {}

    void echoReceived(QByteArrayView, bool) override {}
    void echoSent(QByteArrayView) override {}
    // Qt::endl adds the line end and flushes, so the text's own line breaks are trimmed to avoid
    // blank lines.
    void write(const QString &text) override { m_err << text.trimmed() << Qt::endl; }
    void beep() override {}
    void warn(const QString &message) override { m_err << message << Qt::endl; }

private:
    QTextStream &m_err;
};

// The one place where a row number becomes a table index. Negative rows are refused before the
// cast to an unsigned type; a row outside the table gives an empty optional.
std::optional<core::TModel> modelOf(int row)
{
    if (row < 0 || std::size_t(row) >= core::ModelTable.size())
        return std::nullopt;
    return core::ModelTable[std::size_t(row)];
}

// Both limits belong to the range. An empty result means the channel is fine; `what` is the
// option's name for the message.
QString checkChannel(const core::TModel &model, int channel, const char *what)
{
    if (channel >= model.MinCh && channel <= model.MaxCh)
        return {};
    return QStringLiteral("%1 %2 is outside the model's channels %3 to %4")
        .arg(QLatin1String(what))
        .arg(channel)
        .arg(model.MinCh)
        .arg(model.MaxCh);
}

QString checkRow(int row)
{
    return modelOf(row) ? QString()
                        : QStringLiteral("--model %1 is no row of the model table (0 to %2)")
                              .arg(row)
                              .arg(core::ModelTable.size() - 1);
}

// One measurement on an open port: the terminal with the model chosen, the
// Air Monitor on it and the tab entered for the page.
class Session
{
public:
    // The row must have passed checkRow(), since the result of offerRow() is not tested here.
    Session(const MeasureTarget &target, QTextStream &err)
        : m_target(target), m_err(err), m_printer(err)
    {
        // Connected before the port is opened, so messages from the start-up exchange are printed
        // as well.
        m_terminal.engine().setMonitor(&m_printer);
        m_terminal.engine().setAlerts(&m_printer);
        m_terminal.plan().offerRow(target.modelRow);
        // The index counts in the offered list, not in the model table: with --model 4 the only
        // offered model is row 4, and it sits at position 0.
        m_terminal.plan().SelectModel(0);
    }

    // False when the port or the start-up exchange failed; the exit status
    // is then in `status`.
    bool enter(core::AirPage page, int &status)
    {
        core::VirtualModuleSettings module;
        module.seed = m_target.seed;
        if (!openToolPort(m_terminal, m_target.port, module)) {
            status = kMeasureFailed;
            return false;
        }
        // The Air Monitor is entered only after the start-up exchange has settled, so a timeout
        // names the phase that failed.
        if (!waitUntilSettled(m_terminal, m_target.timeoutMs))
            return noAnswer(QStringLiteral("the start-up exchange"), status);
        // The page is chosen first, so that it is already the right one when the Air Monitor tab
        // is shown.
        m_terminal.modes().showAirPage(page);
        m_terminal.modes().showMainPage(core::MainPage::AirMonitor);
        return settle(QStringLiteral("the channel query"), status);
    }

    bool settle(const QString &what, int &status)
    {
        // On success `status` is left as it was; only noAnswer() sets it.
        return waitUntilSettled(m_terminal, m_target.timeoutMs) || noAnswer(what, status);
    }

    // Waits for done() while the measurement makes progress: each step
    // (an answer stored) restarts the answer time.
    template <typename Done> bool measure(Done done, int &steps, int &status)
    {
        int seen = -1;
        // done() is tested before the port, so a measurement that has finished counts as a success
        // even if the port has closed meanwhile.
        while (!done()) {
            if (!m_terminal.isPortOpen()) {
                status = kMeasureFailed;
                return false;
            }
            // The current count becomes the mark for this round. With a timeout of 500 ms, 100
            // answers that come 50 ms apart take 5 seconds in all and still pass, because each one
            // starts a new wait.
            seen = steps;
            // A closed port also ends the wait, so the loop can return at once instead of sitting
            // out the timeout.
            if (!waitFor([&] { return done() || steps != seen || !m_terminal.isPortOpen(); },
                         m_target.timeoutMs))
                return noAnswer(QStringLiteral("the measurement"), status);
        }
        return true;
    }

    void close() { m_terminal.closePort(); }

    core::Terminal &terminal() { return m_terminal; }
    airmonitor::AirMonitor &monitor() { return m_monitor; }
    survey::Survey &survey() { return m_survey; }

private:
    // Returns false so that callers can report the timeout, set the status and leave in one
    // expression.
    bool noAnswer(const QString &what, int &status)
    {
        m_err << "zmt-cli: no answer to " << what << " within " << m_target.timeoutMs << " ms"
              << Qt::endl;
        status = kMeasureNoAnswer;
        return false;
    }

    MeasureTarget m_target;
    QTextStream &m_err;
    // Declared before the terminal that holds pointers to it, so it is built earlier and destroyed
    // later.
    MessagePrinter m_printer;
    core::Terminal m_terminal;
    // Built from parts of m_terminal, and m_survey from both, so the order of these three members
    // must stay.
    airmonitor::AirMonitor m_monitor{m_terminal.features(), m_terminal.plan(), m_terminal.modes(),
                                     std::make_unique<engine::TimerTicker>()};
    survey::Survey m_survey{m_terminal.plan(), m_monitor};
};

// The tool offers one model: "Number" 0. There is no memo to write.
airmonitor::GraphFileHeader fileHeader()
{
    return {.modelNumber = 0,
            .text1 = QString(),
            .text2 = airmonitor::stampTime(QDateTime::currentDateTime())};
}

int saveMeasurement(const QString &path, const airmonitor::GraphFileContent &content,
                    QTextStream &err)
{
    QString error;
    if (graphfiles::saveGraphFile(path, content, &error))
        return kMeasured;
    err << "zmt-cli: " << error << Qt::endl;
    return kMeasureFailed;
}

// Said at once, so that whoever sent the signal sees it was heard while the
// answer under way comes in and the files are finished.
void reportInterruption(const unixsignals::InterruptNotifier &interrupt, const char *command,
                        QTextStream &err)
{
    // The notifier is its own context object, so the connection ends with it. `err` is held by
    // reference and must outlive the notifier.
    QObject::connect(&interrupt, &unixsignals::InterruptNotifier::interrupted, &interrupt,
                     [command, &err](int signalNumber) {
                         err << "zmt-cli " << command << ": "
                             << unixsignals::InterruptNotifier::nameOf(signalNumber)
                             << ": stopping the measurement" << Qt::endl;
                     });
}

QString rate(double count, qint64 elapsedNs)
{
    // At least one nanosecond is assumed, which avoids a division by zero. For 60 channels in
    // 2,000,000,000 ns the result is "30.00".
    return QString::number(count * 1e9 / double(std::max<qint64>(elapsedNs, 1)), 'f', 2);
}

} // namespace

QString checkScan(const ScanOptions &options)
{
    // Comes first because the next step dereferences modelOf(), which is empty for an unknown row.
    if (const QString row = checkRow(options.target.modelRow); !row.isEmpty())
        return row;
    const core::TModel model = *modelOf(options.target.modelRow);
    for (const QString &problem : {checkChannel(model, options.start, "--start"),
                                   checkChannel(model, options.end, "--end")}) {
        if (!problem.isEmpty())
            return problem;
    }
    // Equal channels are allowed and give a sweep of one channel.
    if (options.start > options.end)
        return QStringLiteral("--start %1 is above --end %2").arg(options.start).arg(options.end);
    if (options.sweeps < 0)
        return QStringLiteral("--sweeps needs 0 (until interrupted) or more");
    return {};
}

QString checkSample(const SampleOptions &options)
{
    if (const QString row = checkRow(options.target.modelRow); !row.isEmpty())
        return row;
    if (const QString channel =
            checkChannel(*modelOf(options.target.modelRow), options.channel, "--channel");
        !channel.isEmpty())
        return channel;
    if (options.points < 1 || options.points > airmonitor::TimeSampling::kMaxPoints)
        return QStringLiteral("--points needs 1 to %1").arg(airmonitor::TimeSampling::kMaxPoints);
    if (options.intervalMs < 1)
        return QStringLiteral("--interval needs at least 1 millisecond");
    // Five points are fine for printing alone but are refused together with --out.
    if (!options.out.isEmpty() && options.points < kMinFilePoints)
        return QStringLiteral("--out needs --points %1 or more: a time file holds %1 to %2")
            .arg(kMinFilePoints)
            .arg(airmonitor::TimeSampling::kMaxPoints);
    return {};
}

namespace {

// The survey log over the scan's range; a write that fails ends the scan.
bool startSurveyLog(survey::Survey &survey, const QString &path, bool &failed, QTextStream &err)
{
    // No path means no log was asked for, which counts as success.
    if (path.isEmpty())
        return true;
    QString error;
    if (!survey.startLog(path, &error)) {
        err << "zmt-cli scan: cannot write the log " << path << ": " << error << Qt::endl;
        return false;
    }
    QObject::connect(&survey, &survey::Survey::logStopped, &survey,
                     [&failed, &err](const QString &reason) {
                         err << "zmt-cli scan: survey log: " << reason << Qt::endl;
                         failed = true;
                     });
    return true;
}

} // namespace

int scanChannels(const ScanOptions &options, QTextStream &out, QTextStream &err)
{
    // Created before the session, so a signal during start-up is recorded rather than ending the
    // program. enough() then holds at its first test, and the scan stops with no sweep done.
    const unixsignals::InterruptNotifier interrupt;
    reportInterruption(interrupt, "scan", err);
    Session session(options.target, err);
    int status = kMeasured;
    if (!session.enter(core::AirPage::Frequency, status))
        return status;
    airmonitor::FrequencyScan &scan = session.monitor().scan();
    // The range is set before the log is started, since the log covers the scan's range.
    scan.selectStartChannel(options.start);
    scan.selectEndChannel(options.end);
    bool logFailed = false;
    if (!startSurveyLog(session.survey(), options.logPath, logFailed, err))
        return kMeasureFailed;

    int sweeps = 0;
    int answers = 0;
    qint64 elapsedNs = 0;
    QElapsedTimer clock;
    // Three reasons to stop: the requested sweeps are done, a signal came, or the log failed. With
    // --sweeps 0 the first never applies.
    const auto enough = [&] {
        return (options.sweeps > 0 && sweeps >= options.sweeps) || interrupt.received() != 0 ||
               logFailed;
    };
    // Each change raises the count that measure() watches, which restarts its timeout.
    QObject::connect(&scan, &airmonitor::FrequencyScan::progressChanged, &scan,
                     [&answers] { ++answers; });
    QObject::connect(&scan, &airmonitor::FrequencyScan::sweepCompleted, &scan, [&] {
        ++sweeps;
        err << "sweep " << sweeps;
        if (options.sweeps > 0)
            err << "/" << options.sweeps;
        err << Qt::endl;
        // Stopped from inside the signal, without waiting for measure() to notice, so the scan
        // does not run on into another sweep.
        if (enough())
            scan.setRunning(false);
    });
    clock.start();
    scan.press(true);
    if (!session.measure(enough, answers, status))
        return status;
    // Taken before settling, so the wait for the last answer does not lower the rate.
    elapsedNs = clock.nsecsElapsed();
    // After a signal or a log failure the scan is still running in mid-sweep; this is what stops
    // it.
    scan.setRunning(false);
    // Precedes close(), so that the answer to a request already sent can still come in.
    if (!session.settle(QStringLiteral("the last request"), status))
        return status;
    session.close();
    session.survey().stopLog();

    const airmonitor::FreqRssiTable &table = session.monitor().table();
    out << "channel,frequency_mhz,level_dbm,peak_dbm\n";
    for (int channel = options.start; channel <= options.end; ++channel) {
        // The table is indexed by the channel number itself, not by the distance from the start
        // channel.
        out << channel << ',' << airmonitor::selectedFrequency(session.terminal().plan(), channel)
            << ',' << table.current[std::size_t(channel)] << ',' << table.peak[std::size_t(channel)]
            << '\n';
    }
    out.flush();
    // Only whole sweeps count: 3 sweeps over channels 10 to 19 make 30, whatever part of a fourth
    // was done.
    const int channels = sweeps * (options.end - options.start + 1);
    err << "channels_per_s=" << rate(channels, elapsedNs) << Qt::endl;
    // Tested after printing, so the levels measured up to the failure still reach standard output.
    if (logFailed)
        return kMeasureFailed;
    // A signal is the normal end when --sweeps is 0, and it does no harm once all K sweeps are
    // done. Otherwise the run is incomplete and no graph file is saved.
    if (interrupt.received() != 0 && options.sweeps > 0 && sweeps < options.sweeps) {
        err << "zmt-cli scan: interrupted after " << sweeps << " of " << options.sweeps << " sweeps"
            << Qt::endl;
        return kMeasureFailed;
    }
    if (options.out.isEmpty())
        return kMeasured;
    // The file spans all of the model's channels, not just the scanned range; the start and end
    // channels are passed along as text.
    const core::TCurrentModel &model = session.terminal().plan().CurrentModel();
    return saveMeasurement(options.out,
                           airmonitor::frequencyFileContent(
                               fileHeader(), table, model.MinCh, model.MaxCh,
                               QString::number(options.start), QString::number(options.end)),
                           err);
}

int sampleChannel(const SampleOptions &options, QTextStream &out, QTextStream &err)
{
    const unixsignals::InterruptNotifier interrupt;
    reportInterruption(interrupt, "sample", err);
    Session session(options.target, err);
    int status = kMeasured;
    if (!session.enter(core::AirPage::Time, status))
        return status;
    airmonitor::TimeSampling &sampling = session.monitor().sampling();
    sampling.selectMeasuringChannel(options.channel);
    // The channel setting has to be answered before sampling starts, so that its exchange does not
    // mix with the measurement.
    if (!session.settle(QStringLiteral("the channel setting"), status))
        return status;
    sampling.setSamplingTime(options.intervalMs);
    sampling.setPoints(options.points);
    // One pass only: sampling stops by itself after the last point, and the wait below relies on
    // that.
    sampling.setMode(airmonitor::SamplingMode::OneShot);

    int samples = 0;
    QObject::connect(&sampling, &airmonitor::TimeSampling::pointChanged, &sampling,
                     [&samples] { ++samples; });
    QElapsedTimer clock;
    clock.start();
    sampling.press(true);
    // Leaving this wait through a signal is a success too; the code below handles a short pass.
    if (!session.measure([&] { return !sampling.isRunning() || interrupt.received() != 0; },
                         samples, status))
        return status;
    const qint64 elapsedNs = clock.nsecsElapsed();
    sampling.setRunning(false);
    if (!session.settle(QStringLiteral("the last request"), status))
        return status;
    session.close();

    // A pass ended by a signal shows the samples it took; the file holds all
    // points, as the window saves a measurement stopped early: those not
    // measured at -140 dBm.
    const int taken = std::min(samples, options.points);
    const airmonitor::TimeSamples &levels = session.monitor().samples();
    out << "sample,level_dbm\n";
    // Slot 0 of the levels is not used, so sample n is at index n. With 3 of 10 points taken, rows
    // 1 to 3 are printed.
    for (int n = 1; n <= taken; ++n)
        out << n << ',' << levels.levels[std::size_t(n)] << '\n';
    out.flush();
    err << "samples_per_s=" << rate(taken, elapsedNs) << Qt::endl;
    // Unlike an interrupted scan, a short pass is only reported: the file is still saved and the
    // status does not change.
    if (taken < options.points)
        err << "zmt-cli sample: interrupted after " << taken << " of " << options.points
            << " samples" << Qt::endl;
    if (options.out.isEmpty())
        return kMeasured;
    return saveMeasurement(options.out,
                           airmonitor::timeFileContent(fileHeader(), levels, options.points,
                                                       QString::number(options.channel)),
                           err);
}

} // namespace zmt::cli
