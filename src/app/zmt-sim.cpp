/*
 * Serves a simulated radio module on a pseudo-terminal, and on request a LAN adapter's control
 * port as well, until an interrupt ends the event loop. main() turns the options into a
 * configuration, sets up the signal handling, and then builds the module, the adapter and the pty
 * server in that order. Adapter and server both work on the one module by pointer, so it is
 * declared before them and destroyed after them. A value refused by the checks here exits with 2,
 * a failure to start with 1.
 */
#include "sim/PtyServer.h"
#include "sim/VirtualLanAdapter.h"
#include "sim/VirtualModule.h"
#include "unixsignals/InterruptNotifier.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

using zmt::sim::PtyServer;
using zmt::sim::VirtualLanAdapter;
using zmt::sim::VirtualModule;
using zmt::sim::VirtualModuleConfig;

// Never returns, which the callers rely on: after a failed check they go straight on to use the
// value. std::exit() does not destroy main()'s local objects, so this is for use before the pty is
// served.
[[noreturn]] void usageError(const QCommandLineParser &parser, const QString &message)
{
    std::fprintf(stderr, "zmt-sim: %s\n\n%s", qPrintable(message), qPrintable(parser.helpText()));
    std::exit(2);
}

// A number from 0 to 1. "nan" reads as a number that fails every comparison,
// so the range is checked as what a probability is, not as what it is not.
std::optional<double> probabilityOf(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value >= 0.0 && value <= 1.0))
        return std::nullopt;
    return value;
}

VirtualModuleConfig configFrom(const QCommandLineParser &parser, const QCommandLineOption &seed,
                               const QCommandLineOption &latency,
                               const QCommandLineOption &lineRate, const QCommandLineOption &loss)
{
    // An option that is not given leaves its field at the configuration's own default.
    VirtualModuleConfig config;
    bool ok = true;
    if (parser.isSet(seed)) {
        // Base 0 reads the number as C would: "10" is 10, "0x10" is 16 and "010" is 8.
        config.seed = parser.value(seed).toULongLong(&ok, 0);
        if (!ok)
            usageError(parser, QStringLiteral("--seed wants a whole number"));
    }
    if (parser.isSet(latency)) {
        config.answerLatencyMs = parser.value(latency).toInt(&ok);
        // toInt() reads "-5" without complaint, so the sign needs a check of its own.
        if (!ok || config.answerLatencyMs < 0)
            usageError(parser, QStringLiteral("--latency wants milliseconds, 0 or more"));
    }
    if (parser.isSet(loss)) {
        const std::optional<double> rate = probabilityOf(parser.value(loss));
        if (!rate)
            usageError(parser, QStringLiteral("--loss wants a probability from 0 to 1"));
        config.lossRate = *rate;
    }
    // This option takes no value; its presence is the setting.
    config.linePacing = parser.isSet(lineRate);
    return config;
}

