#include "cli/DecodeCommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr auto kUsage = R"(Commands:
  decode [FILE]   Decode raw bytes received from a module (a capture file, or
                  standard input) and print one line per response: its type,
                  code and value.)";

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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zmt-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZMT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Command-line window into the ZMT terminal's engine.\n") +
                                     QLatin1String(kUsage));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("decode"));
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.process(app);

    QStringList args = parser.positionalArguments();
    if (args.isEmpty())
        parser.showHelp(1);
    const QString command = args.takeFirst();
    if (command == QLatin1String("decode"))
        return decode(args);
    std::fprintf(stderr, "zmt-cli: unknown command '%s'\n", qPrintable(command));
    parser.showHelp(1);
}
