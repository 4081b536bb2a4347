#pragma once

#include "DialogFakes.h"
#include "EngineFakes.h"
#include "PortOpening.h"
#include "core/Terminal.h"
#include "core/VirtualPortDevice.h"
#include "engine/ResponseCodes.h"
#include "sim/VirtualModule.h"
#include "tools/ToolsModel.h"
#include "tools/widgets/ToolsPanel.h"
#include "transport/SerialLink.h"
#include "ui/DisplayPacer.h"

#include <QMutex>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>

namespace zmt::testing {

// The lines that reached the module, each with the time of a manual clock
// at which it arrived. The port's thread writes, the test reads.
struct TimedWire
{
    struct Line
    {
        qint64 atMs;
        QByteArray text;
    };

    std::atomic<qint64> clockMs{0};

    void record(QByteArrayView bytes)
    {
        const QMutexLocker lock(&m_mutex);
        m_partial += bytes;
        for (qsizetype end = m_partial.indexOf('\n'); end >= 0; end = m_partial.indexOf('\n')) {
            m_lines.append({clockMs.load(), m_partial.first(end + 1)});
            m_partial.remove(0, end + 1);
        }
    }
    QList<Line> lines() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    // The texts of the lines from `from` on.
    QList<QByteArray> texts(qsizetype from = 0) const
    {
        QList<QByteArray> result;
        const QList<Line> all = lines();
        for (qsizetype i = from; i < all.size(); ++i)
            result.append(all.at(i).text);
        return result;
    }
    qsizetype size() const { return lines().size(); }

private:
    mutable QMutex m_mutex;
    QList<Line> m_lines;
    QByteArray m_partial;
};

// The virtual module behind a port device that times what it is sent.
class TimedVirtualDevice final : public transport::PortDevice
{
public:
    TimedVirtualDevice(const sim::VirtualModuleConfig &config, std::shared_ptr<TimedWire> wire)
        : m_device(new core::VirtualPortDevice(config, this)), m_wire(std::move(wire))
    {
        connect(m_device, &PortDevice::readyRead, this, &PortDevice::readyRead);
        connect(m_device, &PortDevice::bytesWritten, this, &PortDevice::bytesWritten);
        connect(m_device, &PortDevice::dsrChanged, this, &PortDevice::dsrChanged);
        connect(m_device, &PortDevice::ctsChanged, this, &PortDevice::ctsChanged);
        connect(m_device, &PortDevice::lineError, this, &PortDevice::lineError);
        connect(m_device, &PortDevice::gone, this, &PortDevice::gone);
    }

    transport::PortOpenResult open(const transport::PortParameters &parameters) override
    {
        return m_device->open(parameters);
    }
    void close() override { m_device->close(); }
    bool isOpen() const override { return m_device->isOpen(); }
    bool write(QByteArrayView bytes) override
    {
        m_wire->record(bytes);
        return m_device->write(bytes);
    }
    qint64 bytesToWrite() const override { return m_device->bytesToWrite(); }
    qint64 bytesAvailable() const override { return m_device->bytesAvailable(); }
    QByteArray read(qint64 maxSize) override { return m_device->read(maxSize); }
    void clear(transport::PortBuffers buffers) override { m_device->clear(buffers); }
    std::optional<bool> dsr() const override { return m_device->dsr(); }
    std::optional<bool> cts() const override { return m_device->cts(); }
    void setDtr(bool on) override { m_device->setDtr(on); }

    // The frames the module's far station sent back: its transmissions less
    // those it lost. Asked on the port's thread, where the module lives.
    qint64 framesSentBack()
    {
        qint64 frames = -1;
        QMetaObject::invokeMethod(
            this,
            [this, &frames] {
                frames = m_device->module().transmissionCount() - m_device->module().lostCount();
            },
            Qt::BlockingQueuedConnection);
        return frames;
    }
    qint64 transmissions()
    {
        qint64 count = -1;
        QMetaObject::invokeMethod(
            this, [this, &count] { count = m_device->module().transmissionCount(); },
            Qt::BlockingQueuedConnection);
        return count;
    }

private:
    core::VirtualPortDevice *m_device;
    std::shared_ptr<TimedWire> m_wire;
};

// The issue rate's timer on the wire's clock: each firing first lets one
// interval pass.
struct ClockedTicker final : engine::Ticker
{
    std::shared_ptr<TimedWire> wire;
    int intervalMs = 0;
    bool active = false;

