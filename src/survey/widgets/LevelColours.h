#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace zmt::survey {

// The colours of the survey's pictures of levels (waterfall, heat map): dark
// blue at -140 dBm through cyan, green and yellow to red at -10 dBm; levels
// beyond either end take the end's colour.
inline constexpr int kScaleLowest = -140;
inline constexpr int kScaleHighest = -10;

QRgb levelColour(int level);
// Where no level was measured.
QColor noLevelColour();

// The scale beside a picture: a bar of the colours from kScaleHighest at the
// top to kScaleLowest at the bottom, filling `bar`, labelled every 20 dB and
// at its top end at its right with "dBm" above it. The labels need about 40 pixels.
void drawLevelScale(QPainter &painter, const QRect &bar);

} // namespace zmt::survey
