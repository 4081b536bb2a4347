/*
 * Reduces Qt pens, brushes and rectangles to the specs and pixel boxes that a record writer takes.
 * Most paints are first cut down to one colour, then flattened with the given opacity; hatches
 * keep their pattern and go straight to the flattening. When nothing visible is left, the result
 * is a null pen or a default BrushSpec. The functions share no state, so the order of calls does
 * not matter.
 */
#include "metafile/PaintMapping.h"

#include <QGradient>
#include <QImage>
#include <cmath>
#include <uemf.h>

namespace zmt::metafile {

namespace {

// A custom dash pattern is not carried over: it becomes the stock dash.
quint32 lineStyle(Qt::PenStyle style)
{
    switch (style) {
    case Qt::DashLine:
    case Qt::CustomDashLine:
        return U_PS_DASH;
    case Qt::DotLine:
        return U_PS_DOT;
    case Qt::DashDotLine:
        return U_PS_DASHDOT;
    case Qt::DashDotDotLine:
        return U_PS_DASHDOTDOT;
    default:
        return U_PS_SOLID;
    }
}

quint32 capAndJoin(const QPen &pen)
{
    quint32 bits = U_PS_GEOMETRIC;
    if (pen.capStyle() == Qt::FlatCap)
        bits |= U_PS_ENDCAP_FLAT;
    else if (pen.capStyle() == Qt::SquareCap)
        bits |= U_PS_ENDCAP_SQUARE;
    else
        bits |= U_PS_ENDCAP_ROUND;
    if (pen.joinStyle() == Qt::BevelJoin)
        bits |= U_PS_JOIN_BEVEL;
    else if (pen.joinStyle() == Qt::RoundJoin)
        bits |= U_PS_JOIN_ROUND;
    else
        bits |= U_PS_JOIN_MITER;
    return bits;
}

// How much of each cell Qt's dense patterns cover.
qreal denseCoverage(Qt::BrushStyle style)
{
    switch (style) {
    case Qt::Dense1Pattern:
        return 0.94;
    case Qt::Dense2Pattern:
        return 0.88;
    case Qt::Dense3Pattern:
        return 0.63;
    case Qt::Dense4Pattern:
        return 0.5;
    case Qt::Dense5Pattern:
        return 0.37;
    case Qt::Dense6Pattern:
        return 0.12;
    default:
        return 0.06;
    }
}

std::optional<int> hatchStyle(Qt::BrushStyle style)
{
    switch (style) {
    case Qt::HorPattern:
        return U_HS_HORIZONTAL;
    case Qt::VerPattern:
        return U_HS_VERTICAL;
    case Qt::CrossPattern:
        return U_HS_CROSS;
    case Qt::BDiagPattern:
        return U_HS_BDIAGONAL;
    case Qt::FDiagPattern:
        return U_HS_FDIAGONAL;
    case Qt::DiagCrossPattern:
        return U_HS_DIAGCROSS;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QRgb> flattenColour(const QColor &colour, qreal opacity)
{
    const qreal alpha = colour.alphaF() * opacity;
    // Below half an 8-bit step of alpha the colour counts as invisible.
    if (alpha < 0.5 / 255)
        return std::nullopt;
    // Opaque red at opacity 0.5 gives (255, 128, 128), since 127.5 rounds up.
    const auto over = [alpha](int c) { return qRound(c * alpha + 255 * (1 - alpha)); };
    return qRgb(over(colour.red()), over(colour.green()), over(colour.blue()));
}

QColor representativeColour(const QBrush &brush)
{
    if (const QGradient *gradient = brush.gradient()) {
        const QGradientStops stops = gradient->stops();
        if (stops.isEmpty())
            return Qt::black;
        // Stops between the first and the last are ignored: opaque red to blue gives (127, 0,
        // 127).
        const QColor a = stops.first().second;
        const QColor b = stops.last().second;
        return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2,
                      (a.blue() + b.blue()) / 2, (a.alpha() + b.alpha()) / 2);
    }
    if (brush.style() == Qt::TexturePattern)
        return brush.textureImage()
            .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .pixelColor(0, 0);
    return brush.color();
}

PenSpec penSpec(const QPen &pen, const QTransform &toDevice, qreal opacity)
{
    const auto colour = flattenColour(representativeColour(pen.brush()), opacity);
    if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush || !colour)
        return nullPen();
    qreal width = pen.widthF();
    // The square root of the area scale evens out unequal axes: scales of 2 and 8 turn a width of
    // 1.5 into 6. A mirroring transform has a negative determinant, hence the abs().
    if (!pen.isCosmetic())
        width *= std::sqrt(std::abs(toDevice.determinant()));
    const int pixels = std::max(1, qRound(width));
    PenSpec spec{lineStyle(pen.style()), pixels, *colour};
    // One-pixel pens stay without the geometric bit, cap and join.
    if (pixels > 1)
        spec.style |= capAndJoin(pen);
    return spec;
}

PenSpec nullPen()
{
    // The fixed width and colour let null pens compare equal, so useObject() can find the cached
    // one.
    return PenSpec{U_PS_NULL, 1, 0};
}

BrushSpec brushSpec(const QBrush &brush, qreal opacity)
{
    const Qt::BrushStyle style = brush.style();
    if (style == Qt::NoBrush)
        return {};
    if (const auto hatch = hatchStyle(style)) {
        const auto colour = flattenColour(brush.color(), opacity);
        return colour ? BrushSpec{BrushSpec::Kind::Hatched, *colour, *hatch} : BrushSpec{};
    }
    QColor colour = representativeColour(brush);
    // Relies on Qt numbering the dense styles consecutively. Coverage scales the alpha, so opaque
    // black in Dense4Pattern comes out mid grey.
    if (style >= Qt::Dense1Pattern && style <= Qt::Dense7Pattern)
        colour.setAlphaF(colour.alphaF() * denseCoverage(style));
    const auto flat = flattenColour(colour, opacity);
    return flat ? BrushSpec{BrushSpec::Kind::Solid, *flat, 0} : BrushSpec{};
}

QRect pixelRect(const QRectF &rect)
{
    const QRectF r = rect.normalized();
    // QRect's corners are inclusive, hence the -1: 0.4 to 3.6 rounds to 0 and 4 and gives pixels 0
    // to 3. Edges that round to the same value give an empty rectangle.
    return QRect(QPoint(qRound(r.left()), qRound(r.top())),
                 QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
}

} // namespace zmt::metafile
