#pragma once

#include <QRgb>
#include <QString>

namespace zmt::metafile {

// The drawing objects of a metafile, in device pixels and GDI terms. The
// paint engine reduces Qt's pens, brushes and fonts to these; the record
// writers turn them into the object records of their format. Colours are
// opaque: a metafile has no alpha, so the engine flattens it first.

struct PenSpec
{
    quint32 style = 0; // GDI pen style bits: line style, end cap, join, geometric
    int width = 1;     // device pixels
    QRgb colour = 0;

    bool operator==(const PenSpec &) const = default;
};

struct BrushSpec
{
    enum class Kind { Null, Solid, Hatched };
    Kind kind = Kind::Null;
    QRgb colour = 0;
    int hatch = 0; // GDI hatch style, for Kind::Hatched

    bool operator==(const BrushSpec &) const = default;
};

struct FontSpec
{
    QString family;
    int height = 0;     // em height in pixels, written negative (character height)
    int weight = 400;   // 100 .. 900
    int escapement = 0; // tenths of a degree, counter-clockwise
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontSpec &) const = default;
};

} // namespace zmt::metafile
