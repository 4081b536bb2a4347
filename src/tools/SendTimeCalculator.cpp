/*
 * Keeps a mode, spreading factor and data size together with the send time that follows from them.
 * Each setter drops a value equal to the present one, then stores, signals the change and
 * recalculates. Answers from the module go through the same path as the user's choices, except
 * that a reported spreading factor is not sent back.
 */
#include "tools/SendTimeCalculator.h"

#include "engine/HexText.h"
#include "engine/ResponseCodes.h"

#include <algorithm>
#include <array>

namespace zmt::tools {
namespace {

namespace ResponseType = engine::ResponseType;

constexpr std::array<const char *, 6> kSpreadingFactorTexts = {
    "Spread factor=7 , Chip no.=128",   "Spread factor=8 , Chip no.=256",
    "Spread factor=9 , Chip no.=512",   "Spread factor=10 , Chip no.=1024",
    "Spread factor=11 , Chip no.=2048", "Spread factor=12 , Chip no.=4096",
};

// The "MO" values that carry a mode the calculator knows.
constexpr int kFskCommandMode = 1;
constexpr int kLoRaCommandMode = 3;

constexpr int kTxDataHeader = 5; // "@DT" and two length digits

} // namespace

// The subscriptions are declared last in the class, so they are destroyed first, before the state
// their handlers use.
SendTimeCalculator::SendTimeCalculator(engine::FeatureLink &link, QObject *parent)
    : QObject(parent), m_link(link),
      m_spreadingFactorAnswers(link.subscribe(
          ResponseType::SF, [this](const engine::Response &r) { onSpreadingFactorAnswer(r); })),
      m_modemModeAnswers(link.subscribe(
          ResponseType::MO, [this](const engine::Response &r) { onModemModeAnswer(r); }))
{
    // The default values are in range, so there is a result to take. No signal is emitted here;
    // the owner reads result() for the first value.
    m_result = *sendTime(m_mode, m_spreadingFactor, m_dataSize);
}

// Changes the calculation only; the module hears of the mode through saveMode().
void SendTimeCalculator::setMode(AirMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
    calculate();
}

void SendTimeCalculator::setSpreadingFactor(int spreadingFactor)
{
    spreadingFactor = std::clamp(spreadingFactor, kMinSpreadingFactor, kMaxSpreadingFactor);
    if (spreadingFactor == m_spreadingFactor)
        return;
    showSpreadingFactor(spreadingFactor);
    // The parameter counts from the lowest factor: 9 goes out as "@SF02".
    send("@SF" + engine::hex2(spreadingFactor - kMinSpreadingFactor));
}

// What the module reports is shown and calculated with but not sent back:
// the module has it already, and a command queued here would replace what
// the user queued meanwhile (a newer spreading factor among it).
void SendTimeCalculator::showSpreadingFactor(int spreadingFactor)
{
    if (spreadingFactor == m_spreadingFactor)
        return;
    m_spreadingFactor = spreadingFactor;
    emit spreadingFactorChanged();
    calculate();
}

void SendTimeCalculator::setDataSize(qint64 bytes)
{
    bytes = std::clamp<qint64>(bytes, 0, kMaxDataSize);
    if (bytes == m_dataSize)
        return;
    m_dataSize = bytes;
    emit dataSizeChanged();
    calculate();
}

void SendTimeCalculator::showMode()
{
    send("@MO");
}

void SendTimeCalculator::saveMode()
{
    send(m_mode == AirMode::LoRa ? "@MO03" : "@MO01");
}

QString SendTimeCalculator::takeTxData(const QString &result)
{
    const QString line = QStringLiteral("@DT") + result;
    // "0A" and ten characters make a line of 15, so the size is 10. An empty result would give 3 -
    // 5 = -2, hence the floor at 0.
    setDataSize(std::max<qint64>(0, line.size() - kTxDataHeader));
    return line;
}

QString SendTimeCalculator::spreadingFactorText(int index, const QByteArray &digits)
{
    if (index >= 0 && index < int(kSpreadingFactorTexts.size()))
        return QString::fromLatin1(kSpreadingFactorTexts[size_t(index)]);
    return QStringLiteral("Spread factor unknown (@SF value ") + QString::fromLatin1(digits) +
           QLatin1Char(')');
}

void SendTimeCalculator::onSpreadingFactorAnswer(const engine::Response &response)
{
    // Written for unknown values too, while only 0 to 5 change the factor: 5 gives 12.
    m_link.writeMessage(spreadingFactorText(response.value, response.text));
    if (response.value >= 0 && response.value < int(kSpreadingFactorTexts.size()))
        showSpreadingFactor(kMinSpreadingFactor + response.value);
}

void SendTimeCalculator::onModemModeAnswer(const engine::Response &response)
{
    // Other values leave the mode as it is.
    if (response.value == kFskCommandMode)
        setMode(AirMode::Fsk);
    else if (response.value == kLoRaCommandMode)
        setMode(AirMode::LoRa);
}

void SendTimeCalculator::calculate()
{
    // Dereferenced unchecked, which holds only while each path into the size and spreading factor
    // keeps them within sendTime()'s limits.
    m_result = *sendTime(m_mode, m_spreadingFactor, m_dataSize);
    emit calculated();
}

void SendTimeCalculator::send(const QByteArray &command)
{
    m_link.setReadyToSend();
    m_link.CommandOut({command});
}

} // namespace zmt::tools