// With --adapter-port, the LAN adapter's control port in front of the module;
// started before the pty, so a port in use leaves no link behind.
std::unique_ptr<VirtualLanAdapter> startAdapter(const QCommandLineParser &parser,
                                                const QCommandLineOption &adapterPort,
                                                VirtualModule &module)
{
    // Null stands for "not asked for"; main() tests for it before it reports on the adapter.
    if (!parser.isSet(adapterPort))
        return nullptr;
    bool ok = false;
    const uint port = parser.value(adapterPort).toUInt(&ok);
    // The range is checked before the narrowing to 16 bits. Otherwise 65536 would turn into 0,
    // which asks for a free port and not for a wrong one.
    if (!ok || port > 65535)
        usageError(parser, QStringLiteral("--adapter-port wants a port number, 0 to 65535"));
    auto adapter = std::make_unique<VirtualLanAdapter>(&module);
    if (!adapter->listen(quint16(port))) {
        std::fprintf(stderr, "zmt-sim: adapter port: %s\n", qPrintable(adapter->errorString()));
        std::exit(1);
    }
    return adapter;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zmt-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZMT_VERSION));

    QCommandLineParser parser;
    // The two limits are inserted from the servers' constants, so the help follows when they
    // change. Each arg() fills the lowest-numbered marker left: the first call replaces %1, the
    // second %2.
    parser.setApplicationDescription(
        QStringLiteral(
            "Virtual ZMT radio modem module served on a pseudo-terminal, for the terminal and any "
            "serial program (for example: picocom --echo PATH).\n"
            "The module answers its ASCII commands (\"@CH\" -> \"*CH=1B\"), measures a seeded, "
            "reproducible radio environment and echoes \"@DT\" data back from a simulated far "
            "station.\n"
            "A pty has no modem lines: DSR is not reported, and closing the device stands for "
            "releasing DTR, which takes the module out of a data mode.\n"
            "Output the client leaves unread beyond %1 KiB is dropped and the count told on "
            "standard error; so are the adapter's replies beyond %2 KiB a client leaves "
            "unread.\n"
            "Runs until SIGINT or SIGTERM, then removes PATH.")
            .arg(PtyServer::kMaxPendingOutput / 1024)
            .arg(VirtualLanAdapter::kMaxPendingReplies / 1024));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption pty(
        QStringLiteral("pty"),
        QStringLiteral("Create a symbolic link PATH to the pseudo-terminal's device. "
                       "PATH.lock marks it as served while zmt-sim runs: a PATH another "
                       "zmt-sim serves is refused, an old link is replaced, any other file "
                       "is left alone."),
        QStringLiteral("PATH"));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("Seed of the radio environment and the losses (default 1)."),
        QStringLiteral("N"));
    const QCommandLineOption latency(
        QStringLiteral("latency"),
        QStringLiteral("Delay of every answer, in milliseconds (default 0)."),
        QStringLiteral("MS"));
    const QCommandLineOption lineRate(QStringLiteral("line-rate"),
                                      QStringLiteral("Pace the output at the line's 19200 bit/s."));
    const QCommandLineOption loss(
        QStringLiteral("loss"),
        QStringLiteral("Probability 0..1 that a transmission gets no echo (default 0)."),
        QStringLiteral("P"));
    const QCommandLineOption adapterPort(
        QStringLiteral("adapter-port"),
        QStringLiteral("Also serve a LAN adapter's control port on 127.0.0.1:N (0 takes a free "
                       "port); bit 1 of its pin states drives the module's DTR."),
        QStringLiteral("N"));
    parser.addOptions({pty, seed, latency, lineRate, loss, adapterPort});
    // Ends the program by itself for --help, --version and an unknown option, so "--pty is
    // required" is not asked of someone who only wants the help.
    parser.process(app);

    if (!parser.isSet(pty))
        usageError(parser, QStringLiteral("--pty PATH is required"));
    if (!parser.positionalArguments().isEmpty())
        usageError(
            parser,
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));

    // Wrong values end the program here, before any signal handler, port or link has been set up.
    const VirtualModuleConfig config = configFrom(parser, seed, latency, lineRate, loss);
    // The link is removed by the normal shut-down path after the loop ends.
    const zmt::unixsignals::InterruptNotifier interrupt;
    // Without the handlers SIGINT or SIGTERM would kill the process on the spot, and
    // server.close() at the end would not be reached.
    if (!interrupt.isActive()) {
        std::perror("zmt-sim: cannot install signal handlers");
        return 1;
    }
    QObject::connect(&interrupt, &zmt::unixsignals::InterruptNotifier::interrupted, &app,
                     &QCoreApplication::quit);

    VirtualModule module(config);
    const std::unique_ptr<VirtualLanAdapter> adapter = startAdapter(parser, adapterPort, module);
    PtyServer server(&module);
    // Returning, unlike std::exit(), destroys the server, the adapter and the module in the normal
    // way.
    if (!server.listen(parser.value(pty))) {
        std::fprintf(stderr, "zmt-sim: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    // The application is the connection's context object, so the connection goes when it does.
    QObject::connect(&server, &PtyServer::outputDropped, &app, [](qint64 bytes) {
        std::fprintf(stderr, "zmt-sim: the client is not reading: %lld bytes dropped\n",
                     static_cast<long long>(bytes));
    });
    // The seed is printed from the configuration, so the run can be repeated with the same one
    // even when --seed was not given.
    std::printf("zmt-sim: virtual module listening on %s (%s), seed %llu\n",
                qPrintable(server.linkPath()), qPrintable(server.devicePath()),
                static_cast<unsigned long long>(config.seed));
    if (adapter) {
        QObject::connect(adapter.get(), &VirtualLanAdapter::repliesDropped, &app, [](qint64 bytes) {
            std::fprintf(stderr,
                         "zmt-sim: the adapter's client is not reading: %lld "
                         "bytes of replies dropped\n",
                         static_cast<long long>(bytes));
        });
        // The port is asked of the adapter and not taken from the option, as with "--adapter-port
        // 0" only the adapter knows which port it got.
        std::printf("zmt-sim: LAN adapter control port on 127.0.0.1:%u\n",
                    unsigned(adapter->port()));
    }
    // Standard output is fully buffered when it goes to a pipe or a file. A script waiting for the
    // path would see nothing while the event loop runs if this were left out.
    std::fflush(stdout);

    const int status = app.exec();
    // Reached once the interrupt has made the loop quit; this is the shut-down that the signal
    // handling above exists for.
    server.close();
    return status;
}
