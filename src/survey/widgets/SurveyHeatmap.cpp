/*
 * Paints a survey log as a picture of channel across and time upwards, and saves it as PNG, SVG or
 * PDF. save() picks the paint device by the file's extension and gives it to render(), so the
 * formats share one layout. render() first has timeSpan() put the rows in order of time and give
 * each a length, then passes that span to the cells and the time axis, which must map time to
 * height alike. The log needs at least one row and one column.
 */
#include "survey/widgets/SurveyHeatmap.h"

#include "survey/widgets/LevelColours.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace zmt::survey {
namespace {

constexpr int kLeftMargin = 96;
constexpr int kRightMargin = 90;
constexpr int kTopMargin = 56;
constexpr int kBottomMargin = 64;
constexpr int kScaleWidth = 18;
// A sweep lasts until the next one, but not across a gap of more than this
// many times the usual sweep: the survey was stopped meanwhile.
constexpr int kGapFactor = 3;
constexpr qint64 kSecondMs = 1000;

// Sizes in pixels, not points, keep the text in proportion to the fixed margins whatever the
// resolution of the device.
QFont heatmapFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Taken by value because nth_element reorders the list. With an even count it is the upper of the
// two middle values: 10, 20, 30, 40 gives 30. No steps at all, as with a single row, count as one
// second.
qint64 medianStep(QList<qint64> values)
{
    if (values.isEmpty())
        return kSecondMs;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return std::max<qint64>(*middle, 1);
}

// A tick step of the time axis that gives at most `ticks` ticks over the span.
qint64 timeStep(qint64 spanMs, int ticks)
{
    constexpr std::array<qint64, 19> kSteps{1,     2,     5,     10,    15,    30,   60,
                                            120,   300,   600,   900,   1800,  3600, 7200,
                                            10800, 21600, 43200, 86400, 172800};
    for (const qint64 step : kSteps) {
        // An hour with room for 12 ticks takes 300 s: 120 s would give 30, 300 s gives just 12.
        if (spanMs / (step * kSecondMs) <= ticks)
            return step * kSecondMs;
    }
    return kSteps.back() * kSecondMs *
           std::max<qint64>(1, spanMs / (kSteps.back() * kSecondMs * ticks));
}

} // namespace

SurveyHeatmap::SurveyHeatmap(const SurveyLog &log, const QString &title)
    : m_log(log), m_title(title)
{}

QRect SurveyHeatmap::cellArea(const QRect &target)
{
    return target.adjusted(kLeftMargin, kTopMargin, -kRightMargin, -kBottomMargin);
}

SurveyHeatmap::TimeSpan SurveyHeatmap::timeSpan() const
{
    TimeSpan span;
    const qsizetype rows = m_log.rows.size();
    span.order.resize(rows);
    std::iota(span.order.begin(), span.order.end(), qsizetype(0));
    // Sorts indices, not rows, so the log stays as it is; rows with equal times keep the log's
    // order.
    std::stable_sort(span.order.begin(), span.order.end(), [this](qsizetype a, qsizetype b) {
        return m_log.rows[a].time < m_log.rows[b].time;
    });
    QList<qint64> steps;
    for (qsizetype i = 0; i < rows; ++i) {
        const qint64 at = m_log.rows[span.order[i]].time.toMSecsSinceEpoch();
        span.rowStartMs.append(at);
        // Rows with the same time give no step, as zeros would pull the median down.
        if (i > 0 && at > span.rowStartMs[i - 1])
            steps.append(at - span.rowStartMs[i - 1]);
    }
    const qint64 usual = medianStep(steps);
    for (qsizetype i = 0; i < rows; ++i) {
        // The last row has no next one to end it and is given the usual length.
        const qint64 toNext = i + 1 < rows ? span.rowStartMs[i + 1] - span.rowStartMs[i] : usual;
        // With a usual step of 10 s, a sweep followed after 25 s lasts 25 s, but one followed
        // after 60 s lasts 10 s and the other 50 s stay without a level.
        span.rowLengthMs.append(toNext > kGapFactor * usual ? usual : toNext);
    }
    // first() must not be called on an empty list, so a log without rows may not come here.
    span.startMs = span.rowStartMs.first();
    // Keeps the span above zero, since drawCells() and drawTimeAxis() divide by it.
    span.endMs = span.startMs + 1;
    for (qsizetype i = 0; i < rows; ++i)
        span.endMs = std::max(span.endMs, span.rowStartMs[i] + span.rowLengthMs[i]);
    return span;
}

