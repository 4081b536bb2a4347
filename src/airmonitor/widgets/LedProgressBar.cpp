#include "airmonitor/widgets/LedProgressBar.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zmt::airmonitor {

LedProgressBar::LedProgressBar(QWidget *parent) : QWidget(parent)
{
    setToolTip(QStringLiteral("Display the progress of data acquisition."));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // It fills all of itself, so a new value repaints the bar alone rather
    // than the page, tabs and window beneath it as well, six times a second
    // while a scan runs.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LedProgressBar::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    update();
}

void LedProgressBar::setValue(int value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void LedProgressBar::setStyle(Style style)
{
    m_style = style;
    update();
}

QSize LedProgressBar::sizeHint() const
{
    return {200, 16};
}

void LedProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect frame = rect();
    painter.fillRect(frame, QColor(0x10, 0x10, 0x10));
    const QRect inner = frame.adjusted(2, 2, -2, -2);
    const int segments = std::max(1, (inner.width() + kGap) / (kSegmentWidth + kGap));
    const double span = std::max(1, m_maximum - m_minimum);
    const double fraction = std::clamp((m_value - m_minimum) / span, 0.0, 1.0);
    const bool inRange = m_value >= m_minimum && m_value <= m_maximum;
    // LED: lit up to the value, none at the minimum; Point: the value's segment.
    const int litUpTo = int(std::lround(fraction * segments));
    const int at = std::min(segments - 1, int(fraction * segments));
    for (int i = 0; i < segments; ++i) {
        const bool lit = m_style == Style::Led ? i < litUpTo : inRange && i == at;
        const QRect segment(inner.left() + i * (kSegmentWidth + kGap), inner.top(), kSegmentWidth,
                            inner.height());
        painter.fillRect(segment, lit ? QColor(0x00, 0xFF, 0x00) : QColor(0x00, 0x40, 0x00));
    }
}

} // namespace zmt::airmonitor
