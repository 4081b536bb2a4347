/*
 * Turns levels in dBm into colours by way of a table with one entry per dBm, filled once by
 * blending between a few fixed stops. levelColour() and the scale bar read the same table, so a
 * picture and the scale beside it cannot disagree.
 */
#include "survey/widgets/LevelColours.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace zmt::survey {
namespace {

// A colour and its place on the scale, from 0 at kScaleLowest to 1 at kScaleHighest. The stops
// must stand in rising order with no two at the same place, as interpolatedColour() divides by
// their distance.
struct ColourStop
{
    double at;
    QRgb colour;
};

// Evenly readable steps of hue for the usual landscape: noise floors in the
// blues, busy channels in yellow and red.
constexpr std::array<ColourStop, 7> kColourStops{{{0.00, 0x000030},
                                                  {0.15, 0x0000C8},
                                                  {0.35, 0x00A0FF},
                                                  {0.50, 0x00E070},
                                                  {0.65, 0xE0E000},
                                                  {0.80, 0xFF8000},
                                                  {1.00, 0xFF0000}}};

// Both ends count: -10 - -140 + 1 = 131 levels.
constexpr int kScaleLevels = kScaleHighest - kScaleLowest + 1;

QRgb interpolatedColour(double t)
{
    // The search leaves out the first stop, so there is one before the stop found, and the last,
    // which is what find_if returns when nothing matches. 0.9 thus falls between the stops at 0.80
    // and 1.00.
    const auto upper = std::find_if(kColourStops.begin() + 1, kColourStops.end() - 1,
                                    [t](const ColourStop &stop) { return t <= stop.at; });
    const ColourStop &a = *(upper - 1);
    const ColourStop &b = *upper;
    // For t = 0.25, between the stops at 0.15 and 0.35, f is one half and green comes out halfway
    // from 0 to 160, at 80.
    const double f = std::clamp((t - a.at) / (b.at - a.at), 0.0, 1.0);
    const auto mix = [f](int x, int y) { return int(std::lround(x + (y - x) * f)); };
    return qRgb(mix(qRed(a.colour), qRed(b.colour)), mix(qGreen(a.colour), qGreen(b.colour)),
                mix(qBlue(a.colour), qBlue(b.colour)));
}

const std::array<QRgb, kScaleLevels> &colourTable()
{
    static const std::array<QRgb, kScaleLevels> table = [] {
        std::array<QRgb, kScaleLevels> colours{};
        for (int i = 0; i < kScaleLevels; ++i)
            colours[std::size_t(i)] = interpolatedColour(double(i) / (kScaleLevels - 1));
        return colours;
    }();
    return table;
}

} // namespace

QRgb levelColour(int level)
{
    // -75 dBm reads entry 65; -200 is first raised to -140 and reads entry 0.
    return colourTable()[std::size_t(std::clamp(level, kScaleLowest, kScaleHighest) -
                                     kScaleLowest)];
}

QColor noLevelColour()
{
    return QColor(0xD8, 0xD8, 0xD8);
}

void drawLevelScale(QPainter &painter, const QRect &bar)
{
    // One pixel per dBm, the highest at the top, stretched over the bar.
    static const QImage colours = [] {
        QImage column(1, kScaleLevels, QImage::Format_RGB32);
        for (int i = 0; i < kScaleLevels; ++i)
            column.setPixel(0, i, levelColour(kScaleHighest - i));
        return column;
    }();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(bar, colours);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(painter.font());
    for (int level = kScaleLowest; level <= kScaleHighest; level += 10) {
        const double t = double(level - kScaleLowest) / (kScaleHighest - kScaleLowest);
        // The lowest level lands on the bar's bottom pixel and the highest on its top one, hence
        // height - 1.
        const int y = int(std::lround(bar.bottom() - t * (bar.height() - 1)));
        painter.drawLine(bar.right(), y, bar.right() + 3, y);
        // Every 20 dB and the top end, which -20 would crowd.
        const bool labelled =
            level == kScaleHighest || (level % 20 == 0 && level <= kScaleHighest - 30);
        // Labels stand at -140, -120 and so on up to -40, then at -10; the other ticks stay bare.
        if (!labelled)
            continue;
        painter.drawText(QPoint(bar.right() + 5, y + metrics.ascent() / 2 - 1),
                         QString::number(level));
    }
    // Clear of the top label, which is centred on the bar's top.
    painter.drawText(QPoint(bar.left(), bar.top() - metrics.ascent() / 2 - metrics.descent() - 3),
                     QStringLiteral("dBm"));
    painter.restore();
}

} // namespace zmt::survey
