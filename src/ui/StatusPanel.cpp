/*
 * Paints one line of text on a background it fills itself. setText() stores a changed text and
 * schedules a repaint; paintEvent() shortens it to the current width.
 */
#include "ui/StatusPanel.h"

#include <QPainter>

namespace zmt::ui {
namespace {

constexpr int kMargin = 2;
constexpr int kMinimumWidth = 140;

} // namespace

// Opaque, so that a new text repaints the panel and not the status bar
// beneath it.
StatusPanel::StatusPanel(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Qt no longer clears the background with this set, so paintEvent() must fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusPanel::setText(const QString &text)
{
    // An unchanged text costs no repaint.
    if (text == m_text)
        return;
    m_text = text;
    update();
}

QSize StatusPanel::sizeHint() const
{
    // A font 16 pixels high gives 16 + 2 * 2 = 20.
    return {kMinimumWidth, fontMetrics().height() + 2 * kMargin};
}

QSize StatusPanel::minimumSizeHint() const
{
    return sizeHint();
}

void StatusPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect area = rect().adjusted(kMargin, 0, -kMargin, 0);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(m_text, Qt::ElideRight, area.width()));
}

} // namespace zmt::ui
