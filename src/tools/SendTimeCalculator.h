#pragma once

#include "engine/FeatureLink.h"
#include "tools/SendTime.h"

#include <QObject>
#include <QString>

namespace zmt::tools {

// The "Data send time calculation" tool: the time on air of one data
// transmission for the mode, spreading factor and data size chosen, which
// the tools hand to the command issue rate as its interval. It also sets and
// shows the module's spreading factor and mode: the module's "SF" answers
// set the spreading factor shown, its "MO" answers the mode ("*MO=01" FSK,
// "*MO=03" LoRa).
class SendTimeCalculator : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultDataSize = 5;

    explicit SendTimeCalculator(engine::FeatureLink &link, QObject *parent = nullptr);

    AirMode mode() const { return m_mode; }
    void setMode(AirMode mode);

    int spreadingFactor() const { return m_spreadingFactor; }
    // The user's choice, taken into 7 to 12: a change is sent to the module
    // ("@SF00" for 7 up to "@SF05" for 12).
    void setSpreadingFactor(int spreadingFactor);

    // Bytes of one transmission, taken into 0 to 1000000.
    qint64 dataSize() const { return m_dataSize; }
    void setDataSize(qint64 bytes);

    SendTime result() const { return m_result; }

    // "Show mode": asks the module for its modem mode.
    void showMode();
    // "Save mode": sets the module to the command mode of the mode chosen.
    void saveMode();
    // Line 1 for a result of the transmission data dialog ("0A" and ten
    // characters gives "@DT0A..."); the data size becomes the line's length
    // less "@DT" and the two length digits.
    QString takeTxData(const QString &result);

    // The line the console gets for a spreading-factor answer of `index`
    // (the "@SF" parameter); the answer's own digits name an index the
    // module has no spreading factor for.
    static QString spreadingFactorText(int index, const QByteArray &digits);

signals:
    void modeChanged();
    void spreadingFactorChanged();
    void dataSizeChanged();
    void calculated();

private:
    void onSpreadingFactorAnswer(const engine::Response &response);
    void onModemModeAnswer(const engine::Response &response);
    void showSpreadingFactor(int spreadingFactor);
    void calculate();
    void send(const QByteArray &command);

    engine::FeatureLink &m_link;
    AirMode m_mode = AirMode::LoRa;
    int m_spreadingFactor = kMinSpreadingFactor;
    qint64 m_dataSize = kDefaultDataSize;
    SendTime m_result;
    engine::Subscription m_spreadingFactorAnswers;
    engine::Subscription m_modemModeAnswers;
};

} // namespace zmt::tools
