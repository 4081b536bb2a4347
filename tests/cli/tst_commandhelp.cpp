/*
 * Checks how command lines are parsed and how help, version and mistakes are answered, on two
 * levels. A made-up command goes through the parser in-process, where the result and both texts
 * can be seen directly; the real executable is then run for each command of the build and for the
 * tool itself. One list of commands feeds the tables for the executable, so a command added to it
 * is covered by the help, unknown option and overview checks together.
 */
#include "CliRun.h"
#include "cli/CommandLine.h"

#include <QProcessEnvironment>
#include <QTest>

using zmt::cli::CommandLine;
using zmt::cli::CommandSyntax;
using zmt::cli::OptionSyntax;
using zmt::testing::CliRun;
using zmt::testing::zmtCli;

namespace {

// One option of each shape: a value without a default, a value with one, and a plain switch whose
// value name is empty.
constexpr OptionSyntax kProbeOptions[] = {
    {"size", "S", "Bytes."},
    {"mode", "lora|fsk", "The modulation.", "lora"},
    {"quiet", {}, "Prints nothing."},
};
// The closing 1 is the number of positional arguments allowed: a.bin alone passes, while a second
// name, b.bin, is reported as unexpected.
const CommandSyntax kProbe{"probe", "[--mode M] --size S [FILE]", "Probes.", kProbeOptions, 1};

// What the help checks need to know about a command. An empty option means that no particular
// option is looked for.
struct CommandUnderTest
{
    QString name;
    // One of its own options, as its help shows it.
    QString option;
    // Adds a second help row, with --sim before -h.
    bool takesSim = false;
};

// The commands of this build.
QList<CommandUnderTest> commands()
{
    // Commands that are in every build; the ones below depend on build switches and would be
    // unknown commands without them.
    QList<CommandUnderTest> all{
        {"decode", {}},
        {"send", "--timeout <ms>", true},
        {"airtime", "--mode <lora|fsk>"},
        {"scan", "--sweeps <k>", true},
        {"sample", "--points <n>", true},
    };
#ifdef ZMT_CLI_HEATMAP
    all.append(CommandUnderTest{"heatmap", {}});
#endif
#ifdef ZMT_CLI_CONVERT
    all.append(CommandUnderTest{"convert", "--model <row>"});
#endif
    return all;
}

// No window system to be had: a command that started one would fail.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // xcb needs an X server, and with DISPLAY gone it finds none, so starting a GUI application
    // would end the process. The changes are made to a copy and reach only the child process given
    // it.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

} // namespace

class TestCommandHelp : public QObject
{
    Q_OBJECT

private slots:
    void parsing_data();
    void parsing();
    void everyCommandAnswersHelp_data();
    void everyCommandAnswersHelp();
    void unknownOptionNamesTheCommand_data();
    void unknownOptionNamesTheCommand();
    void toolHelpAndVersion_data();
    void toolHelpAndVersion();
};

void TestCommandHelp::parsing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Stands for a parse that returns no status, meaning the command should go on; 0 is help given
    // and 1 a mistake.
    const int run = -1;
    QTest::newRow("to run") << QStringList{"--size", "5", "a.bin"} << run << ""
                            << "";
    // The value x is never judged, because help is answered first.
    QTest::newRow("help before a mistake in a value")
        << QStringList{"--size", "x", "--help"} << 0 << "Usage: zmt-cli probe [--mode M]"
        << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "  --mode <lora|fsk>       The modulation."
                        << "";
    QTest::newRow("unknown option") << QStringList{"--size", "5", "--bw", "125"} << 1 << ""
                                    << "zmt-cli probe: unknown option 'bw'\n";
    // Parsing stops at the first unknown option, and it is named without its dashes.
    QTest::newRow("two unknown options, the first named") << QStringList{"-x", "--y"} << 1 << ""
                                                          << "zmt-cli probe: unknown option 'x'\n";
    QTest::newRow("missing value") << QStringList{"--size"} << 1 << ""
                                   << "zmt-cli probe: Missing value after '--size'.\n";
    QTest::newRow("an argument too many") << QStringList{"a.bin", "b.bin"} << 1 << ""
                                          << "zmt-cli probe: unexpected argument 'b.bin'\n";
    // After -- the word --size fills the one argument place. The line runs although no --size was
    // given, so parse does not enforce needed options; that is left to the command.
    QTest::newRow("after --, an option is an argument") << QStringList{"--", "--size"} << run << ""
                                                        << "";
}

