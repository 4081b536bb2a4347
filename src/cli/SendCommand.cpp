#include "cli/SendCommand.h"

#include "cli/ToolSession.h"
#include "core/Terminal.h"
#include "engine/ResponseCodes.h"

namespace zmt::cli {
namespace {

// How long the line end behind the last answer may take.
constexpr int kLineEndWaitMs = 50;

// Prints the module's traffic a line at a time; the terminal's own messages
// and warnings go to the error stream.
class LinePrinter final : public engine::MonitorSink, public engine::AlertSink
{
public:
    LinePrinter(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}
    ~LinePrinter() override { flush(); }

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
        if (m_line.isEmpty())
            return;
        m_out << QString::fromLatin1(m_line) << Qt::endl;
        m_line.clear();
    }

private:
    QTextStream &m_out;
    QTextStream &m_err;
    QByteArray m_line;
};

} // namespace

int sendCommands(const SendOptions &options, QTextStream &out, QTextStream &err)
{
    core::Terminal terminal;
    LinePrinter printer(out, err);
    terminal.engine().setMonitor(&printer);
    terminal.engine().setAlerts(&printer);

    if (!openToolPort(terminal, options.port))
        return kPortFailed;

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
    const engine::Subscription errors = terminal.features().observe(
        engine::lookupResponseType('E', 'R'), [&sending, &refused](const engine::Response &answer) {
            refused.append(sending + QStringLiteral(" (*ER=") + QString::fromLatin1(answer.text) +
                           u')');
        });
    for (const QString &command : options.commands) {
        sending = command;
        terminal.features().sendConsoleCommand(command.toLatin1());
        if (!waitUntilSettled(terminal, options.timeoutMs))
            return noAnswer(command);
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
