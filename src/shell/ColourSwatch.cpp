/*
 * Paints a button as a round lamp in a settable colour with its caption to the right. The lamp
 * grows with the font, and sizeHint() and paintEvent() share ledDiameter() and kSpacing, so the
 * two must change together to keep the caption inside the hinted size.
 */
#include "shell/ColourSwatch.h"

#include <QPainter>
#include <QRadialGradient>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace zmt::shell {

namespace {

constexpr int kSpacing = 6;

} // namespace

ColourSwatch::ColourSwatch(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    // The Tab key reaches the swatch, while a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void ColourSwatch::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

int ColourSwatch::ledDiameter() const
{
    return fontMetrics().height() + 4;
}

QSize ColourSwatch::sizeHint() const
{
    // With a font 16 high and a caption 40 wide the lamp is 20 across and the hint is 68 x 22.
    const int diameter = ledDiameter();
    return {diameter + kSpacing + fontMetrics().horizontalAdvance(text()) + 2, diameter + 2};
}

// A highlight towards the upper left and a darker rim make the flat colour
// read as a lit lamp, whatever colour it is.
void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const int diameter = ledDiameter();
    const QRectF led(1, (height() - diameter) / 2.0, diameter, diameter);
    // For a diameter of 20 the light's centre lies 4 left of and 4 above the middle, with a radius
    // of 12.5. The lower right rim is further away than that and takes the last, darkest colour.
    QRadialGradient light(led.center() - QPointF(diameter / 5.0, diameter / 5.0), diameter / 1.6);
    light.setColorAt(0.0, m_colour.lighter(170));
    light.setColorAt(0.45, m_colour);
    light.setColorAt(1.0, m_colour.darker(150));
    painter.setBrush(light);
    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    painter.drawEllipse(led);

    const QRect caption(int(led.right()) + kSpacing, 0, width(), height());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        // initFrom() sets the whole widget as the rectangle, so the caption's is assigned after
        // it.
        focus.initFrom(this);
        focus.rect = caption.adjusted(-2, 0, 0, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace zmt::shell
