/*
 * Runs the user interface's side of a serial port whose device works on another thread. Requests
 * are invoked on m_worker, blocking where an answer or a finished state is needed and queued for
 * writes and DTR, and run there in the order they were made. Events come back through the engine's
 * inbox as calls of the private PortEvents methods, which turn them into signals. m_session ties
 * DSR, CTS and gone events to the present opening.
 */
#include "transport/SerialLink.h"

#include "transport/LineErrors.h"
#include "transport/PortAccess.h"

#include <QPointer>

namespace zmt::transport {
namespace {

const QString kDsrLostText = QStringLiteral("DSR signal error. Check the signal line.\r\n");

} // namespace

SerialLink::SerialLink(engine::PortThread &engine, QObject *parent)
    : QObject(parent), m_engine(engine)
{
    const QPointer<SerialLink> self(this);
    m_worker = new PortWorker(engine, [&engine, self](PortWorker::Event event) {
        // Called on the port's thread, which only copies the QPointer. It is tested when the inbox
        // runs the event, so one that outlives the link is dropped.
        engine.postToUi([self, event = std::move(event)] {
            if (self)
                event(static_cast<PortEvents &>(*self));
        });
    });
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("serial port"));
    m_thread.start();
}

// Closes without telling anyone: whoever listened may be half destroyed.
SerialLink::~SerialLink()
{
    // Must come before quit(): the blocking call needs the thread's event loop still running, or
    // it would wait for ever.
    closeDevice();
    m_thread.quit();
    m_thread.wait();
}

PortOpenResult SerialLink::open(const PortParameters &parameters)
{
    close();
    std::unique_ptr<PortDevice> device = m_catalog.create(parameters.portName);
    if (!device) {
        const PortOpenResult result{OpenFailure::NotFound, QStringLiteral("No such port")};
        postMessage(openFailureText(parameters.portName, result));
        return result;
    }
    // A QObject can be moved only from the thread it lives on, so this happens here, before the
    // worker touches the device.
    device->moveToThread(&m_thread);
    const quint64 session = ++m_lastSession;
    PortOpenResult result;
    // The lambda borrows these locals by reference, which holds only because the call blocks until
    // it has run.
    QMetaObject::invokeMethod(
        m_worker, [&] { result = m_worker->open(std::move(device), parameters, session); },
        Qt::BlockingQueuedConnection);
    if (!result.ok()) {
        postMessage(openFailureText(parameters.portName, result));
        return result;
    }
    m_open = true;
    m_session = session;
    m_portName = parameters.portName;
    emit openChanged(true);
    return result;
}

void SerialLink::close()
{
    closeDevice();
    setClosed();
}

void SerialLink::closeDevice()
{
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->close(); }, Qt::BlockingQueuedConnection);
}

std::optional<bool> SerialLink::dsr() const
{
    std::optional<bool> on;
    if (m_open) {
        QMetaObject::invokeMethod(
            m_worker, [&] { on = m_worker->dsr(); }, Qt::BlockingQueuedConnection);
    }
    return on;
}

std::optional<bool> SerialLink::cts() const
{
    std::optional<bool> on;
    if (m_open) {
        QMetaObject::invokeMethod(
            m_worker, [&] { on = m_worker->cts(); }, Qt::BlockingQueuedConnection);
    }
    return on;
}

bool SerialLink::writeLine(QByteArrayView line)
{
    if (!m_open)
        return false;
    // The bytes are copied because the view may end before the queued call runs; true means handed
    // over, not sent.
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, bytes = line.toByteArray()] { worker->write(bytes); },
        Qt::QueuedConnection);
    return true;
}

// Waits for the port's thread, so that nothing received before the call
// reaches the ring after it.
void SerialLink::clearBuffers()
{
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->clearBuffers(); }, Qt::BlockingQueuedConnection);
}

void SerialLink::setDtr(bool on)
{
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, on] { worker->setDtr(on); }, Qt::QueuedConnection);
}

void SerialLink::lineErrorEvent(int flags)
{
    const QStringList texts = lineErrorTexts(flags);
    if (texts.isEmpty())
        return;
    emit beep();
    for (const QString &text : texts)
        emit message(text);
}

void SerialLink::dsrEvent(quint64 session, bool on)
{
    // News of an earlier opening may still be in the inbox: once session 3 is closed and session 4
    // is open, a DSR event of 3 is dropped.
    if (session != m_session)
        return;
    emit dsrChanged(on);
    if (!on && m_reportDsrLoss) {
        emit beep();
        emit message(kDsrLostText);
    }
}

void SerialLink::ctsEvent(quint64 session, bool on)
{
    if (session == m_session)
        emit ctsChanged(on);
}

void SerialLink::goneEvent(quint64 session, const QString &reason)
{
    if (session != m_session)
        return;
    emit message(portGoneText(m_portName, reason));
    // The worker has already dropped the device by itself, so only this side's state is left to
    // reset.
    setClosed();
    emit lost(portGoneReport(m_portName, reason));
}

void SerialLink::writeTimeoutEvent(int milliseconds)
{
    emit message(writeTimeoutText(milliseconds));
}

void SerialLink::postMessage(const QString &text)
{
    m_engine.postToUi([self = QPointer<SerialLink>(this), text] {
        if (self)
            emit self->message(text);
    });
}

void SerialLink::setClosed()
{
    // Openings are numbered from 1, so 0 matches no event, and whatever the old opening still
    // reports about its lines is ignored.
    m_session = 0;
    m_reportDsrLoss = false;
    if (!m_open)
        return;
    m_open = false;
    emit openChanged(false);
}

} // namespace zmt::transport
