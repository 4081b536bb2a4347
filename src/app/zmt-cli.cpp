#include "cli/AirtimeCommand.h"
#include "cli/DecodeCommand.h"
#ifdef ZMT_CLI_HEATMAP
#include "cli/HeatmapCommand.h"
#endif
#include "cli/MeasureCommands.h"
#include "cli/SendCommand.h"
#include "core/VirtualPortDevice.h"
#include "unixsignals/FileSizeLimit.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <memory>

#ifdef ZMT_CLI_CONVERT
#include "cli/ConvertCommand.h"

#include <QApplication>
#endif

namespace {

constexpr auto kUsage = R"(Commands:
  decode [FILE]   Decode raw bytes received from a module (a capture file, or
                  standard input) and print one line per response: its type,
                  code and value.
  send (--port DEVICE | --sim) [--timeout MS] CMD...
                  Open the port, run the start-up exchange, send each command
                  and print every line received. --port VIRTUAL or --sim: the
                  built-in virtual module. Exit status 1: no port given, the
                  port cannot be opened or DSR is absent; 2: no answer in
                  time; 3: the module answered a command with an error
                  (*ER=...): the commands after it are still sent, and the
                  refused ones are named on standard error.
  airtime --mode lora|fsk [--sf N] --size S
                  Print the send time of one transmission of S data bytes
                  (0 to 1000000) and the total with the module's allowance:
                  send_ms=<ms> total_ms=<ms>. --sf: the LoRa spreading
                  factor, 7 to 12 (default 7). Exit status 1: a value
                  missing or out of range.

  scan (--port DEVICE | --sim [--seed N]) --model ROW --start A --end B
       --sweeps K [--log FILE.csv] [--timeout MS]
                  Run the Air Monitor's frequency scan over channels A to B
                  for K whole sweeps (0: until interrupted) and print CSV:
                  channel, frequency_mhz, level_dbm, peak_dbm. ROW is the row
                  of the model table (0 to 5). channels_per_s goes to
                  standard error. --log: a survey log, one row per sweep as
                  it completes: an ISO 8601 time, then the level of every
                  channel (header: timestamp,ch<N>_<MHz>MHz...). Ctrl+C or
                  SIGTERM ends the scan cleanly with the log complete; exit
                  status 1 if fewer than K (K above 0) sweeps were done, or
                  when a row of the log cannot be written (a full disk, a
                  file-size limit): the log then ends on its last whole row.
  heatmap FILE.csv OUT.png|OUT.svg|OUT.pdf
                  Draw a survey log as a waterfall: time against frequency,
                  coloured by level on a -140 to -10 dBm scale. A last line
                  without its line end (a log copied while a scan wrote it)
                  is left out with a warning. Exit status 1 for a log that
                  is empty or malformed, or an output that cannot be
                  written.
  sample (--port DEVICE | --sim [--seed N]) --model ROW --channel C
         --points N --interval MS [--timeout MS]
                  Sample channel C once over N points, a request every MS
                  milliseconds, and print CSV: sample, level_dbm.
                  samples_per_s goes to standard error. Ctrl+C or SIGTERM
                  ends the sampling cleanly: the samples taken are printed
                  and saved (the file's other points at -140 dBm), exit
                  status 0. Exit status of scan and sample: 1 for bad
                  arguments or a port that fails, 2 when the module stops
                  answering. A second signal while they finish changes
                  nothing: the finish waits at most one --timeout for the
                  answer under way.
                  --out FILE (scan and sample): also save the measurement as
                  the terminal's graph data file, .AMF for a scan, .AMT for a
                  sampling (sample needs 10 points or more for it).
  convert [--model ROW] IN OUT
                  Draw the chart of the graph data file IN (.AMF or .AMT) as
                  the terminal shows it after reading it, into OUT by its
                  extension: .png, .svg, .pdf, .emf, .wmf, .bmp or .jpg; or
                  write its levels to a .csv with the columns of scan or
                  sample. ROW: the model table row the file's model number 0
                  stands for (default 3, as the shipped settings offer it and
                  as scan and sample with --model 3 write). Exit status 1:
                  a broken file (the message names the key) or a file that
                  cannot be written.)";

int decode(const QStringList &args)
{
    QFile input;
    if (args.isEmpty()) {
        if (!input.open(stdin, QIODevice::ReadOnly)) {
            std::fprintf(stderr, "zmt-cli: cannot read standard input\n");
            return 1;
        }
    } else {
        input.setFileName(args.first());
        if (!input.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "zmt-cli: cannot read %s: %s\n", qPrintable(args.first()),
                         qPrintable(input.errorString()));
            return 1;
        }
    }
    QTextStream output(stdout);
    return zmt::cli::decodeStream(input, output);
}

