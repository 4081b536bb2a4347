/*
 * Turns the arguments of the scan and sample commands into ScanOptions and SampleOptions and hands
 * them to the measuring functions. Both entry points take the same path: parse, read the shared
 * target, read the numbers, refuse empty file names, check the values against the model, measure.
 * The checks come before the measuring call because scanChannels() and sampleChannel() use the row
 * and the channels without testing them again.
 */
#include "cli/MeasureCommands.h"
#include "cli/PortOptions.h"

#include <initializer_list>

namespace zmt::cli {
namespace {

constexpr std::string_view kSeed = "seed";
constexpr std::string_view kModel = "model";
constexpr std::string_view kOut = "out";
constexpr std::string_view kStart = "start";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kSweeps = "sweeps";
constexpr std::string_view kLog = "log";
constexpr std::string_view kChannel = "channel";
constexpr std::string_view kPoints = "points";
constexpr std::string_view kInterval = "interval";

// With which module and model both measure.
constexpr OptionSyntax kSeedOption{kSeed, "n", "The radio environment of the built-in module.",
                                   "1"};
// There is no default, so leaving it out gives an empty value, which Numbers reports as "--model
// needs a whole number". The other number options without a default are made compulsory the same
// way.
constexpr OptionSyntax kModelOption{
    kModel, "row",
    "The row of the model table, 0 to 5: the three 429 MHz units, then the three 434 MHz ones."};

constexpr OptionSyntax kScanOptions[] = {
    kPortOption,
    kSimOption,
    kSeedOption,
    kModelOption,
    {kStart, "channel", "The first channel of the range."},
    {kEnd, "channel", "The last channel of the range."},
    {kSweeps, "k", "Whole sweeps to run; 0 runs until interrupted."},
    {kLog, "file",
     "A survey log: a row per sweep as it completes, an ISO 8601 time and the level of every "
     "channel (header: timestamp,ch<N>_<MHz>MHz...)."},
    {kOut, "file", "Also save the measurement as the terminal's graph data file (.AMF)."},
    kTimeoutOption,
};

constexpr OptionSyntax kSampleOptions[] = {
    kPortOption,
    kSimOption,
    kSeedOption,
    kModelOption,
    {kChannel, "channel", "The measuring channel."},
    {kPoints, "n", "Sampling points, 1 to 5000."},
    {kInterval, "ms", "The sampling time: a request every MS milliseconds."},
    {kOut, "file",
     "Also save the measurement as the terminal's graph data file (.AMT); needs 10 points or "
     "more."},
    kTimeoutOption,
};

// The options both commands share, read into `target`; false with the
// problem in `error`.
bool readTarget(const CommandLine &line, MeasureTarget &target, QString &error)
{
    // Failure is told by `error` being non-empty, not by the returned value, so callers must pass
    // an empty string in.
    target.port = portOf(line, error);
    if (!error.isEmpty())
        return false;
    bool seedOk = false;
    // Read as an unsigned 64-bit number, which Numbers, limited to int, could not hold. An option
    // not given yields its default "1" and passes.
    target.seed = line.value(kSeed).toULongLong(&seedOk);
    if (!seedOk) {
        error = QStringLiteral("--seed needs a whole number");
        return false;
    }
    target.timeoutMs = timeoutOf(line, error);
    return error.isEmpty();
}

// Whole numbers of the options, the first that is missing or malformed
// named in `error`.
class Numbers
{
public:
    // Keeps a reference to the command line, which must outlive this object.
    explicit Numbers(const CommandLine &line) : m_line(line) {}