void TestCommandHelp::parsing()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QString outText;
    QString errText;
    QTextStream outStream(&outText);
    QTextStream errStream(&errText);
    CommandLine line(kProbe);
    const std::optional<int> done = line.parse(args, outStream, errStream);
    QCOMPARE(done.value_or(-1), status);
    // Text on standard output is allowed only with status 0. Help is matched in part, while the
    // error text below must match in full.
    QVERIFY2(outText.contains(out) && (out.isEmpty() || status == 0), qPrintable(outText));
    QCOMPARE(out.isEmpty(), outText.isEmpty());
    QCOMPARE(errText, err);
    // Holds for the rows that run, as they leave out --mode and --quiet: the default lora shows
    // through value(), and a switch not given reads as unset. A new row that sets either one would
    // fail here.
    if (!done) {
        QCOMPARE(line.value("mode"), QStringLiteral("lora"));
        QVERIFY(!line.isSet("quiet"));
    }
}

void TestCommandHelp::everyCommandAnswersHelp_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("option");
    for (const CommandUnderTest &command : commands()) {
        QTest::addRow("%s --help", qPrintable(command.name))
            << QStringList{command.name, "--help"} << command.option;
        // Help wins over the rest of the line and talks to no module.
        if (command.takesSim)
            QTest::addRow("%s --sim -h", qPrintable(command.name))
                << QStringList{command.name, "--sim", "-h"} << command.option;
    }
}

void TestCommandHelp::everyCommandAnswersHelp()
{
    QFETCH(QStringList, args);
    QFETCH(QString, option);
    QProcess process;
    process.setProcessEnvironment(withoutDisplay());
    process.start(QStringLiteral(ZMT_CLI), args);
    QVERIFY(process.waitForFinished(10000));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.exitCode(), 0);
    // args[0] must be the command's name, so rows put it first. The space after it keeps a longer
    // name from matching.
    QVERIFY2(out.startsWith(QStringLiteral("Usage: zmt-cli ") + args[0] + u' '), qPrintable(out));
    // The line break and indent before the option tie the match to the start of a help line, not
    // to a mention in running text.
    QVERIFY2(out.contains(QStringLiteral("\n  -h, --help ")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("\n  ") + option), qPrintable(out));
}

void TestCommandHelp::unknownOptionNamesTheCommand_data()
{
    QTest::addColumn<QString>("command");
    for (const CommandUnderTest &command : commands())
        QTest::newRow(qPrintable(command.name)) << command.name;
}

void TestCommandHelp::unknownOptionNamesTheCommand()
{
    QFETCH(QString, command);
    // No other arguments are given, so the unknown option has to be reported ahead of anything the
    // command finds missing.
    const CliRun run = zmtCli({command, "--bogus"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("zmt-cli %1: unknown option 'bogus'\n").arg(command));
}

void TestCommandHelp::toolHelpAndVersion_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QString>("err");
    QStringList everyCommand;
    // The indent and the trailing space make this match a listed command and not the beginning of
    // a longer name.
    for (const CommandUnderTest &command : commands())
        everyCommand += QStringLiteral("  zmt-cli ") + command.name + u' ';
    QTest::newRow("--help") << QStringList{"--help"} << 0 << everyCommand << "";
    // Here the options sit six spaces in, under their command, against two in a command's own
    // help. One option each from scan and airtime stands for the rest.
    QTest::newRow("--help-all: every command's options")
        << QStringList{"--help-all"} << 0
        << everyCommand + QStringList{"      --sweeps <k>", "      --mode <lora|fsk>"} << "";
    QTest::newRow("--version") << QStringList{"--version"} << 0
                               << QStringList{"zmt-cli " ZMT_VERSION "\n"} << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << QStringList{"zmt-cli " ZMT_VERSION "\n"} << "";
    QTest::newRow("unknown command")
        << QStringList{"scna"} << 1 << QStringList{}
        << "zmt-cli: unknown command 'scna'; \"zmt-cli --help\" lists the commands\n";
    // An option before the command belongs to the tool: it is quoted with its dashes, unlike a
    // command's unknown option, and scan does not run.
    QTest::newRow("unknown option")
        << QStringList{"--verbose", "scan"} << 1 << QStringList{}
        << "zmt-cli: unknown option '--verbose'; \"zmt-cli --help\" lists the commands\n";
}

void TestCommandHelp::toolHelpAndVersion()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QStringList, out);
    QFETCH(QString, err);
    const CliRun run = zmtCli(args);
    QCOMPARE(run.exitCode, status);
    QCOMPARE(QString::fromUtf8(run.err), err);
    const QString text = QString::fromUtf8(run.out);
    // A row without expected parts demands an empty standard output, so errors may appear on
    // standard error only.
    QCOMPARE(text.isEmpty(), out.isEmpty());
    for (const QString &part : out)
        QVERIFY2(text.contains(part), qPrintable(part));
    // Help for a terminal of 80 columns, and for help2man.
    for (const QString &line : text.split(u'\n'))
        QVERIFY2(line.size() <= 79, qPrintable(line));
}

QTEST_GUILESS_MAIN(TestCommandHelp)
#include "tst_commandhelp.moc"
