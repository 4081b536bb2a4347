#include "cli/AirtimeCommand.h"
#include "cli/DecodeCommand.h"
#include "cli/SendCommand.h"
#include "core/VirtualPortDevice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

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
                  time.
  airtime --mode lora|fsk [--sf N] --size S
                  Print the send time of one transmission of S data bytes
                  (0 to 1000000) and the total with the module's allowance:
                  send_ms=<ms> total_ms=<ms>. --sf: the LoRa spreading
                  factor, 7 to 12 (default 7). Exit status 1: a value
                  missing or out of range.)";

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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zmt-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZMT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Command-line window into the ZMT terminal's engine.\n") +
        QLatin1String(kUsage));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("decode, send or airtime"));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.process(app);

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
    std::fprintf(stderr, "zmt-cli: unknown command '%s'\n", qPrintable(command));
    parser.showHelp(1);
}