int send(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Serial device, or VIRTUAL"),
                                  QStringLiteral("device"));
    const QCommandLineOption sim(QStringLiteral("sim"), QStringLiteral("Built-in virtual module"));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     QStringLiteral("Answer time-out in milliseconds"),
                                     QStringLiteral("ms"), QStringLiteral("3000"));
    parser.addOptions({port, sim, timeout});
    parser.addPositionalArgument(QStringLiteral("CMD"), QStringLiteral("Commands to send"));
    if (!parser.parse(QStringList{QStringLiteral("send")} + args)) {
        std::fprintf(stderr, "zmt-cli send: %s\n", qPrintable(parser.errorText()));
        return 1;
    }
    if (parser.isSet(port) == parser.isSet(sim)) {
        std::fprintf(stderr, "zmt-cli send: give either --port DEVICE or --sim\n");
        return 1;
    }
    zmt::cli::SendOptions options;
    options.port = parser.isSet(sim) ? QString::fromLatin1(zmt::core::VirtualPortDevice::kPortName)
                                     : parser.value(port);
    // An unset variable in a script must not quietly pick some port.
    if (options.port.isEmpty()) {
        std::fprintf(stderr, "zmt-cli send: --port needs a device name (VIRTUAL for the built-in "
                             "virtual module)\n");
        return 1;
    }
    bool timeoutOk = false;
    options.commands = parser.positionalArguments();
    options.timeoutMs = parser.value(timeout).toInt(&timeoutOk);
    if (!timeoutOk || options.timeoutMs <= 0) {
        std::fprintf(stderr, "zmt-cli send: --timeout needs a positive number of milliseconds\n");
        return 1;
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zmt::cli::sendCommands(options, out, err);
}

// An empty name after a file option ("--out $FILE" with FILE unset) would
// save nothing and still report success.
QString emptyFileName(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    if (parser.isSet(option) && parser.value(option).isEmpty())
        return QStringLiteral("--%1 needs a file name").arg(option.names().first());
    return {};
}

// The options scan and sample share, read from `parser` once it has parsed.
struct MeasureParser
{
    QCommandLineParser parser;
    QCommandLineOption port{QStringLiteral("port"), QStringLiteral("Serial device, or VIRTUAL"),
                            QStringLiteral("device")};
    QCommandLineOption sim{QStringLiteral("sim"), QStringLiteral("Built-in virtual module")};
    QCommandLineOption seed{QStringLiteral("seed"),
                            QStringLiteral("Radio environment of the built-in module"),
                            QStringLiteral("n"), QStringLiteral("1")};
    QCommandLineOption model{QStringLiteral("model"), QStringLiteral("Row of the model table"),
                             QStringLiteral("row")};
    QCommandLineOption timeout{QStringLiteral("timeout"),
                               QStringLiteral("Answer time-out in milliseconds"),
                               QStringLiteral("ms"), QStringLiteral("3000")};
    QCommandLineOption out{QStringLiteral("out"), QStringLiteral("Graph data file to save"),
                           QStringLiteral("file")};
    QString command;
    QString error;

