/*
 * Measures lines of text, draws a box just large enough for them and writes them into it from the
 * top down. ChartTextLayer fetches its lines and the plot area afresh at each draw, so neither
 * goes stale between replots.
 */
#include "survey/widgets/ChartTextBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace zmt::survey {

void drawChartTextBox(QPainter &painter, const QRect &area, const QStringList &lines,
                      Qt::Alignment corner)
{
    if (lines.isEmpty())
        return;
    constexpr int kPadding = 4;
    constexpr int kInset = 6;
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const QSize size(width + 2 * kPadding, int(lines.size()) * metrics.height() + 2 * kPadding);
    // An alignment without AlignRight puts the box at the left; it hangs from the top either way.
    const int left = corner.testFlag(Qt::AlignRight) ? area.right() - kInset - size.width()
                                                     : area.left() + kInset;
    const QRect box(QPoint(left, area.top() + kInset), size);
    painter.setPen(QColor(0x60, 0x60, 0x60));
    painter.setBrush(QColor(255, 255, 255, 215));
    painter.drawRect(box);
    painter.setPen(Qt::black);
    // drawText() takes the baseline, so the first line sits one ascent below the padding.
    int y = box.top() + kPadding + metrics.ascent();
    for (const QString &line : lines) {
        painter.drawText(QPoint(box.left() + kPadding, y), line);
        y += metrics.height();
    }
    painter.restore();
}

ChartTextLayer::ChartTextLayer(QCustomPlot *plot, Qt::Alignment corner, Source source)
    : airmonitor::ChartLayerable(plot, QStringLiteral("overlay")), m_corner(corner),
      m_source(std::move(source))
{}

void ChartTextLayer::draw(QCPPainter *painter)
{
    // m_source is called unchecked, so it must hold a callable.
    drawChartTextBox(*painter, mParentPlot->axisRect()->rect(), m_source(), m_corner);
}

} // namespace zmt::survey
