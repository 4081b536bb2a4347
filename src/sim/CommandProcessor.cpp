/*
 * Plays the part of a radio module: it takes frames, answers commands and simulates transmissions
 * on a virtual clock. execute charges the line time, and dispatch finds the handler by its
 * two-letter code and calls it with the parameter, the data and the store flag. Handlers work on
 * m_working and copy a value to m_stored only when it is to survive powerCycle. Measurements and
 * transmissions move the same clock, so the order of commands affects the levels measured later.
 * Losses and level variations derive from the configured seed.
 */
#include "sim/CommandProcessor.h"

#include "sim/AirTime.h"
#include "sim/HexText.h"
#include "sim/LineTiming.h"

#include <algorithm>

namespace zmt::sim {

namespace {

constexpr qint64 kProcessingUs = 1000;
constexpr qint64 kRssiMeasureUs = 5000;
constexpr int kMaxChannel = RadioEnvironment::kChannelCount - 1;
// Two different keys, so that the loss draws and the level jitter derived from one seed do not
// follow each other.
constexpr quint64 kLossStreamKey = 0x4C4F5353;
constexpr quint64 kFarLevelKey = 0x4641524C;
constexpr int kFarLevelJitterDb = 4;
constexpr char kStoreSuffix[] = "/w";

QByteArray answerLine(QByteArrayView code, QByteArrayView value)
{
    return '*' + code.toByteArray() + '=' + value.toByteArray() + "\r\n";
}

Reply answer(QByteArrayView code, QByteArrayView value)
{
    Reply reply;
    reply.answer = answerLine(code, value);
    return reply;
}

Reply failure(const char *code)
{
    return answer("ER", code);
}

// The sign is written separately, so the level must not be positive: -57 gives -57dBm and 0 gives
// -0dBm.
QByteArray decibelText(int level)
{
    return '-' + QByteArray::number(-level) + "dBm";
}

bool isUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// For settings that take the full range; parseHex has already limited the value to two digits.
bool anyByte(uint)
{
    return true;
}

} // namespace

CommandProcessor::CommandProcessor(const VirtualModuleConfig &config)
    : m_config(config), m_working(config.initial), m_stored(config.initial),
      m_environment(config.seed, config.busyChannelCount),
      m_lossDraws(hashKeys(config.seed, {kLossStreamKey})),
      m_targetPortLevel(config.targetPortLevel)
{
    // Keeps the last eight decimal digits, the width that the SN answer pads to: 123456789 becomes
    // 23456789.
    m_config.serialNumber %= 100000000;
}

// Built once, on the first call, and shared by all processors; the entries are member pointers, so
// dispatch supplies the object.
const QHash<QByteArray, CommandProcessor::Handler> &CommandProcessor::handlers()
{
    static const QHash<QByteArray, Handler> table{
        {"CH", &CommandProcessor::channel},       {"MO", &CommandProcessor::modemMode},
        {"MD", &CommandProcessor::commMode},      {"UI", &CommandProcessor::userId},
        {"GI", &CommandProcessor::groupId},       {"EI", &CommandProcessor::equipmentId},
        {"DI", &CommandProcessor::destinationId}, {"SF", &CommandProcessor::spreadingFactor},
        {"SN", &CommandProcessor::serialNumber},  {"VR", &CommandProcessor::version},
        {"RA", &CommandProcessor::localRssi},     {"RS", &CommandProcessor::receivedRssi},
        {"AM", &CommandProcessor::airMonitor},    {"PS", &CommandProcessor::portDirection},
        {"PO", &CommandProcessor::portLevel},     {"PT", &CommandProcessor::targetPort},
        {"PM", &CommandProcessor::portMode},      {"PF", &CommandProcessor::portRetention},
        {"PI", &CommandProcessor::ownId},         {"DT", &CommandProcessor::dataTransmit},
    };
    return table;
}

Reply CommandProcessor::execute(const CommandFrame &frame)
{
    // A data packet gets no answer line and no processing time, only its time on the line and on
    // the air.
    if (frame.kind == CommandFrame::Kind::DataPacket) {
        advanceLine(frame.data.size());
        return transmit(frame.data, false);
    }
    // The 2 stands for CR LF and is charged whichever line end was used; @CH counts as 5 bytes.
    // This comes before dispatch because a measurement there reads the clock.
    advanceLine(frame.text.size() + frame.data.size() + 2);
    Reply reply = dispatch(frame);
    m_timeUs += kProcessingUs;
    advanceLine(reply.answer.size());
    return reply;
}

Reply CommandProcessor::dispatch(const CommandFrame &frame)
{
    if (frame.kind == CommandFrame::Kind::Overlong)
        return failure(error::kUnknownCommand);
    if (frame.kind == CommandFrame::Kind::DataCountMismatch)
        return failure(error::kBadParameter);
    const QByteArray &text = frame.text;
    // The length is tested first, so the two letters can be read without running past the end.
    if (text.size() < 3 || text.at(0) != '@' || !isUpperLetter(text.at(1)) ||
        !isUpperLetter(text.at(2)))
        return failure(error::kUnknownCommand);
    // An unknown code yields a null member pointer, which must be caught before the call below.
    const auto handler = handlers().value(text.mid(1, 2));
    if (!handler)
        return failure(error::kUnknownCommand);
    Request request{text.mid(3), frame.data, false};
    // @CH0A/w becomes code CH, parameter 0A and store set. The chop relies on the suffix being two
    // characters long.
    if (request.parameter.endsWith(kStoreSuffix)) {
        request.parameter.chop(2);
        request.store = true;
    }
    return (this->*handler)(request);
}

void CommandProcessor::advanceLine(qsizetype bytes)
{
    m_timeUs += lineTimeUs(bytes);
}

int CommandProcessor::measure(int channel)
{
    // The clock moves before the level is read, so two measurements in a row look at different
    // moments, at least 5 ms apart.
    m_timeUs += kRssiMeasureUs;
    const qint64 timeMs = m_timeUs / 1000;
    return m_measurements.record(channel, timeMs, m_environment.levelAt(channel, timeMs)).level;
}

Reply CommandProcessor::transmit(const QByteArray &data, bool framed)
{
    // Modes 0x02 and 0x03 use LoRa, the lower ones FSK. The spreading factor setting 0 to 5 stands
    // for the factors 7 to 12.
    const Modulation modulation = m_working.modemMode >= 0x02 ? Modulation::Lora : Modulation::Fsk;
    Reply reply;
    reply.airTimeUs = airTimeUs(modulation, 7 + m_working.spreadingFactor, int(data.size()));
    m_timeUs += reply.airTimeUs;
    // Lost transmissions take an index too, so the jitter of a given transmission does not depend
    // on how many were lost before it.
    const qint64 index = m_transmissions++;
    // A lost transmission has used its air time and is counted, but it returns no echo and leaves
    // the last received level as it was.
    if (m_lossDraws.chance(m_config.lossRate)) {
        ++m_lost;
        return reply;
    }
    // The jitter depends only on the seed and the index; a far station at -80 is received at -84
    // to -76.
    const int jitter = mapToRange(hashKeys(m_config.seed, {kFarLevelKey, quint64(index)}),
                                  -kFarLevelJitterDb, kFarLevelJitterDb);
    m_lastReceivedLevel =
        std::clamp(m_config.farStationLevel + jitter, int(RadioEnvironment::kMinLevel),
                   int(RadioEnvironment::kMaxLevel));
    // In a command the three bytes abc come back as *DR=03abc with a line end; in a data mode they
    // come back bare.
    reply.echo = framed ? "*DR=" + toHex(uint(data.size()), 2) + data + "\r\n" : data;
    return reply;
}

// Serves the one-byte settings, with the member pointer choosing the same field in both parameter
// sets. An empty parameter only reads. A value is checked before anything is written, so a refused
// one changes neither set.
Reply CommandProcessor::byteSetting(const Request &request, const char *code,
                                    quint8 ModuleParameters::*field, bool (*valid)(uint))
{
    if (!request.parameter.isEmpty()) {
        const auto value = parseHex(request.parameter, 2);
        if (!value || !valid(*value))
            return failure(error::kBadParameter);
        m_working.*field = quint8(*value);
        if (request.store)
            m_stored.*field = quint8(*value);
    } else if (request.store) {
        return failure(error::kBadParameter);
    }
    return answer(code, toHex(m_working.*field, 2));
}

Reply CommandProcessor::channel(const Request &request)
{
    return byteSetting(request, "CH", &ModuleParameters::channel,
                       [](uint v) { return v <= uint(kMaxChannel); });
}

Reply CommandProcessor::modemMode(const Request &request)
{
    return byteSetting(request, "MO", &ModuleParameters::modemMode,
                       [](uint v) { return v <= 0x03; });
}

// The mode is not kept here: enterMode in the reply tells the caller which one to enter. An empty
// parameter and CD both answer CD and request no change.
Reply CommandProcessor::commMode(const Request &request)
{
    if (request.store)
        return failure(error::kBadParameter);
    if (request.parameter.isEmpty() || request.parameter == "CD")
        return answer("MD", "CD");
    Reply reply;
    if (request.parameter == "TX")
        reply.enterMode = CommMode::Transparent;
    else if (request.parameter == "BI")
        reply.enterMode = CommMode::Binary;
    else
        return failure(error::kBadParameter);
    reply.answer = answerLine("MD", request.parameter);
    return reply;
}

Reply CommandProcessor::userId(const Request &request)
{
    const QByteArray &p = request.parameter;
    // The form 0000,nnnn, with the configured confirmation number, resets the ID in both parameter
    // sets even without the store suffix.
    if (p.size() == 9 && p.at(4) == ',') {
        const auto confirmation = parseDecimal(p.mid(5), 4);
        if (p.first(4) != "0000" || !confirmation || p.mid(5) != m_config.confirmationNumber)
            return failure(error::kBadParameter);
        m_working.userId = 0;
        m_stored.userId = 0;
    } else if (!p.isEmpty()) {
        const auto value = parseHex(p, 4);
        if (!value)
            return failure(error::kBadParameter);
        m_working.userId = quint16(*value);
        if (request.store)
            m_stored.userId = quint16(*value);
    } else if (request.store) {
        return failure(error::kBadParameter);
    }
    return answer("UI", toHex(m_working.userId, 4));
}

Reply CommandProcessor::groupId(const Request &request)
{
    return byteSetting(request, "GI", &ModuleParameters::groupId, anyByte);
}

Reply CommandProcessor::equipmentId(const Request &request)
{
    return byteSetting(request, "EI", &ModuleParameters::equipmentId, anyByte);
}

Reply CommandProcessor::destinationId(const Request &request)
{
    return byteSetting(request, "DI", &ModuleParameters::destinationId, anyByte);
}

Reply CommandProcessor::spreadingFactor(const Request &request)
{
    // The limit keeps 7 + value within the factors 7 to 12 that airTimeUs works with.
    return byteSetting(request, "SF", &ModuleParameters::spreadingFactor,
                       [](uint v) { return v <= 0x05; });
}

Reply CommandProcessor::serialNumber(const Request &request)
{
    if (!request.parameter.isEmpty() || request.store)
        return failure(error::kBadParameter);
    // Serial number 42 is answered as 00000042.
    return answer("SN", QByteArray::number(m_config.serialNumber).rightJustified(8, '0'));
}

Reply CommandProcessor::version(const Request &request)
{
    if (!request.parameter.isEmpty() || request.store)
        return failure(error::kBadParameter);
    return answer("VR", m_config.version);
}

Reply CommandProcessor::localRssi(const Request &request)
{
    if (!request.parameter.isEmpty() || request.store)
        return failure(error::kBadParameter);
    // Measures the working channel, which also takes measuring time on the virtual clock and adds
    // to the measurement log.
    return answer("RA", decibelText(measure(m_working.channel)));
}

Reply CommandProcessor::receivedRssi(const Request &request)
{
    if (!request.parameter.isEmpty() || request.store)
        return failure(error::kBadParameter);
    // Repeats the level of the last transmission that was not lost; nothing is measured.
    return answer("RS", decibelText(m_lastReceivedLevel));
}

Reply CommandProcessor::airMonitor(const Request &request)
{
    const QByteArray &p = request.parameter;
    // The parameter is a two-digit channel followed by 08, so 0508 asks for channel 5. The working
    // channel stays as it is.
    if (request.store || p.size() != 4 || !p.endsWith("08"))
        return failure(error::kBadParameter);
    const auto channel = parseHex(p.first(2), 2);
    if (!channel || *channel > uint(kMaxChannel))
        return failure(error::kBadParameter);
    // Adding 256 writes the negative level as a two's complement byte: -80 becomes 176, or B0. It
    // fits two digits for levels from -256 to -1.
    return answer("AM", toHex(uint(measure(int(*channel)) + 256), 2));
}

Reply CommandProcessor::dataTransmit(const Request &request)
{
    const auto count = parseHex(request.parameter, 2);
    // The count is compared with the data really received, so a frame built without the framer is
    // checked as well.
    if (request.store || !count || qsizetype(*count) != request.data.size())
        return failure(error::kBadParameter);
    // Sending by command is allowed only in modes 0x01 and 0x03.
    if (m_working.modemMode == 0x00 || m_working.modemMode == 0x02)
        return failure(error::kNotAllowed);
    Reply reply;
    // A count of 00 is acknowledged without a transmission, so it costs no air time and is not
    // counted.
    if (*count > 0)
        reply = transmit(request.data, true);
    // Set after transmit, because assigning its reply replaces the whole object; the answer then
    // travels with the echo and the air time.
    reply.answer = answerLine("DT", request.parameter);
    return reply;
}

// Drops the settings that were not stored. The clock, the counters, the measurements and the last
// received level carry on.
void CommandProcessor::powerCycle()
{
    m_working = m_stored;
}

const ModuleParameters &CommandProcessor::parameters() const
{
    return m_working;
}

const ModuleParameters &CommandProcessor::storedParameters() const
{
    return m_stored;
}

const RadioEnvironment &CommandProcessor::environment() const
{
    return m_environment;
}

const MeasurementLog &CommandProcessor::measurements() const
{
    return m_measurements;
}

qint64 CommandProcessor::virtualTimeUs() const
{
    return m_timeUs;
}

int CommandProcessor::lastReceivedLevel() const
{
    return m_lastReceivedLevel;
}

quint8 CommandProcessor::targetPortLevel() const
{
    return m_targetPortLevel;
}

// Includes the lost ones, so the number that got through is this less lostCount.
qint64 CommandProcessor::transmissionCount() const
{
    return m_transmissions;
}

qint64 CommandProcessor::lostCount() const
{
    return m_lost;
}

} // namespace zmt::sim
