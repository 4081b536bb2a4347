/*
 * Drives a real port through QSerialPort and adds the changes of DSR and CTS, line errors from the
 * driver's counters, and the loss of the device. open() records the starting state in
 * watchLines(); later readings are compared with it, and differences become signals. On Linux a
 * ModemLineWaiter prompts the readings of the lines, and the timer m_linePoll takes over when the
 * wait fails; elsewhere the timer works alone. A lost device ends in vanish(), which sets m_gone
 * and so silences polls and errors until the next open().
 */
#include "transport/SerialPortDevice.h"

#include "transport/ModemLineWaiter.h"
#include "transport/PortAccess.h"

#ifdef Q_OS_LINUX
#include <cerrno>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <termios.h>
#endif

namespace zmt::transport {
namespace {

#ifdef Q_OS_LINUX
// A hung-up terminal (an adapter unplugged, the far end of a pseudo-terminal
// closed) fails every request with one of these.
bool isHangUp(int code)
{
    return code == EIO || code == ENXIO || code == ENODEV;
}

// No value means that the request failed; watchLines() takes that as a port without modem lines.
std::optional<int> modemBits(int descriptor)
{
    int bits = 0;
    if (::ioctl(descriptor, TIOCMGET, &bits) != 0)
        return std::nullopt;
    return bits;
}

// Ports without the counters (a pseudo-terminal, some adapters) report no
// framing, parity, overrun or break errors.
std::optional<InterruptCounts> interruptCounts(int descriptor)
{
    serial_icounter_struct counts{};
    if (::ioctl(descriptor, TIOCGICOUNT, &counts) != 0)
        return std::nullopt;
    return InterruptCounts{counts.frame, counts.parity, counts.overrun, counts.brk,
                           counts.buf_overrun};
}

// 0 while the terminal answers; otherwise the error of the request. A port
// without modem lines still answers for its settings.
int probe(int descriptor, bool modemLines, int *bits)
{
    // Without modem lines *bits is left as it was, so callers start it at 0.
    termios settings{};
    const bool failed = modemLines ? ::ioctl(descriptor, TIOCMGET, bits) != 0
                                   : ::tcgetattr(descriptor, &settings) != 0;
    return failed ? errno : 0;
}
#endif

} // namespace

SerialPortDevice::SerialPortDevice(QObject *parent) : PortDevice(parent)
{
    m_linePoll.setInterval(kSlowLinePollMs);
    connect(&m_linePoll, &QTimer::timeout, this, &SerialPortDevice::pollLines);
    connect(&m_port, &QSerialPort::readyRead, this, &SerialPortDevice::onReadyRead);
    connect(&m_port, &QSerialPort::bytesWritten, this, &PortDevice::bytesWritten);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialPortDevice::onError);
}

PortOpenResult SerialPortDevice::open(const PortParameters &parameters)
{
    m_gone = false;
    m_port.setPortName(parameters.portName);
    m_port.setBaudRate(parameters.bitRate);
    m_port.setDataBits(kDataBits);
    m_port.setParity(kParity);
    m_port.setStopBits(kStopBits);
    m_port.setFlowControl(kFlowControl);
    m_port.setReadBufferSize(kBufferBytes);

    // Errors while opening are the caller's answer, not line errors.
    m_opening = true;
    PortOpenResult result;
    if (m_port.open(QIODevice::ReadWrite)) {
        // Goes first: it sets m_modemLines, which decides whether DTR is set at all.
        watchLines();
        if (m_modemLines)
            m_port.setDataTerminalReady(kDtrOnOpen);
    } else {
        result = classifyOpenFailure(systemLocation(parameters.portName), m_port.error(),
                                     m_port.errorString());
    }
    // Cleared only now, after the failure branch has read error() and errorString(), and while
    // m_opening still mutes onError().
    m_port.clearError();
    m_opening = false;
    return result;
}

SerialPortDevice::~SerialPortDevice() = default;

