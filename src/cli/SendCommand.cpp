#include "cli/SendCommand.h"

#include "cli/ToolSession.h"
#include "core/Terminal.h"
#include "core/TextEncoding.h"

namespace zmt::cli {
namespace {

// How long the line end behind the last answer may take.
constexpr int kLineEndWaitMs = 50;

// Prints the module's traffic a line at a time; the terminal's own messages
// and warnings go to the error stream.
class LinePrinter final : public engine::MonitorSink, public engine::AlertSink
{
public:
    LinePrinter(QTextStream &out, QTextStream &err, core::TextEncoding encoding)
        : m_out(out), m_err(err), m_encoding(encoding)
    {}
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

int sendCommands(const SendOptions &options, QTextStream &out, QTextStream &err)
{
    core::Terminal terminal;
    const core::TextEncoding encoding = terminal.textEncoding().encoding();
    QByteArrayList lines;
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

    const auto noAnswer = [&](const QString &command) {
        printer.flush();
        err << "zmt-cli: no answer to " << command << " within " << options.timeoutMs << " ms"
            << Qt::endl;
        return kNoAnswer;
    };
    if (!waitUntilSettled(terminal, options.timeoutMs))
        return noAnswer(QStringLiteral("the start-up exchange"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        terminal.features().sendConsoleCommand(lines.at(i));
        if (!waitUntilSettled(terminal, options.timeoutMs))
            return noAnswer(options.commands.at(i));
    }
    // The line end behind the last answer may still be on its way.
    waitFor([&printer] { return !printer.hasPartialLine(); }, kLineEndWaitMs);
    terminal.closePort();
    return kSent;
}

} // namespace zmt::cli
