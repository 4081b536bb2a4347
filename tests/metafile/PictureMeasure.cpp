/*
 * Reduces a rendered picture to boxes by scanning its pixels, and compares such boxes with some
 * slack. inkLinesMismatch works on the lines of inkLines, which in turn asks inkBox about one
 * pixel row at a time. An empty QRect stands for "nothing found" throughout, and no state is kept
 * between calls.
 */
#include "PictureMeasure.h"

#include <QXmlStreamReader>
#include <cstdlib>

namespace measure {

namespace {

bool isInk(QRgb pixel)
{
    // All three channels must be dark, so a pure red of (255, 0, 0) is not ink.
    return qRed(pixel) < 110 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

} // namespace

QRect colourBox(const QImage &image, const QColor &colour, int tolerance)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Uniting with a null QRect yields the other operand, so the first match starts the
            // box and later ones stretch it.
            if (std::abs(qRed(p) - colour.red()) <= tolerance &&
                std::abs(qGreen(p) - colour.green()) <= tolerance &&
                std::abs(qBlue(p) - colour.blue()) <= tolerance)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QRect inkBox(const QImage &image, const QRect &region)
{
    QRect box;
    // Clipped because pixel() is only valid inside the image; a region wholly outside leaves
    // nothing to scan.
    const QRect area = region & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QList<QRect> inkLines(const QImage &image, const QRect &region)
{
    QList<QRect> lines;
    QRect current;
    const QRect area = region & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRect row = inkBox(image, QRect(area.left(), y, area.width(), 1));
        // A blank row closes the current line: ink in rows 4 to 6 and 9 gives two boxes, 3 rows
        // and 1 row high.
        if (row.isEmpty()) {
            if (!current.isEmpty())
                lines.append(current);
            current = QRect();
        } else {
            current |= row;
        }
    }
    // A line that reaches the last row has no blank row after it to close it.
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

QString inkLinesMismatch(const QImage &screen, const QImage &read, const QRect &band, int count)
{
    const QList<QRect> screenLines = inkLines(screen, band);
    const QList<QRect> readLines = inkLines(read, band);
    // The counts must agree before the loop, which indexes both lists up to count.
    if (screenLines.size() != count || readLines.size() != count)
        return QStringLiteral("%1 lines on screen and %2 read, where %3 belong")
            .arg(screenLines.size())
            .arg(readLines.size())
            .arg(count);
    for (int i = 0; i < count; ++i) {
        if (std::abs(readLines[i].center().y() - screenLines[i].center().y()) > 3 ||
            std::abs(readLines[i].left() - screenLines[i].left()) > 4)
            return describe(readLines[i]) + QStringLiteral(" on screen ") +
                   describe(screenLines[i]);
    }
    return {};
}

bool near(const QRect &a, const QRect &b, int tolerance)
{
    // An empty box matches nothing, so a colour that was not found cannot pass as near.
    return !a.isEmpty() && !b.isEmpty() && std::abs(a.left() - b.left()) <= tolerance &&
           std::abs(a.right() - b.right()) <= tolerance &&
           std::abs(a.top() - b.top()) <= tolerance &&
           std::abs(a.bottom() - b.bottom()) <= tolerance;
}

QString svgText(const QByteArray &svg)
{
    QString text;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return text;
}

QString describe(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace measure
