/*
 * Runs the send command: the arguments become SendOptions, each command is encoded, the port is
 * opened, and the commands go out one at a time, each waiting for the engine to settle before the
 * next. A LinePrinter is attached as the engine's monitor and alert sink before the port opens, so
 * it also prints the traffic of the start-up exchange. Refusals are gathered by a subscription
 * while the commands run and decide the exit status at the end.
 */
#include "cli/SendCommand.h"

#include "cli/PortOptions.h"
#include "cli/ToolSession.h"
#include "core/Terminal.h"
#include "core/TextEncoding.h"
#include "engine/ResponseCodes.h"

namespace zmt::cli {
namespace {

// How long the line end behind the last answer may take.
constexpr int kLineEndWaitMs = 50;

constexpr OptionSyntax kSendOptions[] = {kPortOption, kSimOption, kTimeoutOption};

// Prints the module's traffic a line at a time; the terminal's own messages
// and warnings go to the error stream.
class LinePrinter final : public engine::MonitorSink, public engine::AlertSink
{
public:
    LinePrinter(QTextStream &out, QTextStream &err, core::TextEncoding encoding)
        : m_out(out), m_err(err), m_encoding(encoding)
    {}
    // Prints a last line that never got its line end, whichever way sendCommands() returns.
    ~LinePrinter() override { flush(); }

    // Bytes may arrive in pieces, so they are gathered until the line feed: "*CH=" followed by
    // "1B\r\n" prints the one line "*CH=1B". Decoding waits for the whole line, which keeps a
    // two-byte character split between two calls intact.
    void echoReceived(QByteArrayView chars, bool) override
    {
        for (char c : chars) {
            if (c == '\n') {
                flush();
            } else if (c != '\r') {
                m_line += c;
            }
        }
    }
    void echoSent(QByteArrayView) override {}
    void write(const QString &text) override { m_err << text.trimmed() << Qt::endl; }
    void beep() override {}
    void warn(const QString &message) override { m_err << message << Qt::endl; }

    bool hasPartialLine() const { return !m_line.isEmpty(); }

    void flush()
    {
        // Empty lines are dropped here, so a bare CR LF from the module prints nothing.
        if (m_line.isEmpty())
            return;
        m_out << core::showUndecodable(core::decodeText(m_encoding, m_line)) << Qt::endl;
        m_line.clear();
    }

private:
    QTextStream &m_out;
    QTextStream &m_err;
    const core::TextEncoding m_encoding;
    QByteArray m_line;
};

} // namespace

const CommandSyntax kSendCommand{
    "send",
    "(--port DEVICE | --sim) [--timeout MS] CMD...",
    "Open the port as the terminal's \"COM Port\" button does, run the start-up exchange (@CH, "
    "then @MO), send each command and print every line received.\n\nExit status 1: no port "
    "given, the port cannot be opened or DSR is absent; 2: no answer in time; 3: the module "
    "answered a command with an error (*ER=...): the commands after it are still sent, and the "
    "refused ones are named on standard error; 4: a command holds a character Shift_JIS (the "
    "terminal's default text encoding, in which commands go out and answers are printed) cannot "
    "hold, and nothing was sent.",
    kSendOptions,
    -1,
};

int send(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CommandLine parser(kSendCommand);
    if (const std::optional<int> done = parser.parse(args, out, err))
        return *done;
    SendOptions options;
    QString error;
    options.port = portOf(parser, error);
    // The timeout is read only when the port was accepted; otherwise its message could replace the
    // port's.
    if (error.isEmpty())
        options.timeoutMs = timeoutOf(parser, error);
    if (!error.isEmpty())
        return parser.fail(err, error);
    options.commands = parser.arguments();
    return sendCommands(options, out, err);
}

int sendCommands(const SendOptions &options, QTextStream &out, QTextStream &err)
{
    core::Terminal terminal;
    const core::TextEncoding encoding = terminal.textEncoding().encoding();
    QByteArrayList lines;
    // Every command is encoded before the port is opened, so one that cannot be encoded stops the
    // run with nothing sent, even when it is the last.
    for (const QString &command : options.commands) {
        QString refused;
        const std::optional<QByteArray> bytes = core::encodeText(encoding, command, &refused);
        if (!bytes) {
            err << "zmt-cli send: " << command << ": " << refused << " cannot be sent in "
                << core::textEncodingName(encoding) << "; nothing was sent" << Qt::endl;
            return kUnsendable;
        }
        lines.append(*bytes);
    }
    LinePrinter printer(out, err, encoding);
    terminal.engine().setMonitor(&printer);
    terminal.engine().setAlerts(&printer);

    if (!openToolPort(terminal, options.port))
        return kPortFailed;

    // Flushing first puts out whatever part of an answer did arrive before the failure is
    // reported.
    const auto noAnswer = [&](const QString &command) {
        printer.flush();
        err << "zmt-cli: no answer to " << command << " within " << options.timeoutMs << " ms"
            << Qt::endl;
        return kNoAnswer;
    };
    if (!waitUntilSettled(terminal, options.timeoutMs))
        return noAnswer(QStringLiteral("the start-up exchange"));
    // Only the answers to the user's commands: the start-up exchange is done.
    QString sending;
    QStringList refused;
    // The handler holds references to `sending` and `refused`, so both must be declared before the
    // subscription and outlive it. `sending` is what ties an error answer to its command.
    const engine::Subscription errors = terminal.features().observe(
        engine::lookupResponseType('E', 'R'), [&sending, &refused](const engine::Response &answer) {
            refused.append(sending + QStringLiteral(" (*ER=") + QString::fromLatin1(answer.text) +
                           u')');
        });
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Set before the command goes out, because the answer is handled inside the wait below.
        sending = options.commands.at(i);
        terminal.features().sendConsoleCommand(lines.at(i));
        // The time limit applies to each command afresh: three commands at 3000 ms may wait up to
        // 9 seconds in all, besides the start-up exchange.
        if (!waitUntilSettled(terminal, options.timeoutMs))
            return noAnswer(options.commands.at(i));
    }
    // The line end behind the last answer may still be on its way.
    waitFor([&printer] { return !printer.hasPartialLine(); }, kLineEndWaitMs);
    terminal.closePort();
    if (refused.isEmpty())
        return kSent;
    printer.flush();
    err << "zmt-cli send: the module refused " << refused.join(QStringLiteral(", ")) << Qt::endl;
    return kModuleError;
}

} // namespace zmt::cli
