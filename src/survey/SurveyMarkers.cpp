/*
 * Steps two markers over the peaks of a sweep and puts their positions into text. The three peak
 * calls hand the result of a search to move(), which writes the channel of whichever marker is
 * active, so m_delta alone decides which one they shift. Only channels are stored; levels and
 * frequencies are looked up anew in each readout(), which takes a null sweep as well.
 */
#include "survey/SurveyMarkers.h"

#include "survey/PeakSearch.h"

namespace zmt::survey {
namespace {

QString signedNumber(qint64 value)
{
    // QString::number() writes the minus itself, so only the plus is added: 8 gives "+8" and 0
    // gives "+0".
    return (value >= 0 ? QStringLiteral("+") : QString()) + QString::number(value);
}

std::optional<qint32> levelIn(const Sweep *sweep, int channel)
{
    if (!sweep || !sweep->covers(channel))
        return std::nullopt;
    return sweep->level(channel);
}

} // namespace

bool SurveyMarkers::move(std::optional<int> to)
{
    if (!to)
        return false;
    m_channels[std::size_t(active())] = to;
    return true;
}

bool SurveyMarkers::peakSearch(const Sweep &sweep)
{
    return move(strongestChannel(sweep));
}

bool SurveyMarkers::nextPeak(const Sweep &sweep)
{
    const std::optional<int> at = m_channels[std::size_t(active())];
    // A marker without a channel has nothing to step on from, so it starts at the strongest
    // channel.
    return move(at ? survey::nextPeak(sweep, *at) : strongestChannel(sweep));
}

bool SurveyMarkers::previousPeak(const Sweep &sweep)
{
    const std::optional<int> at = m_channels[std::size_t(active())];
    return at && move(survey::previousPeak(sweep, *at));
}

void SurveyMarkers::setDelta(bool on, const Sweep *sweep)
{
    m_delta = on;
    if (!on) {
        m_channels[kSecond].reset();
        return;
    }
    if (!m_channels[kFirst] && sweep)
        m_channels[kFirst] = strongestChannel(*sweep);
    if (!m_channels[kFirst])
        return;
    std::optional<int> second =
        sweep ? survey::nextPeak(*sweep, *m_channels[kFirst]) : std::nullopt;
    // Sharing the first marker's channel keeps both set, so the read-out still has its difference
    // line, which then begins at +0ch.
    m_channels[kSecond] = second ? second : m_channels[kFirst];
}

void SurveyMarkers::clear()
{
    m_channels.fill(std::nullopt);
    m_delta = false;
}

QStringList SurveyMarkers::readout(const Sweep *sweep, const FrequencyOf &frequencyOf) const
{
    QStringList lines;
    for (int marker : {kFirst, kSecond}) {
        const std::optional<int> channel = m_channels[std::size_t(marker)];
        if (!channel)
            continue;
        const std::optional<qint32> level = levelIn(sweep, *channel);
        // The two texts go into one arg() call, so a percent sign in the frequency is not taken
        // for a place marker.
        lines.append(QStringLiteral("M%1  %2ch  %3MHz  %4dBm")
                         .arg(marker + 1)
                         .arg(*channel)
                         .arg(frequencyOf(*channel),
                              level ? QString::number(*level) : QStringLiteral("--")));
    }
    const std::optional<int> first = m_channels[kFirst];
    const std::optional<int> second = m_channels[kSecond];
    if (!first || !second)
        return lines;
    QString delta =
        QStringLiteral("M2-M1  ") + signedNumber(*second - *first) + QStringLiteral("ch");
    bool firstOk = false;
    bool secondOk = false;
    const double f1 = frequencyOf(*first).toDouble(&firstOk);
    const double f2 = frequencyOf(*second).toDouble(&secondOk);
    // The frequencies are text from the caller; when either is no number, the MHz part is left
    // out.
    if (firstOk && secondOk) {
        const double df = f2 - f1;
        delta += QStringLiteral("  ") + (df >= 0 ? QStringLiteral("+") : QString()) +
                 QString::number(df, 'f', 4) + QStringLiteral("MHz");
    }
    const std::optional<qint32> l1 = levelIn(sweep, *first);
    const std::optional<qint32> l2 = levelIn(sweep, *second);
    delta += QStringLiteral("  ") + (l1 && l2 ? signedNumber(*l2 - *l1) : QStringLiteral("--")) +
             QStringLiteral("dB");
    lines.append(delta);
    return lines;
}

} // namespace zmt::survey
