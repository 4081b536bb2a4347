/*
 * Mirrors the port directions, levels and target reports from four subscriptions, and queues the
 * commands that read or change them. Directions and levels are bytes with one bit per port.
 * Commands all leave through queue(). One kind of report also triggers a command of its own, so
 * traffic can start from the module's side as well as from the user's.
 */
#include "console/PortTest.h"

#include "engine/FeatureLink.h"
#include "engine/HexText.h"
#include "engine/ResponseCodes.h"

namespace zmt::console {
namespace {

// A field of the port report: two hexadecimal digits as received.
std::optional<quint8> byteField(const QByteArray &field)
{
    // The length is checked first because toUInt() would also accept a single digit.
    if (field.size() != 2)
        return std::nullopt;
    bool ok = false;
    const uint value = field.toUInt(&ok, 16);
    return ok ? std::optional<quint8>(quint8(value)) : std::nullopt;
}

bool isOneOf(const QByteArray &kind, std::initializer_list<const char *> kinds)
{
    for (const char *k : kinds) {
        if (kind == k)
            return true;
    }
    return false;
}

} // namespace

// Ports change direction in groups: bit 0, bit 1, bits 2 and 3, bits 4 to 7. The masks do not
// overlap and together cover the byte. group indexes the table unchecked, so it must be in range.
quint8 PortTest::groupMask(int group)
{
    static constexpr quint8 kMasks[kGroupCount] = {0x01, 0x02, 0x0C, 0xF0};
    return kMasks[group];
}

PortTest::PortTest(engine::FeatureLink &link, QObject *parent) : QObject(parent), m_link(link)
{
    using namespace engine;
    m_directions = link.subscribe(ResponseType::PS,
                                  [this](const Response &r) { setDirection(quint8(r.value)); });
    m_levels = link.subscribe(ResponseType::PO,
                              [this](const Response &r) { setLocalLevel(quint8(r.value)); });
    m_reports = link.subscribe(ResponseType::PR, [this](const Response &r) { onPortReport(r); });
    m_ownIds = link.subscribe(ResponseType::PI, [this](const Response &r) {
        m_ownId = quint32(r.value);
        emit ownIdChanged();
    });
}

void PortTest::queue(const QByteArray &command)
{
    m_link.setReadyToSend();
    m_link.CommandOut({command});
}

void PortTest::setStore(bool on)
{
    if (m_store == on)
        return;
    m_store = on;
    emit storeChanged(on);
}

void PortTest::toggleGroup(int group)
{
    const quint8 mask = groupMask(group);
    // An output group gets its mask set, any other has it cleared. With direction 0x03 and group 2
    // an output, 0x03 | 0x0C gives 0x0F.
    setDirection(groupIsOutput(group) ? quint8(m_direction | mask) : quint8(m_direction & ~mask));
    sendDirection();
}

void PortTest::setPort()
{
    sendDirection();
}

// Only the directions carry "/w", and only when "Store" is checked as they go.
void PortTest::sendDirection()
{
    QByteArray command = "@PS" + engine::hex2(m_direction);
    if (m_store)
        command += "/w";
    // Must follow the test above, since it clears m_store; each check of "Store" thus covers one
    // command.
    setStore(false);
    queue(command);
}

void PortTest::setDirection(quint8 direction)
{
    // Shared by toggleGroup() and the PS response, so a value from the module replaces what a
    // toggle assumed.
    m_direction = direction;
    emit directionChanged();
}

void PortTest::toggleSendLevel(int port)
{
    // Flips one bit: 0x05 with port 2 gives 0x01. Ports run from 0 to 7; a higher bit would be cut
    // off by the cast.
    m_sendLevel = quint8(m_sendLevel ^ (1u << port));
    emit sendLevelChanged();
}

void PortTest::sendLevelData()
{
    queue("@PT" + engine::hex2(m_sendLevel));
}

void PortTest::getTargetLevel()
{
    queue("@PT");
}

void PortTest::getLocalLevel()
{
    queue("@PO");
}

void PortTest::setContinuousMode(ContinuousMode mode)
{
    // Indexed by the enum's value, so the order must match ContinuousMode.
    static constexpr const char *kCommands[] = {"@PM10", "@PM20", "@PM00"};
    queue(kCommands[int(mode)]);
}

void PortTest::setLocalLevel(quint8 level)
{
    m_localLevel = level;
    emit localLevelChanged();
}

// Kind 02 is the target station asking for the local outputs: they follow
// at once. A report whose fields are not hexadecimal bytes changes nothing.
void PortTest::onPortReport(const engine::Response &response)
{
    const QByteArray &kind = response.fields[0];
    // Only kinds 01, 04 and 07 need the station; a malformed one does not stop the other kinds.
    const std::optional<quint8> station = byteField(response.fields[1]);
    const std::optional<quint8> data = byteField(response.fields[2]);
    m_lastKind = kind;
    if (!data)
        return;
    if (kind == "02") {
        setLocalLevel(*data);
        m_link.writeMessage(
            QStringLiteral("When @PO command is issued, the status of the port will be set."));
        // Sends the field back as received rather than formatting the parsed byte again.
        queue("@PO" + response.fields[2]);
    } else if (isOneOf(kind, {"03", "05", "06", "08"})) {
        setLocalLevel(*data);
    } else if (isOneOf(kind, {"01", "04", "07"}) && station) {
        m_targetData = data;
        m_targetStation = station;
        emit targetChanged();
    }
}

} // namespace zmt::console