    // A failed conversion returns 0 and is remembered, so a caller can read several options in a
    // row and test error() once. The values must not be used before that test.
    int operator()(std::string_view option)
    {
        bool ok = false;
        const int value = m_line.value(option).toInt(&ok);
        // Only the first problem is kept: with both --start and --end malformed, the message names
        // --start because it is read first.
        if (!ok && m_error.isEmpty())
            m_error = QStringLiteral("--%1 needs a whole number")
                          .arg(QLatin1String(option.data(), qsizetype(option.size())));
        // On failure this is 0, which for some options, such as --sweeps, is also a valid value;
        // only error() tells the two apart.
        return value;
    }
    QString error() const { return m_error; }

private:
    const CommandLine &m_line;
    QString m_error;
};

// An empty name after a file option ("--out $FILE" with FILE unset) would
// save nothing and still report success.
QString emptyFileName(const CommandLine &line, std::initializer_list<std::string_view> options)
{
    for (const std::string_view option : options) {
        // An option that was not given also has an empty value, and that is allowed, it means no
        // file. isSet() separates it from one given with an empty name.
        if (line.isSet(option) && line.value(option).isEmpty())
            return QStringLiteral("--%1 needs a file name")
                .arg(QLatin1String(option.data(), qsizetype(option.size())));
    }
    return {};
}

} // namespace

// maxArguments keeps its default of 0: everything the scan needs comes from options, and the same
// holds for sample.
const CommandSyntax kScanCommand{
    "scan",
    "(--port DEVICE | --sim [--seed N]) --model ROW --start A --end B --sweeps K [--log FILE.csv] "
    "[--out FILE.AMF] [--timeout MS]",
    "Run the Air Monitor's frequency scan over channels A to B for K whole sweeps and print "
    "CSV: channel, frequency_mhz, level_dbm, peak_dbm. channels_per_s goes to standard "
    "error.\n\nCtrl+C or SIGTERM ends the scan cleanly, its log complete; a second signal while "
    "it finishes changes nothing (the finish waits at most one --timeout for the answer under "
    "way).\n\nExit status 1: bad arguments, a port that fails, fewer than K (K above 0) sweeps "
    "done, or a row of the log that cannot be written (a full disk, a file-size limit: the log "
    "then ends on its last whole row); 2: the module stopped answering.",
    kScanOptions,
};

const CommandSyntax kSampleCommand{
    "sample",
    "(--port DEVICE | --sim [--seed N]) --model ROW --channel C --points N --interval MS "
    "[--out FILE.AMT] [--timeout MS]",
    "Sample channel C once over N points, a request every MS milliseconds, and print CSV: "
    "sample, level_dbm. samples_per_s goes to standard error.\n\nCtrl+C or SIGTERM ends the "
    "sampling cleanly: the samples taken are printed and saved (the file's other points at -140 "
    "dBm), exit status 0; a second signal while it finishes changes nothing.\n\nExit status 1: "
    "bad arguments or a port that fails; 2: the module stopped answering.",
    kSampleOptions,
};

int scan(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CommandLine line(kScanCommand);
    if (const std::optional<int> done = line.parse(args, out, err))
        return *done;
    ScanOptions options;
    QString error;
    if (!readTarget(line, options.target, error))
        return line.fail(err, error);
    Numbers number(line);
    // The order of these reads decides which missing option is reported first.
    options.target.modelRow = number(kModel);
    options.start = number(kStart);
    options.end = number(kEnd);
    options.sweeps = number(kSweeps);
    if (!number.error().isEmpty())
        return line.fail(err, number.error());
    if (const QString problem = emptyFileName(line, {kLog, kOut}); !problem.isEmpty())
        return line.fail(err, problem);
    // Empty here can only mean that the option was left out, which scanChannels() takes as no log
    // or no file.
    options.logPath = line.value(kLog);
    options.out = line.value(kOut);
    // Tests how the values fit together and fit the model, so it needs every number read. For
    // example, --start 20 --end 10 is well formed but is refused here.
    if (const QString problem = checkScan(options); !problem.isEmpty())
        return line.fail(err, problem);
    return scanChannels(options, out, err);
}

int sample(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CommandLine line(kSampleCommand);
    if (const std::optional<int> done = line.parse(args, out, err))
        return *done;
    SampleOptions options;
    QString error;
    if (!readTarget(line, options.target, error))
        return line.fail(err, error);
    Numbers number(line);
    options.target.modelRow = number(kModel);
    options.channel = number(kChannel);
    options.points = number(kPoints);
    options.intervalMs = number(kInterval);
    if (!number.error().isEmpty())
        return line.fail(err, number.error());
    if (const QString problem = emptyFileName(line, {kOut}); !problem.isEmpty())
        return line.fail(err, problem);
    // Set before checkSample(), whose minimum of points applies only when a file is asked for.
    options.out = line.value(kOut);
    if (const QString problem = checkSample(options); !problem.isEmpty())
        return line.fail(err, problem);
    // From here the exit status is the measurement's own, which can be other than the usage error.
    return sampleChannel(options, out, err);
}

} // namespace zmt::cli
