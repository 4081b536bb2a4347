#include "metafile/GdiRecords.h"

#include <QPainter>
#include <cstdlib>

namespace zmt::metafile {

void FreeRecord::operator()(char *record) const
{
    std::free(record);
}

U_COLORREF colourRef(QRgb colour)
{
    return colorref3_set(uint8_t(qRed(colour)), uint8_t(qGreen(colour)), uint8_t(qBlue(colour)));
}

Dib toDib(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB888);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    const int stride = (flat.width() * 3 + 3) & ~3;
    Dib dib;
    dib.pixels = QByteArray(qsizetype(stride) * flat.height(), '\0');
    for (int y = 0; y < flat.height(); ++y) {
        const uchar *src = flat.constScanLine(flat.height() - 1 - y);
        char *dst = dib.pixels.data() + qsizetype(stride) * y;
        for (int x = 0; x < flat.width(); ++x) {
            dst[3 * x] = char(src[3 * x + 2]);
            dst[3 * x + 1] = char(src[3 * x + 1]);
            dst[3 * x + 2] = char(src[3 * x]);
        }
    }
    // 96 dpi in pixels per metre.
    constexpr int kPixelsPerMetre = 3780;
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(flat.width(), flat.height(), 1, 24, U_BI_RGB,
                             quint32(dib.pixels.size()), kPixelsPerMetre, kPixelsPerMetre, 0, 0);
    dib.info = QByteArray(reinterpret_cast<const char *>(&header), sizeof header);
    return dib;
}

} // namespace zmt::metafile
