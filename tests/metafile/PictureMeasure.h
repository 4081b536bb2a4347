#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

// Coarse features of a picture, for comparing renderings that differ in
// fonts and anti-aliasing but must agree in layout.
namespace measure {

// The box around the pixels within tolerance of the colour, per channel.
QRect colourBox(const QImage &image, const QColor &colour, int tolerance = 40);

// The box around the dark pixels (text, lines) in the region.
QRect inkBox(const QImage &image, const QRect &region);

// The lines of text in the region: boxes around runs of rows with ink,
// split where a blank row lies between them.
QList<QRect> inkLines(const QImage &image, const QRect &region);

// Where the lines of text in the band of a picture read back from a file
// stand apart from the screen's: empty when both hold `count` lines, each
// at the screen's height (within 3 pixels) and starting where it starts
// there (within 4; the readers' fonts differ in width, not in place).
QString inkLinesMismatch(const QImage &screen, const QImage &read, const QRect &band, int count);

// True when each edge lies within the tolerance.
bool near(const QRect &a, const QRect &b, int tolerance);

// The text of every <text> element of an SVG document, run together.
QString svgText(const QByteArray &svg);

// A box as "(x,y wxh)", for failure messages.
QString describe(const QRect &r);

} // namespace measure