    explicit MeasureParser(const QString &name) : command(name)
    {
        parser.addOptions({port, sim, seed, model, timeout, out});
    }

    // A whole number, or an error that names the option (also when an
    // option without a default is missing).
    int number(const QCommandLineOption &option)
    {
        bool ok = false;
        const int value = parser.value(option).toInt(&ok);
        if (!ok && error.isEmpty())
            error = QStringLiteral("--%1 needs a whole number").arg(option.names().first());
        return value;
    }

    bool parse(const QStringList &args, zmt::cli::MeasureTarget &target)
    {
        if (!parser.parse(QStringList{command} + args)) {
            error = parser.errorText();
            return false;
        }
        if (!parser.positionalArguments().isEmpty()) {
            error = QStringLiteral("unexpected argument '%1'")
                        .arg(parser.positionalArguments().first());
            return false;
        }
        if (parser.isSet(port) == parser.isSet(sim)) {
            error = QStringLiteral("give either --port DEVICE or --sim");
            return false;
        }
        target.port = parser.isSet(sim)
                          ? QString::fromLatin1(zmt::core::VirtualPortDevice::kPortName)
                          : parser.value(port);
        if (target.port.isEmpty()) {
            error = QStringLiteral("--port needs a device name (VIRTUAL for the built-in virtual "
                                   "module)");
            return false;
        }
        if (error = emptyFileName(parser, out); !error.isEmpty())
            return false;
        bool seedOk = false;
        target.seed = parser.value(seed).toULongLong(&seedOk);
        if (!seedOk)
            error = QStringLiteral("--seed needs a whole number");
        target.modelRow = number(model);
        target.timeoutMs = number(timeout);
        if (error.isEmpty() && target.timeoutMs <= 0)
            error = QStringLiteral("--timeout needs a positive number of milliseconds");
        return error.isEmpty();
    }

    int fail(const QString &problem) const
    {
        std::fprintf(stderr, "zmt-cli %s: %s\n", qPrintable(command), qPrintable(problem));
        return zmt::cli::kMeasureFailed;
    }
};

int scan(const QStringList &args)
{
    MeasureParser measure(QStringLiteral("scan"));
    const QCommandLineOption start(QStringLiteral("start"), QStringLiteral("First channel"),
                                   QStringLiteral("channel"));
    const QCommandLineOption end(QStringLiteral("end"), QStringLiteral("Last channel"),
                                 QStringLiteral("channel"));
    const QCommandLineOption sweeps(QStringLiteral("sweeps"),
                                    QStringLiteral("Whole sweeps, 0 until interrupted"),
                                    QStringLiteral("k"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Survey log, a CSV row per sweep"),
                                 QStringLiteral("file"));
    measure.parser.addOptions({start, end, sweeps, log});
    zmt::cli::ScanOptions options;
    if (!measure.parse(args, options.target))
        return measure.fail(measure.error);
    options.start = measure.number(start);
    options.end = measure.number(end);
    options.sweeps = measure.number(sweeps);
    options.logPath = measure.parser.value(log);
    if (const QString problem = emptyFileName(measure.parser, log); !problem.isEmpty())
        return measure.fail(problem);
    options.out = measure.parser.value(measure.out);
    if (!measure.error.isEmpty())
        return measure.fail(measure.error);
    if (const QString problem = zmt::cli::checkScan(options); !problem.isEmpty())
        return measure.fail(problem);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zmt::cli::scanChannels(options, out, err);
}

int sample(const QStringList &args)
{
    MeasureParser measure(QStringLiteral("sample"));
    const QCommandLineOption channel(QStringLiteral("channel"), QStringLiteral("Measuring channel"),
                                     QStringLiteral("channel"));
    const QCommandLineOption points(QStringLiteral("points"), QStringLiteral("Sampling points"),
                                    QStringLiteral("n"));
    const QCommandLineOption interval(QStringLiteral("interval"),
                                      QStringLiteral("Sampling time in milliseconds"),
                                      QStringLiteral("ms"));
    measure.parser.addOptions({channel, points, interval});
    zmt::cli::SampleOptions options;
    if (!measure.parse(args, options.target))
        return measure.fail(measure.error);
    options.channel = measure.number(channel);
    options.points = measure.number(points);
    options.intervalMs = measure.number(interval);
    options.out = measure.parser.value(measure.out);
    if (!measure.error.isEmpty())
        return measure.fail(measure.error);
    if (const QString problem = zmt::cli::checkSample(options); !problem.isEmpty())
        return measure.fail(problem);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return zmt::cli::sampleChannel(options, out, err);
}

#ifdef ZMT_CLI_CONVERT
int convert(const QStringList &args)
{
    QCommandLineParser parser;
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Model table row of the file's model number 0"),
                                   QStringLiteral("row"), QStringLiteral("3"));
    parser.addOption(model);
    parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("Graph data file"));
    parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("File to write"));
    const auto fail = [](const QString &problem) {
        std::fprintf(stderr, "zmt-cli convert: %s\n", qPrintable(problem));
        return zmt::cli::kConvertFailed;
    };
    if (!parser.parse(QStringList{QStringLiteral("convert")} + args))
        return fail(parser.errorText());
    if (parser.positionalArguments().size() != 2)
        return fail(QStringLiteral("give the graph data file and the file to write"));
    zmt::cli::ConvertOptions options;
    options.input = parser.positionalArguments().at(0);
    options.output = parser.positionalArguments().at(1);
    bool ok = false;
    options.modelRow = parser.value(model).toInt(&ok);
    if (!ok)
        return fail(QStringLiteral("--model needs a whole number"));
    QTextStream err(stderr);
    return zmt::cli::convertGraphFile(options, err);
}