void SurveyHeatmap::render(QPainter &painter, const QRect &target) const
{
    painter.save();
    painter.fillRect(target, Qt::white);
    const QRect cells = cellArea(target);
    const TimeSpan span = timeSpan();
    drawCells(painter, cells, span);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // An outline reaches one pixel past its rectangle at the right and bottom, so this one runs
    // just outside the cells on all four sides.
    painter.drawRect(cells.adjusted(-1, -1, 0, 0));
    drawTimeAxis(painter, cells, span);
    drawChannelAxis(painter, cells);

    painter.setFont(heatmapFont(16, true));
    painter.drawText(QRect(target.left(), target.top() + 8, target.width(), 24), Qt::AlignCenter,
                     m_title);
    painter.setFont(heatmapFont(12));
    const QDateTime first = QDateTime::fromMSecsSinceEpoch(span.startMs);
    // The start of the latest sweep, not span.endMs, which includes that sweep's assumed length.
    const QDateTime last = m_log.rows[span.order.last()].time;
    const QString subtitle =
        QStringLiteral("%1 sweeps from %2 to %3, channels %4 to %5")
            .arg(m_log.rows.size())
            .arg(first.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 last.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            .arg(m_log.columns.first().channel)
            .arg(m_log.columns.last().channel);
    painter.drawText(QRect(target.left(), target.top() + 30, target.width(), 20), Qt::AlignCenter,
                     subtitle);

    painter.setFont(heatmapFont(12));
    // Starts 24 pixels lower than the cells to leave room for the "dBm" that drawLevelScale()
    // writes above the bar.
    const QRect bar(cells.right() + 24, cells.top() + 24, kScaleWidth, cells.height() - 24);
    drawLevelScale(painter, bar);
    const QRect noLevel(bar.left(), cells.bottom() + 12, kScaleWidth, 12);
    painter.fillRect(noLevel, noLevelColour());
    painter.drawRect(noLevel.adjusted(0, 0, -1, -1));
    painter.drawText(QPoint(noLevel.right() + 5, noLevel.bottom()), QStringLiteral("none"));
    painter.restore();
}

// Each line of the picture shows the highest level of the sweeps in it.
void SurveyHeatmap::drawCells(QPainter &painter, const QRect &cells, const TimeSpan &span) const
{
    const int lines = std::max(cells.height(), 1);
    const qsizetype columns = m_log.columns.size();
    // Starts out all missing and is merged with std::max, which works only while kMissing is below
    // every real level.
    QList<qint16> grid(lines * columns, SurveyLog::kMissing);
    const double perMs = double(lines) / double(span.endMs - span.startMs);
    for (qsizetype i = 0; i < span.order.size(); ++i) {
        const SurveyLog::Row &row = m_log.rows[span.order[i]];
        // Newest at the top: line 0 is the end of the span.
        const double bottom = (span.endMs - span.rowStartMs[i]) * perMs;
        const double top = bottom - span.rowLengthMs[i] * perMs;
        const int from = std::clamp(int(std::floor(top)), 0, lines - 1);
        // The bottom edge belongs to the next line, hence the - 1. The lower bound `from` gives
        // even a sweep much shorter than a line one line of its own, so it does not vanish.
        const int to = std::clamp(int(std::ceil(bottom)) - 1, from, lines - 1);
        for (int line = from; line <= to; ++line) {
            qint16 *cell = grid.data() + line * columns;
            // Each row must hold a level, or kMissing, for every column of the log.
            for (qsizetype c = 0; c < columns; ++c)
                cell[c] = std::max(cell[c], row.levels[c]);
        }
    }
    // One pixel per channel, stretched to the width of the cells when drawn. RGB32 stores each
    // pixel as a QRgb, which the cast of the scan line below relies on.
    QImage image(int(columns), lines, QImage::Format_RGB32);
    const QRgb none = noLevelColour().rgb();
    for (int line = 0; line < lines; ++line) {
        auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(line));
        const qint16 *cell = grid.constData() + line * columns;
        for (qsizetype c = 0; c < columns; ++c)
            pixels[c] = cell[c] == SurveyLog::kMissing ? none : levelColour(cell[c]);
    }
    // Smoothing would blend neighbouring channels into colours that stand for levels nobody
    // measured.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(cells, image);
}

