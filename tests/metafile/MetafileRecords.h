#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>
#include <cstring>

// The records of a metafile as laid out in the file, for tests to look
// into what the writer wrote. EMF records are typed by a 32-bit number and
// sized in bytes; WMF records by a 16-bit function and sized in words.
namespace records {

struct Record
{
    quint32 type;
    qsizetype offset; // of the record in the file
    qsizetype size;   // bytes
};

template <typename T> T field(const QByteArray &file, qsizetype at)
{
    T value{};
    if (at >= 0 && at + qsizetype(sizeof(T)) <= file.size())
        std::memcpy(&value, file.constData() + at, sizeof value);
    return qFromLittleEndian(value);
}

// Empty when a record runs past the end of the file.
QList<Record> emfRecords(const QByteArray &file);
// After the placeable header and the metafile header.
QList<Record> wmfRecords(const QByteArray &file);

// EMF record types and WMF functions the tests look for.
enum Emf : quint32 {
    EmfHeader = 1,
    EmfPolygon = 3,
    EmfPolyline = 4,
    EmfPolyPolygon = 8,
    EmfEof = 14,
    EmfSetTextAlign = 22,
    EmfSetTextColor = 24,
    EmfSaveDc = 33,
    EmfRestoreDc = 34,
    EmfIntersectClipRect = 30,
    EmfSelectObject = 37,
    EmfCreatePen = 38,
    EmfCreateBrushIndirect = 39,
    EmfDeleteObject = 40,
    EmfEllipse = 42,
    EmfRectangle = 43,
    EmfExtCreateFontIndirectW = 82,
    EmfExtTextOutW = 84,
    EmfStretchDiBits = 81,
    EmfExtCreatePen = 95,
    EmfGradientFill = 118,
};
enum Wmf : quint32 {
    WmfEof = 0x0000,
    WmfSaveDc = 0x001E,
    WmfRestoreDc = 0x0127,
    WmfSelectObject = 0x012D,
    WmfDeleteObject = 0x01F0,
    WmfSetTextColor = 0x0209,
    WmfSetTextAlign = 0x012E,
    WmfCreatePenIndirect = 0x02FA,
    WmfCreateFontIndirect = 0x02FB,
    WmfCreateBrushIndirect = 0x02FC,
    WmfPolygon = 0x0324,
    WmfPolyline = 0x0325,
    WmfIntersectClipRect = 0x0416,
    WmfEllipse = 0x0418,
    WmfRectangle = 0x041B,
    WmfPolyPolygon = 0x0538,
    WmfExtTextOut = 0x0A32,
    WmfStretchDib = 0x0F43,
};

} // namespace records
