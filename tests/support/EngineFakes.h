#pragma once

#include "FakeClock.h"
#include "engine/Engine.h"
#include "engine/Ticker.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

// Recording stand-ins for the engine's seams, shared by the tests.
namespace zmt::testing {

struct FakePort final : engine::PortWriter, engine::LineControl
{
    QList<QByteArray> lines;
    int clears = 0;
    QList<bool> dtr;
    bool failWrites = false;

    bool writeLine(QByteArrayView line) override
    {
        if (failWrites)
            return false;
        lines.append(line.toByteArray());
        return true;
    }
    void clearBuffers() override { ++clears; }
    void setDtr(bool on) override { dtr.append(on); }
};

struct RecordingMonitor final : engine::MonitorSink
{
    // Everything in the order it reached the console: "rx:", "rxdata:", "tx:"
    // and "msg:" entries.
    QStringList log;

    void echoReceived(QByteArrayView chars, bool dataMode) override
    {
        log.append(QString::fromLatin1(dataMode ? "rxdata:" : "rx:") +
                   QString::fromLatin1(chars.toByteArray()));
    }
    void echoSent(QByteArrayView line) override
    {
        log.append(QStringLiteral("tx:") + QString::fromLatin1(line.toByteArray()));
    }
    void write(const QString &text) override { log.append(QStringLiteral("msg:") + text); }
};

struct RecordingStatus final : engine::StatusSink
{
    std::map<int, QString> panels;
    void setPanel(int panel, const QString &text) override { panels[panel] = text; }
};

struct RecordingAlerts final : engine::AlertSink
{
    int beeps = 0;
    QStringList warnings;
    void beep() override { ++beeps; }
    void warn(const QString &message) override
    {
        ++beeps;
        warnings.append(message);
    }
};

struct RecordingTopBar final : engine::TopBarSink
{
    QList<int> channels;
    QList<int> modemModes;
    QList<int> commModes;
    void showChannel(int channel) override { channels.append(channel); }
    void showModemMode(int mode) override { modemModes.append(mode); }
    void commModeChanged(int mode) override { commModes.append(mode); }
};

// A feature's timer that ticks only when the test says so.
struct ManualTicker final : engine::Ticker
{
    int intervalMs = 0;
    bool active = false;

    void start(int ms) override
    {
        intervalMs = ms;
        active = true;
    }
    void setInterval(int ms) override { intervalMs = ms; }
    void stop() override { active = false; }
    bool isActive() const override { return active; }
    int interval() const override { return intervalMs; }
    // One period has passed.
    void fire()
    {
        if (active)
            tick();
    }
};

// An engine with every seam replaced by a recorder, on a manual clock that
// the rig's passes let run out: waits are recorded and take no time.
struct EngineRig
{
    engine::Engine engine;
    FakePort port;
    RecordingMonitor monitor;
    RecordingStatus status;
    RecordingAlerts alerts;
    RecordingTopBar topBar;
    FakeClock clock;
    QList<engine::Response> responses;
    int recoveries = 0;

    EngineRig()
    {
        engine.setPortWriter(&port);
        engine.setLineControl(&port);
        engine.setMonitor(&monitor);
        engine.setStatus(&status);
        engine.setAlerts(&alerts);
        engine.setTopBar(&topBar);
        engine.setClock(&clock);
        engine.dispatch().setTap([this](const engine::Response &r) { responses.append(r); });
        engine.parser().setRecoveryHook([this] { ++recoveries; });
    }

    // Delivers bytes the way the port's receive event does and runs the pump
    // until everything is parsed and what the waits held back is done.
    void receive(QByteArrayView bytes)
    {
        while (!bytes.isEmpty()) {
            const qsizetype taken = engine.portThread().receive(bytes);
            bytes = bytes.sliced(taken);
            drain();
        }
    }
    void drain()
    {
        engine.inbox().drain();
        while (!engine.ring().isEmpty()) {
            engine.pumpPass();
            finishWaits();
        }
    }
    // Lets the pump send what is queued.
    void pump(int passes = 3)
    {
        for (int i = 0; i < passes; ++i) {
            engine.pumpPass();
            finishWaits();
        }
    }
    // Ends the waits a pass started and runs the passes that do what they
    // held back (the write a pause paced).
    void finishWaits()
    {
        while (engine.isWaiting()) {
            clock.endWaits();
            engine.pumpPass();
        }
    }
};

} // namespace zmt::testing
