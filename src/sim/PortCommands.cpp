#include "sim/AirTime.h"
#include "sim/CommandProcessor.h"
#include "sim/HexText.h"

// The port and own-ID commands of CommandProcessor.

namespace zmt::sim {

namespace {

QByteArray portReport(const char *kind, quint8 station, quint8 data)
{
    return "*PR=" + QByteArray(kind) + toHex(station, 2) + toHex(data, 2) + "\r\n";
}

Reply reportReply(const char *kind, quint8 station, quint8 data)
{
    Reply reply;
    reply.answer = portReport(kind, station, data);
    return reply;
}

Reply ownIdReply(QByteArrayView value)
{
    Reply reply;
    reply.answer = "*PI=" + value.toByteArray() + "\r\n";
    return reply;
}

Reply badParameter()
{
    Reply reply;
    reply.answer = "*ER=" + QByteArray(error::kBadParameter) + "\r\n";
    return reply;
}

// Report kinds of "*PR=": the target station's levels as read, and as acknowledged after a send.
constexpr char kTargetLevelRead[] = "01";
constexpr char kTargetLevelSent[] = "04";

constexpr quint32 kOwnIdMask = 0xFFFFFF;
// The own ID goes over the air as three bytes.
constexpr int kOwnIdBytes = 3;

} // namespace

Reply CommandProcessor::portDirection(const Request &request)
{
    return byteSetting(request, "PS", &ModuleParameters::portDirection, [](uint) { return true; });
}

Reply CommandProcessor::portLevel(const Request &request)
{
    if (!request.parameter.isEmpty()) {
        const auto value = parseHex(request.parameter, 2);
        if (!value)
            return badParameter();
        m_working.portOutput = quint8(*value);
        if (request.store)
            m_stored.portOutput = quint8(*value);
    } else if (request.store) {
        return badParameter();
    }
    // Outputs read back their latch, inputs what drives them from outside.
    const quint8 inputs = m_working.portDirection;
    const quint8 level = quint8((m_working.portOutput & ~inputs) | (m_config.inputLevels & inputs));
    Reply reply;
    reply.answer = "*PO=" + toHex(level, 2) + "\r\n";
    return reply;
}

Reply CommandProcessor::targetPort(const Request &request)
{
    if (request.store)
        return badParameter();
    if (request.parameter.isEmpty())
        return reportReply(kTargetLevelRead, m_working.destinationId, m_targetPortLevel);
    const auto value = parseHex(request.parameter, 2);
    if (!value)
        return badParameter();
    m_targetPortLevel = quint8(*value);
    return reportReply(kTargetLevelSent, m_working.destinationId, m_targetPortLevel);
}

Reply CommandProcessor::portMode(const Request &request)
{
    return byteSetting(request, "PM", &ModuleParameters::portMode,
                       [](uint v) { return v == 0x00 || v == 0x10 || v == 0x20; });
}

Reply CommandProcessor::portRetention(const Request &request)
{
    return byteSetting(request, "PF", &ModuleParameters::portRetention, [](uint) { return true; });
}

Reply CommandProcessor::ownId(const Request &request)
{
    const QByteArray &p = request.parameter;
    if (p.isEmpty() || p == "T") {
        // "T" sends the own ID to the far station; nothing comes back from it.
        if (request.store)
            return badParameter();
        return ownIdReply(toHex(m_working.ownId, 6));
    }
    QByteArray value;
    if (p == "S") {
        m_working.ownId = m_config.serialNumber & kOwnIdMask;
        value = toHex(m_working.ownId, 6);
    } else if (p == "R") {
        // "R" acknowledges the wait; the far station's own ID, which becomes
        // ours, is reported as it arrives over the air.
        m_working.ownId = m_config.farStationOwnId & kOwnIdMask;
        if (request.store)
            m_stored.ownId = m_working.ownId;
        Reply reply = ownIdReply("R");
        const Modulation modulation =
            m_working.modemMode >= 0x02 ? Modulation::Lora : Modulation::Fsk;
        reply.airTimeUs = airTimeUs(modulation, 7 + m_working.spreadingFactor, kOwnIdBytes);
        reply.echo = "*PI=" + toHex(m_working.ownId, 6) + "\r\n";
        return reply;
    } else if (p == "C") {
        m_working.ownId = 0;
        value = toHex(m_working.ownId, 6);
    } else {
        return badParameter();
    }
    if (request.store)
        m_stored.ownId = m_working.ownId;
    return ownIdReply(value);
}

} // namespace zmt::sim
