/*
 * Passes a command line to the command it names and returns that command's result as the exit
 * status. main() picks the kind of Qt application from the raw arguments, then hands everything
 * after the program's name to run(). The table from commands() serves both the lookup and the
 * help, so what the help lists can also be run; two of its entries depend on build macros.
 */
#include "cli/AirtimeCommand.h"
#include "cli/CommandLine.h"
#include "cli/DecodeCommand.h"
#include "cli/MeasureCommands.h"
#include "cli/SendCommand.h"
#include "unixsignals/FileSizeLimit.h"

#include <QCoreApplication>
#include <memory>
#include <vector>

#ifdef ZMT_CLI_HEATMAP
#include "cli/HeatmapCommand.h"
#endif
#ifdef ZMT_CLI_CONVERT
#include "cli/ConvertCommand.h"

#include <QApplication>
#endif

namespace {

using zmt::cli::Command;

std::vector<Command> commands()
{
    std::vector<Command> all{
        {zmt::cli::kDecodeCommand, zmt::cli::decode},   {zmt::cli::kSendCommand, zmt::cli::send},
        {zmt::cli::kAirtimeCommand, zmt::cli::airtime}, {zmt::cli::kScanCommand, zmt::cli::scan},
        {zmt::cli::kSampleCommand, zmt::cli::sample},
    };
#ifdef ZMT_CLI_HEATMAP
    all.push_back({zmt::cli::kHeatmapCommand, zmt::cli::heatmap});
#endif
#ifdef ZMT_CLI_CONVERT
    all.push_back({zmt::cli::kConvertCommand, zmt::cli::convert});
#endif
    return all;
}

#ifdef ZMT_CLI_CONVERT
// Works on the raw arguments because no application object exists yet. The scan stops at "--",
// after which words are no longer options: "convert --help" is a request for help, "convert --
// --help" is not.
bool asksForHelp(int argc, char *argv[])
{
    for (int i = 1; i < argc && qstrcmp(argv[i], "--") != 0; ++i) {
        if (qstrcmp(argv[i], "-h") == 0 || qstrcmp(argv[i], "--help") == 0)
            return true;
    }
    return false;
}
#endif

// Only the commands that draw need the Gui module, and they use the
// offscreen platform unless another is asked for; nothing else, their help
// included, needs a window system.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[])
{
#ifdef ZMT_CLI_CONVERT
    if (argc > 1 && (qstrcmp(argv[1], "convert") == 0 || qstrcmp(argv[1], "heatmap") == 0) &&
        !asksForHelp(argc, argv)) {
        // Has to be set before the QApplication is constructed, since its constructor loads the
        // platform plugin. A value the user has set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QApplication>(argc, argv);
    }
#endif
    return std::make_unique<QCoreApplication>(argc, argv);
}

int run(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const std::vector<Command> all = commands();
    if (args.isEmpty()) {
        err << zmt::cli::toolHelp(all, false);
        return zmt::cli::kUsageError;
    }
    const QString &first = args.first();
    if (first == QLatin1String("-h") || first == QLatin1String("--help")) {
        out << zmt::cli::toolHelp(all, false);
        return 0;
    }
    if (first == QLatin1String("--help-all")) {
        out << zmt::cli::toolHelp(all, true);
        return 0;
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
            << Qt::endl;
        return 0;
    }
    for (const Command &command : all) {
        // The name is a string view, which need not end in a null character, so its size is passed
        // along. The command receives only the arguments after its name.
        if (first ==
            QLatin1String(command.syntax.name.data(), qsizetype(command.syntax.name.size())))
            return command.run(args.mid(1), out, err);
    }
#ifndef ZMT_CLI_HEATMAP
    // Reached only when the table has no such entry; it gives the reason where the message below
    // would call the command unknown.
    if (first == QLatin1String("heatmap")) {
        err << "zmt-cli heatmap: this build of zmt-cli draws no pictures (it was built without "
               "Qt Gui)"
            << Qt::endl;
        return 1;
    }
#endif
    err << "zmt-cli: "
        << (first.startsWith(u'-') ? QStringLiteral("unknown option '%1'")
                                   : QStringLiteral("unknown command '%1'"))
               .arg(first)
        << "; \"zmt-cli --help\" lists the commands" << Qt::endl;
    return zmt::cli::kUsageError;
}

} // namespace

int main(int argc, char *argv[])
{
    // argc is passed on by reference, because Qt keeps that reference for as long as the
    // application lives; a copy local to makeApplication() would be gone by then.
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    // A file-size limit then makes a save or a log fail with a message.
    zmt::unixsignals::failWritesPastFileSizeLimit();
    // Both are set before run(), which prints them for --version.
    QCoreApplication::setApplicationName(QStringLiteral("zmt-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZMT_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return run(QCoreApplication::arguments().mid(1), out, err);
}
