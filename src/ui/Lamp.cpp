/*
 * Fills a circle with a three-stop radial gradient, leaving the painter's state as it was.
 */
#include "ui/Lamp.h"

#include <QPainter>
#include <QRadialGradient>

namespace zmt::ui {

void paintLamp(QPainter &painter, const QRectF &area, const QColor &face, const QColor &outline)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal diameter = area.width();
    // At a width of 20 the light sits 4 left of and 4 above the centre and fades over 12.5.
    QRadialGradient light(area.center() - QPointF(diameter / 5.0, diameter / 5.0), diameter / 1.6);
    light.setColorAt(0.0, face.lighter(170));
    light.setColorAt(0.45, face);
    light.setColorAt(1.0, face.darker(150));
    painter.setBrush(light);
    painter.setPen(QPen(outline, 1));
    painter.drawEllipse(area);
    painter.restore();
}

} // namespace zmt::ui
