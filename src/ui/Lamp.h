#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace zmt::ui {

// Paints a round lamp in `face`: a highlight towards the upper left and a
// darker rim make a flat colour read as a lit lamp, whatever colour it is.
void paintLamp(QPainter &painter, const QRectF &area, const QColor &face, const QColor &outline);

} // namespace zmt::ui
