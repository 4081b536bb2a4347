#pragma once

#include "metafile/GdiObjects.h"

#include <QBrush>
#include <QPen>
#include <QRect>
#include <QTransform>
#include <optional>

namespace zmt::metafile {

// From Qt's painting state to the metafile's objects. A metafile has no
// alpha: a translucent colour is laid over white, as it shows on paper and
// on the charts' light backgrounds, and a fully transparent one is nothing.
std::optional<QRgb> flattenColour(const QColor &colour, qreal opacity);

// The one colour that stands for a brush where the format has no better
// way to draw it: the brush's colour, a gradient's middle, a texture's mean.
QColor representativeColour(const QBrush &brush);

PenSpec penSpec(const QPen &pen, const QTransform &toDevice, qreal opacity);
PenSpec nullPen();

// Solid and hatched brushes; gradients are drawn by GradientFill, and the
// dense patterns and textures, which GDI records cannot carry, as their
// mean colour.
BrushSpec brushSpec(const QBrush &brush, qreal opacity);

// The device pixels whose centres lie inside the rectangle.
QRect pixelRect(const QRectF &rect);

} // namespace zmt::metafile
