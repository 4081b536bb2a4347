#pragma once

#include "metafile/GdiObjects.h"

#include <QByteArray>
#include <QImage>
#include <memory>
#include <uemf.h>

namespace zmt::metafile {

// libUEMF builds every record in memory of its own (malloc); this owns one.
struct FreeRecord
{
    void operator()(char *record) const;
};
using RecordPtr = std::unique_ptr<char, FreeRecord>;

// An image as a device-independent bitmap: a BITMAPINFO with no colour table
// and 24-bit rows from the bottom up, each padded to four bytes. Alpha is
// laid over white, as the image would show on paper.
struct Dib
{
    QByteArray info;
    QByteArray pixels;
};
Dib toDib(const QImage &image);

U_COLORREF colourRef(QRgb colour);

} // namespace zmt::metafile
