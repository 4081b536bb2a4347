#include "cli/SendCommand.h"

#include "shell/Terminal.h"
#include "shell/VirtualPortDevice.h"
#include "transport/SerialLink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace zmt::cli {
namespace {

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

// The last command has been answered and nothing waits to be sent.
bool settled(shell::Terminal &terminal)
{
    const engine::EngineState &state = terminal.state();
    return terminal.engine().queue().count() == 0 && state.ReadyToSend && !state.AwaitingResponse;
}

bool waitUntilSettled(shell::Terminal &terminal, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!settled(terminal)) {
        if (deadline.hasExpired() || !terminal.isPortOpen())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

} // namespace

int sendCommands(const SendOptions &options, QTextStream &out, QTextStream &err)
{
    shell::Terminal terminal;
    LinePrinter printer(out, err);
    terminal.engine().setMonitor(&printer);
    terminal.engine().setAlerts(&printer);

    transport::PortParameters parameters;
    parameters.portName = options.port;
    if (options.port.isEmpty()) {
        // Answers at once: nothing here is worth waiting for.
        shell::VirtualModuleSettings immediate;
        immediate.latencyMs = 0;
        immediate.linePacing = false;
        shell::registerVirtualModule(terminal.link().catalog(), immediate);
        parameters.portName = QString::fromLatin1(shell::VirtualPortDevice::kPortName);
    }
    if (terminal.openPort(parameters) != shell::Terminal::OpenResult::Opened)
        return kPortFailed;

    const auto noAnswer = [&](const QString &command) {
        printer.flush();
        err << "zmt-cli: no answer to " << command << " within " << options.timeoutMs << " ms"
            << Qt::endl;
        return kNoAnswer;
    };
    if (!waitUntilSettled(terminal, options.timeoutMs))
        return noAnswer(QStringLiteral("the start-up exchange"));
    for (const QString &command : options.commands) {
        terminal.sendAsConsoleCommand(command.toLatin1());
        if (!waitUntilSettled(terminal, options.timeoutMs))
            return noAnswer(command);
    }
    // The line end behind the last answer may still be on its way.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    terminal.closePort();
    return kSent;
}

} // namespace zmt::cli
