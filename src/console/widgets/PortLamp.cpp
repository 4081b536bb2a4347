/*
 * Paints a port's lamp from the button's checked state.
 */
#include "console/widgets/PortLamp.h"

#include "ui/Lamp.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace zmt::console {
namespace {

constexpr int kLamp = 14;

} // namespace

PortLamp::PortLamp(const QColor &lit, const QColor &dark, bool clickable, QWidget *parent)
    : QAbstractButton(parent), m_lit(lit), m_dark(dark)
{
    setCheckable(true);
    if (clickable) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    } else {
        setFocusPolicy(Qt::NoFocus);
        // The button stays checkable, so mouse events must pass it by: otherwise a click would
        // flip a lamp that only shows.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

QSize PortLamp::sizeHint() const
{
    return {kLamp + 6, kLamp + 4};
}

void PortLamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Half pixels keep the lamp centred at odd sizes: a width of 21 leaves (21 - 14) / 2.0 = 3.5
    // on each side.
    const QRectF lamp((width() - kLamp) / 2.0, (height() - kLamp) / 2.0, kLamp, kLamp);
    ui::paintLamp(painter, lamp, isChecked() ? m_lit : m_dark, palette().color(QPalette::Mid));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace zmt::console