void SerialPortDevice::close()
{
    // Ends the waiting thread before the port closes, so that its ioctl never runs on a closed
    // descriptor, or on a number the system has since given to another file.
    m_waiter.reset();
    m_linePoll.stop();
    m_port.close();
    m_port.clearError();
}

bool SerialPortDevice::write(QByteArrayView bytes)
{
    return m_port.write(bytes.data(), bytes.size()) == bytes.size();
}

QByteArray SerialPortDevice::read(qint64 maxSize)
{
    return m_port.read(maxSize);
}

void SerialPortDevice::clear(PortBuffers buffers)
{
    switch (buffers) {
    case PortBuffers::Input:
        m_port.clear(QSerialPort::Input);
        break;
    case PortBuffers::Output:
        m_port.clear(QSerialPort::Output);
        break;
    case PortBuffers::Both:
        m_port.clear(QSerialPort::AllDirections);
        break;
    }
}

std::optional<bool> SerialPortDevice::dsr() const
{
    if (!m_modemLines || !m_port.isOpen())
        return std::nullopt;
#ifdef Q_OS_LINUX
    // Asks the driver afresh and leaves m_dsr alone, because pollLines() must still find the
    // difference to raise dsrChanged().
    if (const auto bits = modemBits(m_port.handle()))
        return (*bits & TIOCM_DSR) != 0;
    return std::nullopt;
#else
    return m_dsr;
#endif
}

std::optional<bool> SerialPortDevice::cts() const
{
    if (!m_modemLines || !m_port.isOpen())
        return std::nullopt;
#ifdef Q_OS_LINUX
    if (const auto bits = modemBits(m_port.handle()))
        return (*bits & TIOCM_CTS) != 0;
    return std::nullopt;
#else
    return m_cts;
#endif
}

void SerialPortDevice::setDtr(bool on)
{
    if (m_modemLines && m_port.isOpen())
        m_port.setDataTerminalReady(on);
}

void SerialPortDevice::watchLines()
{
#ifdef Q_OS_LINUX
    const int descriptor = m_port.handle();
    const auto bits = modemBits(descriptor);
    m_modemLines = bits.has_value();
    m_dsr = m_modemLines && (*bits & TIOCM_DSR) != 0;
    m_cts = m_modemLines && (*bits & TIOCM_CTS) != 0;
    // The counters may have run since before this opening, so the first reading is the base: with
    // 7 framing errors already counted, the next reading is compared with 7, not with 0.
    const std::optional<InterruptCounts> counts = interruptCounts(descriptor);
    m_hasCounters = counts.has_value();
    m_counts = counts.value_or(InterruptCounts{});
    if (m_modemLines)
        startWaiting();
#else
    const QSerialPort::PinoutSignals lines = m_port.pinoutSignals();
    // Has to follow pinoutSignals(), which leaves an error behind when the lines cannot be read.
    m_modemLines = m_port.error() == QSerialPort::NoError;
    m_dsr = lines.testFlag(QSerialPort::DataSetReadySignal);
    m_cts = lines.testFlag(QSerialPort::ClearToSendSignal);
    m_hasCounters = false;
    if (m_modemLines)
        m_linePoll.start();
#endif
}

// The waiter tells from its own thread; the lines are read on this one. If
// the wait fails, the slow poll takes over; it also tells a device that has
// hung up.
void SerialPortDevice::startWaiting()
{
    m_waiter = std::make_unique<ModemLineWaiter>(
        ModemLineWaiter::waitForLineChange(m_port.handle()),
        [this](ModemLineWaiter::Outcome outcome) {
            // Queued onto this object's thread, where the port is used. Besides, pollLines() may
            // end in vanish(), which waits for the waiter's thread to end and would never return
            // if it ran on that thread.
            QMetaObject::invokeMethod(
                this,
                [this, outcome] {
                    // The notice may arrive after close() or vanish(); the timer must then stay
                    // off.
                    if (outcome == ModemLineWaiter::Outcome::Ended && m_port.isOpen() && !m_gone)
                        m_linePoll.start();
                    // Runs for both outcomes: the wait may have failed because of a hang-up, which
                    // is then found at once instead of at the timer's next tick.
                    pollLines();
                },
                Qt::QueuedConnection);
        });
}

