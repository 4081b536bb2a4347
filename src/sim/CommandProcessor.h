#pragma once

#include "sim/CommandFramer.h"
#include "sim/MeasurementLog.h"
#include "sim/ModuleParameters.h"
#include "sim/Prng.h"
#include "sim/RadioEnvironment.h"
#include "sim/VirtualModuleConfig.h"

#include <QByteArray>
#include <QHash>
#include <optional>

namespace zmt::sim {

// "@MD": CD command mode, TX and BI the two data modes.
enum class CommMode { Command, Transparent, Binary };

// Answer codes of "*ER=".
namespace error {
inline constexpr char kUnknownCommand[] =
    "01"; // not "@" + two letters of a known command; empty line
inline constexpr char kBadParameter[] = "02"; // parameter shape or range, "/w" where nothing is set
inline constexpr char kNotAllowed[] = "03";   // "@DT" in a binary modem mode
} // namespace error

// What one command or data packet makes the module do.
struct Reply
{
    QByteArray answer;                 // the answer line, CR LF included; empty for a data packet
    std::optional<CommMode> enterMode; // a data mode entered by "@MD"
    std::optional<QByteArray>
        echo;             // what the far station sends back, if it received the transmission
    qint64 airTimeUs = 0; // of the transmission that the echo answers
};

// The module's deterministic core: its parameters and memory, the radio
// environment and the virtual time that drives it. The virtual time advances
// by the modelled duration of each command (its bytes and its answer's at the
// line rate, the processing and measuring, the air time of transmissions),
// never by the wall clock, so the same seed and commands give the same answers.
class CommandProcessor
{
public:
    explicit CommandProcessor(const VirtualModuleConfig &config);

    Reply execute(const CommandFrame &frame);
    // Working values from the non-volatile ones; the environment and time go on.
    void powerCycle();

    const ModuleParameters &parameters() const;
    const ModuleParameters &storedParameters() const;
    const RadioEnvironment &environment() const;
    const MeasurementLog &measurements() const;
    qint64 virtualTimeUs() const;
    // The level of the last frame received from the far station; -140 before any.
    int lastReceivedLevel() const;
    quint8 targetPortLevel() const;
    qint64 transmissionCount() const;
    qint64 lostCount() const;

private:
    struct Request
    {
        QByteArray parameter;
        QByteArray data;
        bool store = false;
    };
    using Handler = Reply (CommandProcessor::*)(const Request &);

    Reply dispatch(const CommandFrame &frame);
    Reply transmit(const QByteArray &data, bool framed);
    int measure(int channel);
    void advanceLine(qsizetype bytes);

    Reply byteSetting(const Request &request, const char *code, quint8 ModuleParameters::*field,
                      bool (*valid)(uint));
    Reply channel(const Request &request);
    Reply modemMode(const Request &request);
    Reply commMode(const Request &request);
    Reply userId(const Request &request);
    Reply groupId(const Request &request);
    Reply equipmentId(const Request &request);
    Reply destinationId(const Request &request);
    Reply spreadingFactor(const Request &request);
    Reply serialNumber(const Request &request);
    Reply version(const Request &request);
    Reply localRssi(const Request &request);
    Reply receivedRssi(const Request &request);
    Reply airMonitor(const Request &request);
    Reply portDirection(const Request &request);
    Reply portLevel(const Request &request);
    Reply targetPort(const Request &request);
    Reply portMode(const Request &request);
    Reply portRetention(const Request &request);
    Reply ownId(const Request &request);
    Reply dataTransmit(const Request &request);

    static const QHash<QByteArray, Handler> &handlers();

    VirtualModuleConfig m_config;
    ModuleParameters m_working;
    ModuleParameters m_stored;
    RadioEnvironment m_environment;
    MeasurementLog m_measurements;
    Prng m_lossDraws;
    qint64 m_timeUs = 0;
    int m_lastReceivedLevel = RadioEnvironment::kMinLevel;
    quint8 m_targetPortLevel = 0xFF;
    qint64 m_transmissions = 0;
    qint64 m_lost = 0;
};

} // namespace zmt::sim
