#include "survey/SurveyLogFormat.h"

namespace zmt::survey {

QString surveyColumnName(const SurveyColumn &column)
{
    QString name = QStringLiteral("ch") + QString::number(column.channel);
    if (!column.frequency.isEmpty())
        name += u'_' + column.frequency + QStringLiteral("MHz");
    return name;
}

// A local time is written with its offset, so the row names one moment
// wherever the log is read.
QString surveyTimestamp(const QDateTime &time)
{
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

} // namespace zmt::survey
