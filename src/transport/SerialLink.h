#pragma once

#include "engine/PortSide.h"
#include "transport/PortCatalog.h"
#include "transport/PortWorker.h"

#include <QObject>
#include <QThread>
#include <optional>

namespace zmt::transport {

// The serial link as the user-interface thread sees it. The port itself
// lives on a thread of its own, so characters keep arriving while the user
// interface is busy; everything the port reports reaches this thread through
// the engine's inbox, in order with the echoes. Every call here must come
// from the thread that created the link. What the user must hear of (line
// errors, a lost DSR, a vanished port) comes out of message() and beep().
class SerialLink : public QObject,
                   public engine::PortWriter,
                   public engine::LineControl,
                   private PortEvents
{
    Q_OBJECT
public:
    explicit SerialLink(engine::PortThread &engine, QObject *parent = nullptr);
    ~SerialLink() override;

    PortCatalog &catalog() { return m_catalog; }

    // Waits until the port's thread has opened the port. A failure is also
    // written to the monitor, with what the user can do about it.
    PortOpenResult open(const PortParameters &parameters);
    // Discards what is not yet sent or delivered and closes the port.
    void close();
    bool isOpen() const { return m_open; }
    QString portName() const { return m_open ? m_portName : QString(); }

    // The current modem lines; nullopt while closed or when the device cannot
    // report them.
    std::optional<bool> dsr() const;
    std::optional<bool> cts() const;

    // Set once the opening's DSR check has passed: from then on a falling
    // DSR is reported. Cleared by every opening and closing.
    void setReportDsrLoss(bool on) { m_reportDsrLoss = on; }

    bool writeLine(QByteArrayView line) override;
    void clearBuffers() override;
    void setDtr(bool on) override;

signals:
    void openChanged(bool open);
    void dsrChanged(bool on);
    void ctsChanged(bool on);
    // The port vanished while open; the link has closed it. `report` tells
    // the user which port went and why, as the monitor does.
    void lost(const QString &report);
    // A line for the monitor, CR LF included, and the warning beep.
    void message(const QString &text);
    void beep();

private:
    void lineErrorEvent(int flags) override;
    void dsrEvent(quint64 session, bool on) override;
    void ctsEvent(quint64 session, bool on) override;
    void goneEvent(quint64 session, const QString &reason) override;
    void writeTimeoutEvent(int milliseconds) override;

    void closeDevice();
    void postMessage(const QString &text);
    void setClosed();

    engine::PortThread &m_engine;
    PortCatalog m_catalog;
    QThread m_thread;
    // Lives on m_thread and is deleted when it finishes.
    PortWorker *m_worker;
    bool m_open = false;
    bool m_reportDsrLoss = false;
    QString m_portName;
    quint64 m_session = 0;
    quint64 m_lastSession = 0;
};

} // namespace zmt::transport
