#include "cli/SendCommand.h"

#include "core/Terminal.h"
#include "core/VirtualPortDevice.h"
#include "transport/SerialLink.h"

#include <QCoreApplication>
#include <QTimer>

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

// The last command has been answered and nothing waits to be sent.
bool settled(core::Terminal &terminal)
{
    const engine::EngineState &state = terminal.state();
    return terminal.engine().queue().count() == 0 && state.ReadyToSend && !state.AwaitingResponse;
}

// Sleeps in the event loop until done() holds or the time is up; only the
// events that may change done() (the port's, the pump's, the timer's) wake
// it, so a module that keeps quiet costs no processor time.
template <typename Done> bool waitFor(Done done, int timeoutMs)
{
    bool expired = false;
    QTimer expiry;
    expiry.setTimerType(Qt::PreciseTimer);
    expiry.setSingleShot(true);
    QObject::connect(&expiry, &QTimer::timeout, [&expired] { expired = true; });
    expiry.start(timeoutMs);
    while (!done()) {
        if (expired)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool waitUntilSettled(core::Terminal &terminal, int timeoutMs)
{
    return waitFor([&terminal] { return settled(terminal) || !terminal.isPortOpen(); },
                   timeoutMs) &&
           settled(terminal);
}

} // namespace

int sendCommands(const SendOptions &options, QTextStream &out, QTextStream &err)
{
    core::Terminal terminal;
    LinePrinter printer(out, err);
    terminal.engine().setMonitor(&printer);
    terminal.engine().setAlerts(&printer);

    transport::PortParameters parameters;
    parameters.portName = options.port;
    if (options.port == QLatin1String(core::VirtualPortDevice::kPortName)) {
        // Answers at once: nothing here is worth waiting for.
        core::VirtualModuleSettings immediate;
        immediate.latencyMs = 0;
        immediate.linePacing = false;
        core::registerVirtualModule(terminal.link().catalog(), immediate);
    }
    if (terminal.openPort(parameters) != core::Terminal::OpenResult::Opened)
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
        terminal.features().sendConsoleCommand(command.toLatin1());
        if (!waitUntilSettled(terminal, options.timeoutMs))
            return noAnswer(command);
    }
    // The line end behind the last answer may still be on its way.
    waitFor([&printer] { return !printer.hasPartialLine(); }, kLineEndWaitMs);
    terminal.closePort();
    return kSent;
}

} // namespace zmt::cli
