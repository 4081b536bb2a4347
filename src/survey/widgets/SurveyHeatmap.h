#pragma once

#include "survey/SurveyLogReader.h"

#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace zmt::survey {

// A survey log drawn as a waterfall for a report: time down the left with
// the newest sweep at the top, one column per channel of the log along the
// bottom labelled with the frequencies, each sweep a band as long as it
// lasted (gaps in the log stay empty), coloured by level on the survey's
// scale beside it. Where sweeps are closer than a line of the picture, the
// line shows the highest level among them, so no burst is lost.
class SurveyHeatmap
{
public:
    static constexpr QSize kSize{1400, 900};

    SurveyHeatmap(const SurveyLog &log, const QString &title);

    void render(QPainter &painter, const QRect &target) const;
    // Where the cells lie in a picture drawn into `target`.
    static QRect cellArea(const QRect &target);

    // The picture at kSize as PNG, SVG or PDF, by the path's extension.
    // False with the reason in *error.
    bool save(const QString &path, QString *error = nullptr) const;

private:
    struct TimeSpan
    {
        qint64 startMs = 0;
        qint64 endMs = 0;
        // Per row of the log, in time order: start and length.
        QList<qint64> rowStartMs;
        QList<qint64> rowLengthMs;
        QList<qsizetype> order;
    };

    TimeSpan timeSpan() const;
    void drawCells(QPainter &painter, const QRect &cells, const TimeSpan &span) const;
    void drawTimeAxis(QPainter &painter, const QRect &cells, const TimeSpan &span) const;
    void drawChannelAxis(QPainter &painter, const QRect &cells) const;

    const SurveyLog &m_log;
    QString m_title;
};

} // namespace zmt::survey
