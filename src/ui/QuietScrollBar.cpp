#include "ui/QuietScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace zmt::ui {

QuietScrollBar::QuietScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    setAutoFillBackground(true);
}

// A handle that only moved repaints the strip it left and the one it took:
// the groove's gradient spans the whole bar, and filling all of it hands the
// fill to the painter's thread pool, which costs more than the pixels do.
// A style whose bars show as the view scrolls gets the whole update.
void QuietScrollBar::sliderChange(SliderChange change)
{
    const bool moved = change == SliderRangeChange || change == SliderValueChange;
    if (!moved) {
        QScrollBar::sliderChange(change);
        return;
    }
    const Look now = look();
    if (now == m_painted)
        return;
    const bool handleOnly = now.atMinimum == m_painted.atMinimum &&
                            now.atMaximum == m_painted.atMaximum &&
                            !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
    if (!handleOnly) {
        QScrollBar::sliderChange(change);
        return;
    }
    // Styles draw the handle's outline and shadow a little outside its rectangle.
    constexpr int kOutline = 4;
    update((now.handle | m_painted.handle).adjusted(-kOutline, -kOutline, kOutline, kOutline) &
           rect());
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
