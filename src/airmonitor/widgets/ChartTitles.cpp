/*
 * Builds the title lines of the charts, either as a full set of three or as one line joined from
 * values the caller has already turned into text. The functions keep no state and check nothing,
 * so an empty argument just leaves a gap after its label. Labels and blanks differ slightly from
 * one function to the next, so swapping one for another changes the text shown.
 */
#include "airmonitor/widgets/ChartTitles.h"

namespace zmt::airmonitor {
namespace {

const QString kLine1 = QStringLiteral("< Air monitor >   Model name:     File name:     Date: ");

} // namespace

QStringList initialTitle()
{
    return {kLine1, QStringLiteral("User Memo:"),
            QStringLiteral("Channel:       ch  / Freq.:        MHz   /   Level:       dBm")};
}

QStringList resetTitle()
{
    // The channel line has to stay third: FrequencyPage::restoreFile takes it from this list by
    // index 2.
    return {kLine1, QStringLiteral("User Memo: "),
            QStringLiteral("Channel:   ch  /  Freq.:      MHz  /  Level:   dBm")};
}

QString stampedTitleLine1(const QString &model, const QString &fileName, const QString &dateTime)
{
    return QStringLiteral("< Air monitor >   Model name: ") + model +
           QStringLiteral("    File name: ") + fileName + QStringLiteral("    Date: ") + dateTime;
}

QString stampedTitleLine2(const QString &memo)
{
    return QStringLiteral("User Memo: ") + memo;
}

QString loadedTitleLine1(const QString &model, const QString &fileName, const QString &dateTime)
{
    return QStringLiteral("< Air monitor >   Model name: ") + model +
           QStringLiteral("    Filename: ") + fileName + QStringLiteral("    Date: ") + dateTime;
}

QString loadedTimeReadout(const QString &channel, const QString &frequency)
{
    return QStringLiteral("Channel: ") + channel + QStringLiteral("ch  /  Freq.: ") + frequency +
           QStringLiteral("MHz  /  Level:  dBm");
}

QString frequencyReadout(int channel, const QString &frequency, const QString &level)
{
    // The units are added here, so the arguments must come without them: channel 5, "2410" and
    // "-60" give "Channel: 5ch  / Freq.: 2410MHz   /   Level: -60dBm".
    return QStringLiteral("Channel: ") + QString::number(channel) +
           QStringLiteral("ch  / Freq.: ") + frequency + QStringLiteral("MHz   /   Level: ") +
           level + QStringLiteral("dBm");
}

QString timeReadout(const QString &channel, const QString &frequency, const QString &level)
{
    return QStringLiteral("Channel: ") + channel + QStringLiteral("ch  /  Freq.: ") + frequency +
           QStringLiteral("MHz  /  Level: ") + level + QStringLiteral("dBm");
}

QString channelChangeReadout(const QString &channel, const QString &frequency, const QString &level)
{
    return QStringLiteral("Channel: ") + channel + QStringLiteral("ch  /  Freq.: ") + frequency +
           QStringLiteral("MHz  /  Level:  ") + level + QStringLiteral("dBm");
}

} // namespace zmt::airmonitor
