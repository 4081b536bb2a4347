#include "ui/QuietScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace zmt::ui {

QuietScrollBar::QuietScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    setAutoFillBackground(true);
}

void QuietScrollBar::sliderChange(SliderChange change)
{
    const bool moved = change == SliderRangeChange || change == SliderValueChange;
    if (moved && look() == m_painted)
        return;
    QScrollBar::sliderChange(change);
}

void QuietScrollBar::paintEvent(QPaintEvent *event)
{
    m_painted = look();
    QScrollBar::paintEvent(event);
}

// The arrows of some styles look disabled at either end.
QuietScrollBar::Look QuietScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        value() == minimum(), value() == maximum()};
}

} // namespace zmt::ui