void SerialPortDevice::onReadyRead()
{
    // The waiter wakes for DSR and CTS only, so the counters are read as characters come in, and
    // lineError() goes out before the readyRead() that announces them.
    if (m_hasCounters)
        pollCounters();
    emit readyRead();
}

void SerialPortDevice::pollLines()
{
    if (!m_port.isOpen() || m_gone)
        return;
#ifdef Q_OS_LINUX
    int bits = 0;
    if (const int code = probe(m_port.handle(), m_modemLines, &bits); code != 0) {
        if (isHangUp(code))
            vanish(qt_error_string(code));
        return;
    }
    const bool dsrOn = (bits & TIOCM_DSR) != 0;
    const bool ctsOn = (bits & TIOCM_CTS) != 0;
#else
    if (!m_modemLines)
        return;
    const QSerialPort::PinoutSignals lines = m_port.pinoutSignals();
    const bool dsrOn = lines.testFlag(QSerialPort::DataSetReadySignal);
    const bool ctsOn = lines.testFlag(QSerialPort::ClearToSendSignal);
#endif
    if (m_modemLines) {
        // With m_dsr true and dsrOn false, dsrChanged(false) goes out once; a pulse that is over
        // before the reading leaves no trace.
        updateLine(m_dsr, dsrOn, &PortDevice::dsrChanged);
        updateLine(m_cts, ctsOn, &PortDevice::ctsChanged);
    }
    if (m_hasCounters)
        pollCounters();
}

void SerialPortDevice::pollCounters()
{
#ifdef Q_OS_LINUX
    const std::optional<InterruptCounts> counts = interruptCounts(m_port.handle());
    if (!counts)
        return;
    const int flags = lineErrorsBetween(m_counts, *counts);
    // The new reading becomes the base, so an increase is compared once: 2 with 5, then 5 with 5.
    m_counts = *counts;
    if (flags != 0)
        emit lineError(flags);
#endif
}

void SerialPortDevice::updateLine(bool &line, bool on, void (PortDevice::*changed)(bool))
{
    if (line == on)
        return;
    // Stored before the signal, so a handler that leads back here finds no second change.
    line = on;
    emit(this->*changed)(on);
}

void SerialPortDevice::onError(QSerialPort::SerialPortError error)
{
    // open() returns its own error, and after vanish() further errors would only repeat the news.
    if (m_opening || m_gone)
        return;
    QString reason;
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
        return;
    case QSerialPort::ResourceError:
        vanish(m_port.errorString());
        return;
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        // A read of a hung-up terminal fails without saying why.
        if (hasHungUp(&reason)) {
            vanish(reason);
            return;
        }
        emit lineError(IoError);
        break;
    case QSerialPort::UnsupportedOperationError:
        emit lineError(UnsupportedMode);
        break;
    default:
        emit lineError(IoError);
        break;
    }
}

bool SerialPortDevice::hasHungUp(QString *reason) const
{
#ifdef Q_OS_LINUX
    int bits = 0;
    // A closed port gives 0, which is no hang-up; *reason is written only when the result is true.
    const int code = m_port.isOpen() ? probe(m_port.handle(), m_modemLines, &bits) : 0;
    if (isHangUp(code)) {
        *reason = qt_error_string(code);
        return true;
    }
#else
    Q_UNUSED(reason);
#endif
    return false;
}

// The port is still inside its own notification here; closing it now would
// pull its buffer away beneath it, so the news leaves from the event loop.
void SerialPortDevice::vanish(const QString &reason)
{
    // Stays set until the next open(), so one opening raises gone() at most once. The port itself
    // is left open for the receiver: PortWorker::onGone() reads what it still holds and then
    // closes it.
    m_gone = true;
    m_linePoll.stop();
    m_waiter.reset();
    QMetaObject::invokeMethod(
        this, [this, reason] { emit gone(reason); }, Qt::QueuedConnection);
}

} // namespace zmt::transport
