#pragma once

#include "sim/CommandFramer.h"
#include "sim/CommandProcessor.h"
#include "sim/MeasurementLog.h"
#include "sim/ModuleParameters.h"
#include "sim/Prng.h"
#include "sim/RadioEnvironment.h"
#include "sim/VirtualModuleConfig.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <optional>

namespace zmt::sim {

class OutputScheduler;

// A software stand-in for a ZMT radio modem module on the far end of a
// serial line: bytes from the host go into receive(), the module's bytes come
// out of transmit(). With no answer latency and no pacing every answer is
// emitted synchronously from within receive(); so is the far station's echo
// when airTimeScale is 0. Otherwise output waits for the clock: a QTimer on
// the module's thread, or advanceClock() with a manual clock.
//
// In command mode each line is a command; "@MDTX" and "@MDBI" enter the data
// modes, in which the host's bytes go over the air as they are (in packets
// ending at LF or after 255 bytes) and the far station's echo comes back raw.
// Releasing DTR returns the module to command mode.
class VirtualModule : public QObject
{
    Q_OBJECT

public:
    enum class LineError {
        Framing = 0x1,
        Parity = 0x2,
        Overrun = 0x4,
        Break = 0x8,
    };
    Q_DECLARE_FLAGS(LineErrors, LineError)
    Q_FLAG(LineErrors)

    explicit VirtualModule(const VirtualModuleConfig &config = {}, QObject *parent = nullptr);
    ~VirtualModule() override;

    const VirtualModuleConfig &config() const;

    // Bytes from the host, in any chunking.
    void receive(QByteArrayView bytes);

    bool dsr() const;
    bool cts() const;
    bool dtr() const;
    void setDtr(bool on);
    CommMode commMode() const;

    // Volatile values from the non-volatile memory; line and faults as after power-up.
    void powerCycle();
    // Moves the output clock on when the config asks for a manual clock.
    void advanceClock(qint64 ms);
    // Nothing scheduled is left to be sent.
    bool isOutputIdle() const;

    // Fault injection.
    void dropAnswers(int count = 1);
    void corruptNextAnswer(int byteCount = 1);
    void raiseLineError(LineErrors errors);
    void setDsr(bool on);
    void setCts(bool on);
    // The module stops answering and forgets pending output until powerCycle().
    void vanish();
    bool hasVanished() const;
    // Sends a line (CR LF added) as if the module had produced it, e.g. a port report.
    void injectLine(QByteArrayView line);

    // Truth.
    const ModuleParameters &parameters() const;
    const ModuleParameters &storedParameters() const;
    const RadioEnvironment &environment() const;
    int levelAt(int channel, qint64 timeMs) const;
    const MeasurementLog &measurements() const;
    std::optional<RssiMeasurement> lastMeasurement() const;
    qint64 virtualTimeMs() const;
    int lastReceivedLevel() const;
    quint8 targetPortLevel() const;
    qint64 transmissionCount() const;
    qint64 lostCount() const;

signals:
    void transmit(const QByteArray &bytes);
    void dsrChanged(bool on);
    void ctsChanged(bool on);
    void lineError(int flags);
    void vanished();
    void commModeChanged(zmt::sim::CommMode mode);

private:
    void consume(char byte);
    void handle(const CommandFrame &frame);
    void sendAnswer(QByteArray answer);
    void enterMode(CommMode mode);
    qint64 latencyUs() const;

    VirtualModuleConfig m_config;
    CommandProcessor m_processor;
    CommandFramer m_framer;
    OutputScheduler *m_output;
    Prng m_faultDraws;
    QByteArray m_input;
    bool m_receiving = false;
    CommMode m_commMode = CommMode::Command;
    bool m_dsr = true;
    bool m_cts = true;
    bool m_dtr = false;
    bool m_vanished = false;
    int m_answersToDrop = 0;
    int m_bytesToCorrupt = 0;
    qint64 m_radioFreeUs = 0;
};

} // namespace zmt::sim

Q_DECLARE_OPERATORS_FOR_FLAGS(zmt::sim::VirtualModule::LineErrors)
