/*
 * Fills the plot's whole viewport with a vertical gradient. clipRect and draw both use the
 * viewport, because a smaller clip would leave the margins around the axes unpainted.
 */
#include "airmonitor/widgets/GradientBackground.h"

namespace zmt::airmonitor {

GradientBackground::GradientBackground(QCustomPlot *plot)
    : ChartLayerable(plot, QStringLiteral("background"))
{}

void GradientBackground::setColours(const QColor &start, const QColor &end)
{
    // The colours are only stored here and show at the next replot.
    m_start = start;
    m_end = end;
}

QRect GradientBackground::clipRect() const
{
    return mParentPlot->viewport();
}

void GradientBackground::draw(QCPPainter *painter)
{
    const QRect all = mParentPlot->viewport();
    QLinearGradient gradient(all.topLeft(), all.bottomLeft());
    gradient.setColorAt(0, m_start);
    gradient.setColorAt(1, m_end);
    painter->fillRect(all, gradient);
}

} // namespace zmt::airmonitor
