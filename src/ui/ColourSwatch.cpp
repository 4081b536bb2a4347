/*
 * Draws a push button as a lamp with its caption, using the text and click handling of
 * QAbstractButton. sizeHint() and paintEvent() both take the lamp's size from ledDiameter(), so
 * the room asked for follows the font together with the drawing.
 */
#include "ui/ColourSwatch.h"

#include "ui/Lamp.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace zmt::ui {

namespace {

constexpr int kSpacing = 6;

} // namespace

ColourSwatch::ColourSwatch(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setText(caption);
    setCursor(Qt::PointingHandCursor);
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
    const int diameter = ledDiameter();
    return {diameter + kSpacing + fontMetrics().horizontalAdvance(text()) + 2, diameter + 2};
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int diameter = ledDiameter();
    // Centred on the height, one pixel in from the left: a diameter of 20 in a height of 30 starts
    // at y 5.
    const QRectF led(1, (height() - diameter) / 2.0, diameter, diameter);
    paintLamp(painter, led, m_colour, palette().color(QPalette::Dark));

    // For that lamp the text starts at 21 + 6 = 27; the rectangle runs past the right edge, where
    // the widget clips it.
    const QRect caption(int(led.right()) + kSpacing, 0, width(), height());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = caption.adjusted(-2, 0, 0, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace zmt::ui