    explicit ClockedTicker(std::shared_ptr<TimedWire> onWire) : wire(std::move(onWire)) {}
    void start(int ms) override
    {
        intervalMs = ms;
        active = true;
    }
    void setInterval(int ms) override { intervalMs = ms; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    int interval() const override { return intervalMs; }
    void fire()
    {
        if (!active)
            return;
        wire->clockMs += intervalMs;
        tick();
    }
};

// Runs the event loop until `done` holds, waking for each event rather than
// polling, so a long exchange with the module takes only as long as it
// takes. False when `timeoutMs` pass first.
template <typename Done> [[nodiscard]] bool waitUntil(Done done, int timeoutMs = 5000)
{
    QTimer expiry;
    expiry.setSingleShot(true);
    expiry.start(timeoutMs);
    while (!done()) {
        if (!expiry.isActive())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A module that answers at once, its far station's echoes included.
inline sim::VirtualModuleConfig immediateModule()
{
    sim::VirtualModuleConfig config;
    config.airTimeScale = 0.0;
    return config;
}

// A real terminal on the virtual module with the tools panel standing
// alone, as the console's "Tools" sub-tab will hold it. Line 1 is a text of
// the rig; the terminal's pauses take no time.
struct ToolsRig
{
    core::Terminal terminal;
    RecordingMonitor monitor;
    FakeClock clock{FakeClock::Mode::Immediate};
    ScriptedDialogs dialogs;
    ui::DisplayPacer pacer;
    std::shared_ptr<TimedWire> wire = std::make_shared<TimedWire>();
    TimedVirtualDevice *device = nullptr;
    ClockedTicker *ticker = nullptr;
    std::unique_ptr<tools::ToolsModel> model;
    std::unique_ptr<tools::ToolsPanel> panel;
    QByteArray line1 = "@DT05PPPPP";
    QList<engine::Response> responses;

    explicit ToolsRig(const sim::VirtualModuleConfig &config = immediateModule())
    {
        terminal.setClock(&clock);
        terminal.engine().setMonitor(&monitor);
        terminal.engine().dispatch().setTap(
            [this](const engine::Response &r) { responses.append(r); });
        terminal.link().catalog().registerPort(
            QStringLiteral("TIMED"), QStringLiteral("timed virtual module"), [this, config] {
                auto made = std::make_unique<TimedVirtualDevice>(config, wire);
                device = made.get();
                return made;
            });
        auto clocked = std::make_unique<ClockedTicker>(wire);
        ticker = clocked.get();
        model = std::make_unique<tools::ToolsModel>(terminal.features(), std::move(clocked));
        model->issueRate().setLineSource([this] { return line1; });
        panel =
            std::make_unique<tools::ToolsPanel>(*model, terminal.textEncoding(), dialogs, pacer);
        panel->show();
    }
    ~ToolsRig()
    {
        panel.reset();
        model.reset();
        terminal.closePort();
    }

    // Opens the port and waits for the start-up exchange ("@CH", "@MO") to
    // be answered.
    void open()
    {
        QCOMPARE(openPortAndWait(terminal, QStringLiteral("TIMED")),
                 core::Terminal::OpenResult::Opened);
        QVERIFY(waitForMessage(QStringLiteral(">LoRa command mode\r\n")));
        QCOMPARE(wire->size(), 2);
    }
    // Waits until `count` lines have reached the module.
    [[nodiscard]] bool waitForWire(qsizetype count)
    {
        return waitUntil([this, count] { return wire->size() >= count; }) && wire->size() == count;
    }
    // Waits until the module has sent `count` times `text`.
    [[nodiscard]] bool waitForReceived(const QByteArray &text, qsizetype count)
    {
        return waitUntil([this, &text, count] { return received().count(text) >= count; });
    }
    // Waits until the terminal has parsed `count` responses of `type`.
    [[nodiscard]] bool waitForResponses(int type, qsizetype count)
    {
        const auto parsed = [this, type] {
            return std::count_if(responses.cbegin(), responses.cend(),
                                 [type](const engine::Response &r) { return r.type == type; });
        };
        return waitUntil([&parsed, count] { return parsed() >= count; }) && parsed() == count;
    }
    // Waits until the terminal has written `text` to the console.
    [[nodiscard]] bool waitForMessage(const QString &text)
    {
        return waitUntil(
            [this, &text] { return monitor.log.contains(QStringLiteral("msg:") + text); });
    }
    // Everything the module sent, as the console's echo shows it.
    QByteArray received() const
    {
        QByteArray all;
        for (const QString &entry : monitor.log) {
            if (entry.startsWith(QLatin1String("rx:")))
                all += entry.mid(3).toLatin1();
        }
        return all;
    }
};

} // namespace zmt::testing