void SurveyHeatmap::drawTimeAxis(QPainter &painter, const QRect &cells, const TimeSpan &span) const
{
    painter.setFont(heatmapFont(12));
    const QFontMetrics metrics(painter.font());
    const qint64 spanMs = span.endMs - span.startMs;
    // Room for a tick about every 60 pixels, and never fewer than two: 600 pixels allow 10.
    const qint64 step = timeStep(spanMs, std::max(2, cells.height() / 60));
    // Once the span crosses local midnight a time alone would be ambiguous, so the labels carry
    // the date.
    const bool days = QDateTime::fromMSecsSinceEpoch(span.startMs).date() !=
                      QDateTime::fromMSecsSinceEpoch(span.endMs).date();
    const QString format =
        days ? QStringLiteral("MM-dd HH:mm")
             : (step < 60 * kSecondMs ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
    // Ticks on whole steps of the local clock.
    const qint64 offsetMs =
        qint64(QDateTime::fromMSecsSinceEpoch(span.startMs).offsetFromUtc()) * kSecondMs;
    // Rounds the start up to a whole step in local time, then goes back to UTC. At UTC+1 with a 6
    // h step, a start at 06:10 local gives a first tick at 12:00 local, which is 11:00 UTC;
    // without the offset, ticks would fall on 07:00 and 13:00.
    qint64 tick = ((span.startMs + offsetMs + step - 1) / step) * step - offsetMs;
    for (; tick <= span.endMs; tick += step) {
        // Measured down from the end of the span, as in drawCells(), so a tick lines up with the
        // sweeps of its time.
        const int y =
            cells.top() + int(std::lround(double(span.endMs - tick) / spanMs * cells.height()));
        painter.drawLine(cells.left() - 5, y, cells.left() - 1, y);
        const QString label = QDateTime::fromMSecsSinceEpoch(tick).toString(format);
        painter.drawText(QPoint(cells.left() - 8 - metrics.horizontalAdvance(label),
                                y + metrics.ascent() / 2 - 1),
                         label);
    }
    painter.drawText(QRect(cells.left() - kLeftMargin, cells.top() - 22, kLeftMargin - 8, 18),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Time"));
}

void SurveyHeatmap::drawChannelAxis(QPainter &painter, const QRect &cells) const
{
    painter.setFont(heatmapFont(12));
    const QFontMetrics metrics(painter.font());
    const qsizetype columns = m_log.columns.size();
    const double width = double(cells.width()) / double(columns);
    // The width of a typical frequency label and a gap, so that neighbours do not touch.
    const int labelWidth = metrics.horizontalAdvance(QStringLiteral("000.0000")) + 12;
    int every = 1;
    for (const int candidate : {1, 2, 5, 10, 20, 25, 50, 100}) {
        every = candidate;
        // At 4 pixels per channel and a label width of 62, every 20th channel is labelled: 10
        // channels give 40 pixels, 20 give 80. If even 100 is too narrow, it stays at 100.
        if (width * candidate >= labelWidth)
            break;
    }
    for (qsizetype c = 0; c < columns; ++c) {
        const SurveyColumn &column = m_log.columns[c];
        // Goes by channel number, not column, so a log starting at channel 3 is still labelled at
        // 5, 10, 15.
        if (column.channel % every != 0)
            continue;
        // Half a column further on, the middle of the channel's cells.
        const int x = cells.left() + int(std::lround((c + 0.5) * width));
        painter.drawLine(x, cells.bottom() + 1, x, cells.bottom() + 5);
        const QString frequency = column.frequency.isEmpty()
                                      ? QStringLiteral("ch %1").arg(column.channel)
                                      : column.frequency;
        const int half = metrics.horizontalAdvance(frequency) / 2;
        painter.drawText(QPoint(x - half, cells.bottom() + 8 + metrics.ascent()), frequency);
        // The channel number already stands in place of the missing frequency, so a second line
        // would repeat it.
        if (column.frequency.isEmpty())
            continue;
        const QString channel = QStringLiteral("ch %1").arg(column.channel);
        painter.drawText(QPoint(x - metrics.horizontalAdvance(channel) / 2,
                                cells.bottom() + 8 + metrics.ascent() + metrics.height()),
                         channel);
    }
    painter.drawText(QRect(cells.left(), cells.bottom() + 8 + 2 * metrics.height(), cells.width(),
                           metrics.height() + 4),
                     Qt::AlignCenter, QStringLiteral("Frequency [MHz] / channel"));
}

bool SurveyHeatmap::save(const QString &path, QString *error) const
{
    // Returns false every time, so callers can return it directly or put it after ||.
    const auto fail = [error, &path](const QString &why) {
        if (error)
            *error = path + QStringLiteral(": ") + why;
        return false;
    };
    // Lower case, so that .PNG is accepted like .png.
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QRect whole(QPoint(0, 0), kSize);
    if (suffix == QLatin1String("png")) {
        QImage image(kSize, QImage::Format_RGB32);
        QPainter painter(&image);
        // A new QImage holds undefined pixels; render() fills the whole target with white before
        // it draws.
        render(painter, whole);
        // Painting has to end before the image is written out.
        painter.end();
        return image.save(path, "PNG") || fail(QStringLiteral("cannot be written"));
    }
    // Checked before the file is opened, since opening truncates it: a wrong extension leaves an
    // existing file untouched.
    if (suffix != QLatin1String("svg") && suffix != QLatin1String("pdf"))
        return fail(QStringLiteral("the picture's type goes by its extension: .png, .svg or .pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(file.errorString());
    bool drawn = false;
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(kSize);
        svg.setViewBox(whole);
        svg.setTitle(m_title);
        // Declared after the generator and so destroyed before it, which ends the painting and
        // completes the document while the file is still open. The PDF branch relies on the same
        // order.
        QPainter painter;
        drawn = painter.begin(&svg);
        if (drawn)
            render(painter, whole);
    } else {
        QPdfWriter pdf(&file);
        constexpr int kDotsPerInch = 96;
        pdf.setResolution(kDotsPerInch);
        // Pixels become points at 72 to the inch: 960 pixels at 96 dots per inch make 720 points.
        // The page is then exactly kSize units large and the layout fits it unscaled.
        pdf.setPageSize(QPageSize(QSizeF(kSize) * 72.0 / kDotsPerInch, QPageSize::Point));
        // Without margins the origin is the corner of the page, where `whole` begins.
        pdf.setPageMargins(QMarginsF());
        pdf.setTitle(m_title);
        QPainter painter;
        drawn = painter.begin(&pdf);
        if (drawn)
            render(painter, whole);
    }
    file.close();
    return (drawn && file.error() == QFileDevice::NoError) ||
           fail(QStringLiteral("cannot be written"));
}

} // namespace zmt::survey
