/*
 * Draws a fixed-size lamp in one of two colours, with an optional caption to its right. The
 * setters store state and ask for a repaint; paintEvent() picks the colour from m_on.
 */
#include "ui/LedIndicator.h"

#include "ui/Lamp.h"

#include <QPainter>

namespace zmt::ui {
namespace {

constexpr int kLamp = 12;
constexpr int kGap = 4;

} // namespace

LedIndicator::LedIndicator(const QString &caption, QWidget *parent)
    : QWidget(parent), m_caption(caption)
{
    setAccessibleName(caption);
}

void LedIndicator::setOn(bool on)
{
    // Setting the same state again costs no repaint.
    if (m_on == on)
        return;
    m_on = on;
    update();
}

void LedIndicator::setColours(const QColor &lit, const QColor &dark)
{
    m_lit = lit;
    m_dark = dark;
    update();
}

QSize LedIndicator::sizeHint() const
{
    // A caption 50 wide gives 12 + 54 + 2 = 68; an empty one drops the gap too, leaving 14.
    const int text = m_caption.isEmpty() ? 0 : kGap + fontMetrics().horizontalAdvance(m_caption);
    return {kLamp + text + 2, qMax(kLamp, fontMetrics().height()) + 2};
}

void LedIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF lamp(1, (height() - kLamp) / 2.0, kLamp, kLamp);
    paintLamp(painter, lamp, m_on ? m_lit : m_dark, palette().color(QPalette::Mid));
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        // The text starts at 13 + 4 = 17.
        painter.drawText(QRectF(lamp.right() + kGap, 0, width() - lamp.right() - kGap, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, m_caption);
    }
}

} // namespace zmt::ui
