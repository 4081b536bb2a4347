#pragma once

#include "metafile/RecordWriter.h"

#include <QBrush>
#include <QGradient>
#include <QPainterPath>
#include <QTransform>
#include <optional>

namespace zmt::metafile {

// A linear gradient in device pixels.
struct LinearShade
{
    QPointF start;
    QPointF finalStop;
    QGradientStops stops;
    QGradient::Spread spread = QGradient::PadSpread;

    QColor colourAt(qreal t) const;
};

// The brush's gradient in device pixels; logicalBounds is the filled shape's
// bounding box before the transform, for gradients relative to the object.
// Radial and conical gradients give nullopt: GDI has nothing like them.
std::optional<LinearShade> linearShade(const QBrush &brush, const QTransform &toDevice,
                                       const QRectF &logicalBounds, QSize deviceSize);

// Fills the device shape with the shade and no outline. An upright
// rectangle shaded along an axis becomes gradient records where the format
// has them (one per pair of neighbouring stops, so several stops come out
// exactly); everything else becomes bands of solid colour across the
// gradient, clipped to the shape.
void fillShade(RecordWriter &writer, const LinearShade &shade, const QPainterPath &deviceShape,
               const std::optional<QRect> &uprightRect, qreal opacity);

} // namespace zmt::metafile