// The command's name: the first argument that is not an option.
QString commandOf(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] != '-')
            return QString::fromLocal8Bit(argv[i]);
    }
    return {};
}
#endif

// Only convert and heatmap draw (both built where the widgets are), on the
// offscreen platform unless another is asked for; the other commands stay
// without a window system.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[])
{
#ifdef ZMT_CLI_CONVERT
    if (const QString command = commandOf(argc, argv);
        command == QLatin1String("convert") || command == QLatin1String("heatmap")) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }
#endif
    return std::make_unique<QCoreApplication>(argc, argv);
}

int heatmap(const QStringList &args)
{
    QTextStream err(stderr);
#ifdef ZMT_CLI_HEATMAP
    return zmt::cli::drawHeatmap(args, err);
#else
    Q_UNUSED(args);
    err << "zmt-cli heatmap: this build of zmt-cli draws no pictures (it was built without "
           "Qt Gui)"
        << Qt::endl;
    return 1;
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    // A file-size limit then makes a save or a log fail with a message.
    zmt::unixsignals::failWritesPastFileSizeLimit();
    QCoreApplication::setApplicationName(QStringLiteral("zmt-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZMT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Command-line window into the ZMT terminal's engine.\n") +
        QLatin1String(kUsage));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("command"),
        QStringLiteral("decode, send, airtime, scan, sample, heatmap or convert"));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.process(*app);

    QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        parser.showHelp(1);
    const QString command = args.takeFirst();
    if (command == QLatin1String("decode"))
        return decode(args);
    if (command == QLatin1String("send"))
        return send(args);
    if (command == QLatin1String("airtime")) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return zmt::cli::airtime(args, out, err);
    }
    if (command == QLatin1String("scan"))
        return scan(args);
    if (command == QLatin1String("sample"))
        return sample(args);
    if (command == QLatin1String("heatmap"))
        return heatmap(args);
#ifdef ZMT_CLI_CONVERT
    if (command == QLatin1String("convert"))
        return convert(args);
#endif
    std::fprintf(stderr, "zmt-cli: unknown command '%s'\n", qPrintable(command));
    parser.showHelp(1);
}
