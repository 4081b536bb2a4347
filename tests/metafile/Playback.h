#pragma once

#include "MetafileRecords.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// Plays a metafile's object and clip records the way GDI does, checking
// them on the way: an object is created in a free slot (WMF: the lowest),
// selected only while it exists, deleted only when no device context holds
// it, and SaveDC / RestoreDC pair up. Each drawing record is kept with the
// state it is drawn in.
namespace playback {

struct Object
{
    enum Kind { Pen, Brush, Font };
    Kind kind = Pen;
    quint32 style = 0;
    quint32 colour = 0; // as QRgb
    int width = 0;      // pens
    int height = 0;     // fonts
    int escapement = 0;
    int weight = 0;
    QString face;

    static Object pen(quint32 style, quint32 colour, int width)
    {
        Object o;
        o.style = style;
        o.colour = colour;
        o.width = width;
        return o;
    }
    static Object brush(quint32 style, quint32 colour)
    {
        Object o;
        o.kind = Brush;
        o.style = style;
        o.colour = colour;
        return o;
    }
};

struct Drawing
{
    records::Record record;
    std::optional<Object> pen;
    std::optional<Object> brush;
    std::optional<Object> font;
    std::optional<quint32> textColour;
    quint32 textAlign = 0;     // GDI's default: top left
    std::optional<QRect> clip; // device pixels, right and bottom included
};

struct Playback
{
    QList<records::Record> records;
    QList<Drawing> drawings;
    QStringList faults;
    quint32 slotsUsed = 0; // highest slot index used + 1

    QList<Drawing> drawingsOf(quint32 type) const;
};

Playback playEmf(const QByteArray &file);
Playback playWmf(const QByteArray &file);

// A RECTANGLE, ELLIPSE or INTERSECTCLIPRECT box as the pixels it covers.
QRect emfBox(const QByteArray &file, qsizetype offset);
QRect wmfBox(const QByteArray &file, qsizetype offset);

} // namespace playback
