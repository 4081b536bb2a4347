/*
 * Paints small pictures through QPainter into a MetafileDevice and checks the EMF and WMF bytes
 * that come out. The usual path is that draw() returns the file, play() walks its records and
 * reports faults and drawings with the pen, brush, font and clip in force, and the test compares
 * these with what was painted. Coordinates and header values are read straight from the file with
 * field(), at byte offsets counted from the file's or a record's start. Expected positions are in
 * device pixels, after the painter's transform.
 */
#include "MetafileRecords.h"
#include "Playback.h"
#include "Scenes.h"
#include "metafile/MetafileDevice.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <functional>
#include <qcustomplot.h>

using namespace zmt::metafile;
using records::field;
using Format = MetafileDevice::Format;

namespace {

using Painting = std::function<void(QPainter &)>;

// The painter is ended before data() is read, so the bytes hold the finished picture. The painting
// function receives a painter in its default state and has to set each pen, brush or clip it
// relies on.
QByteArray draw(Format format, QSize size, const Painting &painting)
{
    MetafileDevice device(format, size);
    QPainter painter(&device);
    painting(painter);
    painter.end();
    return device.data();
}

// Both players return the same Playback type, which lets one test body serve either format.
playback::Playback play(Format format, const QByteArray &file)
{
    return format == Format::Emf ? playback::playEmf(file) : playback::playWmf(file);
}

// A record's type is a bare number whose meaning depends on the format. Callers name the EMF and
// the WMF record of the same shape and get the number to look for in the file at hand.
quint32 drawType(Format format, records::Emf emf, records::Wmf wmf)
{
    return format == Format::Emf ? quint32(emf) : quint32(wmf);
}

// The box is decoded from the bytes at record.offset, so file has to be the same data that was
// played to obtain the record.
QRect boxOf(Format format, const QByteArray &file, const records::Record &record)
{
    return format == Format::Emf ? playback::emfBox(file, record.offset)
                                 : playback::wmfBox(file, record.offset);
}

// Columns and rows belong to the test whose _data function is running, so this may be called only
// from such a function, and the test must fetch the column as "format".
void addFormats()
{
    QTest::addColumn<Format>("format");
    QTest::newRow("emf") << Format::Emf;
    QTest::newRow("wmf") << Format::Wmf;
}

} // namespace

// QTest runs the private slots as tests. A slot ending in _data runs before its namesake and fills
// a table, and the test then runs once per row; a slot without such a partner runs once.
class TestMetafileWriter : public QObject
{
    Q_OBJECT

private slots:
    void wellFormed_data();
    void wellFormed();
    void barsKeepTheirColours_data();
    void barsKeepTheirColours();
    void text_data();
    void text();
    void textEncoding();
    // Runs without a format column, because gradient records are checked for EMF only;
    // gradientBands() covers the fills made of solid bands.
    void emfGradientRecords();
    void gradientBands_data();
    void gradientBands();
    void clipScopes_data();
    void clipScopes();
    void pens_data();
    void pens();
    void transforms_data();
    void transforms();
    void openPaths_data();
    void openPaths();
    void translucentColours_data();
    void translucentColours();
    void image_data();
    void image();
    void save();
};

void TestMetafileWriter::wellFormed_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("chart");
    for (const auto &[name, format] :
         {std::pair("emf", Format::Emf), std::pair("wmf", Format::Wmf)}) {
        QTest::addRow("%s scene", name) << format << QSize(480, 320) << false;
        QTest::addRow("%s chart", name) << format << QSize(480, 320) << true;
        // A reference device of several 96 dpi screens.
        QTest::addRow("%s large", name) << format << QSize(1000, 700) << false;
    }
}

// The header's totals, bounds and sizes agree with the records, and every
// object record is one GDI can play.
void TestMetafileWriter::wellFormed()
{
    QFETCH(Format, format);
    QFETCH(QSize, size);
    QFETCH(bool, chart);

    // The scene functions take the target device and not a painter, so draw() is not used here.
    MetafileDevice device(format, size);
    if (chart) {
        auto plot = scenes::makeChart();
        scenes::renderChart(*plot, device);
    } else {
        scenes::paintScene(device);
    }
    const QByteArray file = device.data();
    const playback::Playback played = play(format, file);
    QVERIFY(!played.records.isEmpty());
    QCOMPARE(played.faults, QStringList());
    QVERIFY(!played.drawings.isEmpty());

    if (format == Format::Emf) {
        QCOMPARE(played.records.first().type, quint32(records::EmfHeader));
        QCOMPARE(played.records.last().type, quint32(records::EmfEof));
        // Numbers are stored low byte first, so this one stands in the file as 0x20, 0x45, 0x4D,
        // 0x46, which are the four characters.
        QCOMPARE(field<quint32>(file, 40), 0x464D4520u); // " EMF"
        // Offset 48 holds the file's length in bytes and offset 52 the number of records, with the
        // header and the end record counted in.
        QCOMPARE(qsizetype(field<quint32>(file, 48)), file.size());
        QCOMPARE(qsizetype(field<quint32>(file, 52)), played.records.size());
        // The handle count may exceed the slots in use but not fall short of them, since a player
        // sizes its object table from it.
        QVERIFY(field<quint16>(file, 56) >= played.slotsUsed);
        // Bounds in pixels and frame in 0.01 mm, both including their last unit.
        QCOMPARE(QRect(QPoint(field<qint32>(file, 8), field<qint32>(file, 12)),
                       QPoint(field<qint32>(file, 16), field<qint32>(file, 20))),
                 QRect(QPoint(0, 0), size));
        // At 96 dpi a pixel is 2540 / 96 = 26.46 units wide. A width of 480 gives 12700, so the
        // last unit is 12699; a height of 320 gives 8466.67, rounded to 8467, and the last unit is
        // 8466.
        QCOMPARE(field<qint32>(file, 32), qRound(size.width() * 2540.0 / 96) - 1);
        QCOMPARE(field<qint32>(file, 36), qRound(size.height() * 2540.0 / 96) - 1);
        // The reference device: exactly 96 dpi, and no smaller than the picture.
        const int devW = field<qint32>(file, 72), devH = field<qint32>(file, 76);
        const int mmW = field<qint32>(file, 80), mmH = field<qint32>(file, 84);
        // 96 dpi is 960 pixels per 254 mm, multiplied crosswise so that no division hides an
        // error. In whole millimetres this works only for multiples of 480 pixels (127 mm): a
        // picture 1000 pixels wide needs a device of at least 1440 pixels and 381 mm.
        QCOMPARE(qint64(devW) * 254, qint64(mmW) * 960);
        QCOMPARE(qint64(devH) * 254, qint64(mmH) * 960);
        QVERIFY(devW >= size.width() && devH >= size.height());
    } else {
        // A placeable header of 22 bytes, opened by this key, stands in front of the WMF header
        // proper.
        QCOMPARE(field<quint32>(file, 0), 0x9AC6CDD7u);
        // The box is stored with right and bottom one past the last pixel, while a QRect made from
        // two points includes both. A stored 480 therefore becomes 479 before the comparison.
        QCOMPARE(QRect(QPoint(field<qint16>(file, 6), field<qint16>(file, 8)),
                       QPoint(field<qint16>(file, 10) - 1, field<qint16>(file, 12) - 1)),
                 QRect(QPoint(0, 0), size));
        QCOMPARE(field<quint16>(file, 14), quint16(96));
        // The checksum is the XOR of the ten 16-bit words in front of it, bytes 0 to 19.
        quint16 checksum = 0;
        for (int i = 0; i < 10; ++i)
            checksum ^= field<quint16>(file, 2 * i);
        QCOMPARE(field<quint16>(file, 20), checksum);
        // The WMF header starts at byte 22 and counts in 16-bit words, so the file's length is
        // taken without the placeable header and halved.
        QCOMPARE(qsizetype(field<quint32>(file, 22 + 6)), (file.size() - 22) / 2);
        QVERIFY(field<quint16>(file, 22 + 10) >= played.slotsUsed);
        // The header also names its largest record, again in words, while r.size is in bytes.
        qsizetype largest = 0;
        for (const auto &r : played.records)
            largest = std::max(largest, r.size / 2);
        QCOMPARE(qsizetype(field<quint32>(file, 22 + 12)), largest);
        QCOMPARE(played.records.last().type, quint32(records::WmfEof));
    }
}

void TestMetafileWriter::barsKeepTheirColours_data()
{
    addFormats();
}

// Many colours, clips opening and closing and text between the bars: the
// object table is reused and trimmed, and each bar must still be filled
// with its own colour. A clip scope outlasts the object cache, and the bar
// after it repeats the colour drawn inside it, which RestoreDC has taken
// back.
void TestMetafileWriter::barsKeepTheirColours()
{
    QFETCH(Format, format);
    constexpr int kBars = 90;
    constexpr int kColours = 40;
    QList<QRgb> colours;
    const QByteArray file = draw(format, QSize(900, 200), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        for (int i = 0; i < kBars; ++i) {
            // Clips open at bars 0, 30 and 60 and close at 28, 58 and 88. The last one is 840
            // wide, so bars 84 to 87, from x = 840 on, lie wholly outside it. They are still
            // counted below: the writer has to record shapes even where the clip hides them.
            if (i % 30 == 0)
                p.setClipRect(QRect(0, 0, 900 - i, 200));
            if (i % 30 == 28)
                p.setClipping(false);
            // Text on every eleventh bar brings a font and a text colour in between the brushes.
            // The pen then returns to NoPen, so the next bars have no outline.
            if (i % 11 == 0) {
                p.setPen(QColor::fromHsv(i * 4, 200, 100));
                p.drawText(QPointF(i * 10, 20), QString::number(i));
                p.setPen(Qt::NoPen);
            }
            // A colour normally comes back after 40 bars. The bar that follows a closed clip takes
            // the shade of the bar before it: bar 28 uses 27, as bar 27 did inside the clip. A
            // writer that still took that brush for selected after RestoreDC would fill bar 28
            // with an older one.
            const int shade = i % 30 == 28 ? (i - 1) % kColours : i % kColours;
            // 37 and 360 share no factor, so the 40 shades get 40 different hues, and the value
            // stays between 55 and 254. A bar filled from the wrong slot therefore shows up as a
            // wrong colour.
            const QColor colour = QColor::fromHsv((shade * 37) % 360, 255, 55 + (shade * 13) % 200);
            colours.append(colour.rgb());
            p.setBrush(colour);
            p.drawRect(QRect(i * 10, 50, 8, 100));
        }
    });
    const playback::Playback played = play(format, file);
    QCOMPARE(played.faults, QStringList());
    const auto rects =
        played.drawingsOf(drawType(format, records::EmfRectangle, records::WmfRectangle));
    // The count is checked before the loop indexes rects by bar number.
    QCOMPARE(rects.size(), kBars);
    for (int i = 0; i < kBars; ++i) {
        QVERIFY(rects[i].brush);
        QCOMPARE(QColor(rects[i].brush->colour), QColor(colours[i]));
        QCOMPARE(boxOf(format, file, rects[i].record), QRect(i * 10, 50, 8, 100));
    }
}

void TestMetafileWriter::text_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QTransform>("transform");
    // Escapement counts tenths of a degree counter-clockwise, while QTransform::rotate() turns
    // clockwise on the screen for positive angles. So rotate(-90) expects 900 and rotate(90)
    // expects 2700.
    QTest::addColumn<int>("escapement");
    QTest::addColumn<int>("height");
    for (const auto &[name, format] :
         {std::pair("emf", Format::Emf), std::pair("wmf", Format::Wmf)}) {
        QTest::addRow("%s level", name) << format << QTransform() << 0 << 13;
        // The left axis title of the charts.
        QTest::addRow("%s vertical", name)
            << format << QTransform().translate(24, 180).rotate(-90) << 900 << 13;
        QTest::addRow("%s turned right", name)
            << format << QTransform().translate(24, 180).rotate(90) << 2700 << 13;
        QTest::addRow("%s doubled", name) << format << QTransform().scale(2, 2) << 0 << 26;
    }
}

// Text lands on its baseline at the point Qt lays it out, in the font's
// pixel height, turned as the transform turns it.
void TestMetafileWriter::text()
{
    QFETCH(Format, format);
    QFETCH(QTransform, transform);
    QFETCH(int, escapement);
    QFETCH(int, height);

    const QString label = QStringLiteral("Receive level[dBm]");
    const QPointF origin(10, 30);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    const QByteArray file = draw(format, QSize(480, 320), [&](QPainter &p) {
        p.setClipRect(QRect(0, 0, 480, 320)); // text is drawn in a clip scope too
        // Set after the clip, which therefore stays the full 480 by 320 page. In the opposite
        // order the clip would be turned or scaled along with the text.
        p.setTransform(transform);
        p.setFont(font);
        p.setPen(QColor(10, 20, 30));
        p.drawText(origin, label);
    });
    const playback::Playback played = play(format, file);
    QCOMPARE(played.faults, QStringList());
    const auto texts =
        played.drawingsOf(drawType(format, records::EmfExtTextOutW, records::WmfExtTextOut));
    QCOMPARE(texts.size(), 1);
    const playback::Drawing &t = texts.first();
    QVERIFY(t.font);
    QCOMPARE(t.font->escapement, escapement);
    // A negative height asks GDI for the height of the characters, which is what a pixel size
    // means in Qt; a positive one would be the height of the whole cell and give smaller letters.
    QCOMPARE(t.font->height, -height);
    QCOMPARE(t.font->weight, 700);
    // Compared with the family Qt resolved, so the test also holds where DejaVu Sans is not
    // installed and another font takes its place.
    QCOMPARE(t.font->face, QFontInfo(font).family());
    QCOMPARE(t.textColour, std::optional<quint32>(qRgb(10, 20, 30)));
    QCOMPARE(t.textAlign, 0x18u); // TA_BASELINE | TA_LEFT: the point is Qt's baseline origin

    // The origin (10, 30) becomes (54, 170) in the vertical row, (-6, 190) when turned right and
    // (20, 60) when doubled. The negative x shows why coordinates have to be read as signed.
    const QPoint expected = transform.map(origin).toPoint();
    const qsizetype at = t.record.offset;
    if (format == Format::Emf) {
        // The EMF text record has its reference point at 36, the character count at 44, and at 48
        // and 72 the offsets of the string and of the advances. Both offsets count from the start
        // of the record.
        QCOMPARE(QPoint(field<qint32>(file, at + 36), field<qint32>(file, at + 40)), expected);
        const int chars = field<qint32>(file, at + 44);
        QCOMPARE(chars, label.size());
        QString written;
        for (int i = 0; i < chars; ++i)
            written.append(QChar(field<quint16>(file, at + field<quint32>(file, at + 48) + 2 * i)));
        QCOMPARE(written, label);
        // The advances add up to Qt's own width of the run.
        int advance = 0;
        for (int i = 0; i < chars; ++i)
            advance += field<qint32>(file, at + field<quint32>(file, at + 72) + 4 * i);
        // The length of the transformed unit step along the baseline: 1 for the turned rows, 2 for
        // the doubled one. m11 alone would be 0 after a quarter turn.
        const qreal scale = std::hypot(transform.m11(), transform.m12());
        // The advances are whole pixels, yet the entire run may be off by one pixel at most, so
        // rounding errors must not add up from character to character.
        QVERIFY(std::abs(advance - QFontMetricsF(font).horizontalAdvance(label) * scale) <= 1);
    } else {
        // WMF stores y at 6 before x at 8, then the length at 10 and the options at 12. The string
        // begins at 14 only when no rectangle is stored between the options and the text.
        QCOMPARE(QPoint(field<qint16>(file, at + 8), field<qint16>(file, at + 6)), expected);
        QCOMPARE(file.mid(at + 14, field<qint16>(file, at + 10)), label.toLatin1());
    }
}

// EMF text is UTF-16 and keeps Japanese; WMF text is code page 1252.
void TestMetafileWriter::textEncoding()
{
    const QString memo = QStringLiteral(u"User Memo: 屋上 Température");
    const auto paint = [&](QPainter &p) { p.drawText(QPointF(5, 20), memo); };

    // Qt lays the text out in runs, one per font it falls back on.
    const QByteArray emf = draw(Format::Emf, QSize(300, 40), paint);
    QString written;
    // The runs are joined in file order, so the comparison also requires them to be written in
    // reading order.
    for (const auto &d : playback::playEmf(emf).drawingsOf(records::EmfExtTextOutW)) {
        const qsizetype at = d.record.offset;
        for (int i = 0; i < field<qint32>(emf, at + 44); ++i)
            written.append(QChar(field<quint16>(emf, at + field<quint32>(emf, at + 48) + 2 * i)));
    }
    QCOMPARE(written, memo);

    const QByteArray wmf = draw(Format::Wmf, QSize(300, 40), paint);
    QByteArray wmfText;
    for (const auto &d : playback::playWmf(wmf).drawingsOf(records::WmfExtTextOut))
        wmfText += wmf.mid(d.record.offset + 14, field<qint16>(wmf, d.record.offset + 10));
    // Code page 1252 has neither of the two Japanese characters, so each becomes one question
    // mark, while the accented e is the single byte 0xE9. The r behind it is no hex digit and so
    // ends the escape.
    QCOMPARE(wmfText, QByteArray("User Memo: ?? Temp\xe9rature"));
}

// An upright rectangle shaded along an axis: one gradient record per pair
// of neighbouring stops, shading from the colour at its left or top edge.
void TestMetafileWriter::emfGradientRecords()
{
    // QRect counts its last pixel as inside, so bottom() is 289 and right() is 459. The gradient
    // starts one below, at 290, and runs 220 pixels up to 70 with its middle stop at 180. The
    // expected pieces are 70 to 180 and 180 to 290.
    const QRect area(70, 70, 390, 220);
    const QByteArray file = draw(Format::Emf, QSize(480, 320), [&](QPainter &p) {
        // Bottom to top, with a middle stop.
        QLinearGradient gradient(area.bottomLeft() + QPoint(0, 1), area.topLeft());
        gradient.setColorAt(0, QColor(0, 0, 200));
        gradient.setColorAt(0.5, QColor(200, 200, 200));
        gradient.setColorAt(1, QColor(255, 255, 255));
        p.fillRect(area, gradient);
    });
    const auto fills = playback::playEmf(file).drawingsOf(records::EmfGradientFill);
    QCOMPARE(fills.size(), 2);
    struct Piece
    {
        int top, bottom;
        QRgb from, to;
    };
    QList<Piece> pieces;
    for (const auto &f : fills) {
        // The fill mode is at 32 and two corner vertices of 16 bytes follow from 36 on. Each holds
        // x, y and then red, green, blue and alpha.
        const qsizetype v = f.record.offset + 36;
        QCOMPARE(field<quint32>(file, f.record.offset + 32), 1u); // GRADIENT_FILL_RECT_V
        QCOMPARE(field<qint32>(file, v), area.left());
        QCOMPARE(field<qint32>(file, v + 16), area.right() + 1);
        // A vertex has 16 bits per channel with the 8-bit colour in the high byte, hence the
        // shifts.
        const auto colour = [&](qsizetype at) {
            return qRgb(field<quint16>(file, at) >> 8, field<quint16>(file, at + 2) >> 8,
                        field<quint16>(file, at + 4) >> 8);
        };
        pieces.append({field<qint32>(file, v + 4), field<qint32>(file, v + 20), colour(v + 8),
                       colour(v + 24)});
    }
    // The order of the records is left open, so the pieces are sorted by their top edge. Downwards
    // the stops appear in reverse: white at 70, grey at 180, blue at 290.
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece &a, const Piece &b) { return a.top < b.top; });
    QCOMPARE(pieces[0].top, area.top());
    QCOMPARE(pieces[0].bottom, pieces[1].top);
    QCOMPARE(pieces[1].bottom, area.bottom() + 1);
    QCOMPARE(QColor(pieces[0].from), QColor(255, 255, 255));
    QCOMPARE(QColor(pieces[0].to), QColor(200, 200, 200));
    QCOMPARE(QColor(pieces[1].from), QColor(200, 200, 200));
    QCOMPARE(QColor(pieces[1].to), QColor(0, 0, 200));
}

void TestMetafileWriter::gradientBands_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("diagonal");
    // EMF has no vertical row here, because an upright rectangle shaded along an axis becomes
    // gradient records there, as emfGradientRecords() checks.
    QTest::newRow("wmf vertical") << Format::Wmf << false;
    QTest::newRow("wmf diagonal") << Format::Wmf << true;
    QTest::newRow("emf diagonal") << Format::Emf << true;
}

// Where no gradient record fits, solid bands cover the shape exactly once
// and run from the start colour to the end colour.
void TestMetafileWriter::gradientBands()
{
    QFETCH(Format, format);
    QFETCH(bool, diagonal);
    const QRect area(70, 70, 390, 220);
    const QColor start(255, 255, 255), end(0, 60, 200);
    const QByteArray file = draw(format, QSize(480, 320), [&](QPainter &p) {
        QLinearGradient gradient(area.topLeft(), diagonal ? area.bottomRight() : area.bottomLeft());
        gradient.setColorAt(0, start);
        gradient.setColorAt(1, end);
        p.fillRect(area, gradient);
    });
    const playback::Playback played = play(format, file);
    QCOMPARE(played.faults, QStringList());
    // The constant is an EMF type number and says nothing about a WMF file, so the condition
    // passes for WMF whatever the search finds.
    QVERIFY(played.drawingsOf(records::EmfGradientFill).isEmpty() || format == Format::Wmf);

    // Paint the bands as GDI would and look at the picture they make.
    QImage picture(480, 320, QImage::Format_RGB32);
    // Black marks pixels that no band has touched. It cannot be mistaken for a band, since blue
    // only runs from 255 to 200 between the two end colours.
    picture.fill(Qt::black);
    QPainter painter(&picture);
    int bands = 0;
    for (const playback::Drawing &d : played.drawings) {
        QVERIFY(d.brush);
        const QColor colour(d.brush->colour);
        // A band may be a plain rectangle or a polygon. Other record types fail the comparison in
        // the other branch, so the picture is made of these two alone.
        if (d.record.type == drawType(format, records::EmfRectangle, records::WmfRectangle)) {
            painter.fillRect(boxOf(format, file, d.record), colour);
        } else {
            QCOMPARE(d.record.type,
                     drawType(format, records::EmfPolyPolygon, records::WmfPolyPolygon));
            // Polygons of a band: decode the first (a band is convex) from
            // the point list.
            const qsizetype at = d.record.offset;
            QPolygon polygon;
            if (format == Format::Emf) {
                // The number of polygons is at 24 and their point counts start at 32, four bytes
                // each. The points follow the last count: with one polygon they start at 36, with
                // two at 40.
                const int count = field<qint32>(file, at + 32);
                const qsizetype points = at + 32 + 4 * field<qint32>(file, at + 24);
                for (int i = 0; i < count; ++i)
                    polygon << QPoint(field<qint32>(file, points + 8 * i),
                                      field<qint32>(file, points + 8 * i + 4));
            } else {
                // In WMF the number of polygons is at 6 and the counts from 8 take two bytes each,
                // so the points of a single polygon start at 10.
                const int polys = field<quint16>(file, at + 6);
                const int count = field<quint16>(file, at + 8);
                const qsizetype points = at + 8 + 2 * polys;
                for (int i = 0; i < count; ++i)
                    polygon << QPoint(field<qint16>(file, points + 4 * i),
                                      field<qint16>(file, points + 4 * i + 2));
            }
            // Filled without a pen, because an outline would widen each band and could cover a gap
            // between neighbours.
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawPolygon(polygon);
        }
        ++bands;
    }
    painter.end();
    QVERIFY2(bands > 20 && bands <= 256, qPrintable(QString::number(bands)));
    // Every pixel inside is painted (none left black), none outside.
    for (int y = area.top() + 1; y < area.bottom(); y += 3) {
        for (int x = area.left() + 1; x < area.right(); x += 3)
            QVERIFY2(picture.pixel(x, y) != qRgb(0, 0, 0),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
    // On the left the very next column, x = 69, has to be untouched. Below, the sample is at y =
    // 291, which lets a band reach one row past the last row, 289.
    QCOMPARE(picture.pixel(area.left() - 1, area.center().y()), qRgb(0, 0, 0));
    QCOMPARE(picture.pixel(area.center().x(), area.bottom() + 2), qRgb(0, 0, 0));
    // The shade runs from one end to the other.
    const QColor first(picture.pixel(area.left() + 1, area.top() + 1));
    const QColor last(picture.pixel(area.right() - 1, area.bottom() - 1));
    // Each band has one solid colour, so the corner pixels only come close to the exact start and
    // end colours; 16 steps per channel are allowed.
    QVERIFY(std::abs(first.red() - start.red()) <= 16 &&
            std::abs(first.blue() - start.blue()) <= 16);
    QVERIFY(std::abs(last.red() - end.red()) <= 16 && std::abs(last.blue() - end.blue()) <= 16);
    const QColor middle(picture.pixel(area.center()));
    // Red falls from 255 to 0, and the strict comparison in the middle rejects a fill that merely
    // jumps from one end colour to the other.
    QVERIFY(middle.red() < first.red() && middle.red() > last.red());
}

void TestMetafileWriter::clipScopes_data()
{
    addFormats();
}

// Each clip is a SaveDC scope that the next clip change closes; the clip
// follows the painter's transform, and a drawing after setClipping(false)
// is unclipped again.
void TestMetafileWriter::clipScopes()
{
    QFETCH(Format, format);
    const QByteArray file = draw(format, QSize(480, 320), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::red);
        p.drawRect(0, 0, 10, 10);
        p.setClipRect(QRect(70, 70, 390, 220));
        // This rectangle lies outside the clip at (70, 70), and the one drawn after the
        // translation, at (100, 50), lies above its own. Both still have to be recorded, as the
        // checks below index all four.
        p.drawRect(20, 20, 10, 10);
        p.translate(100, 50);
        // The clip is given in painter coordinates and becomes (100, 50, 40, 30) on the device. Of
        // its rows 50 to 79 the first clip, which starts at 70, leaves ten, hence the expected
        // (100, 70, 40, 10).
        p.setClipRect(QRect(0, 0, 40, 30), Qt::IntersectClip);
        p.drawRect(0, 0, 10, 10);
        p.resetTransform();
        p.setClipping(false);
        p.drawRect(40, 40, 10, 10);
    });
    const playback::Playback played = play(format, file);
    QCOMPARE(played.faults, QStringList());
    const auto rects =
        played.drawingsOf(drawType(format, records::EmfRectangle, records::WmfRectangle));
    QCOMPARE(rects.size(), 4);
    // An unset optional stands for no clip at all, which is different from an empty clip that
    // would hide everything.
    QCOMPARE(rects[0].clip, std::optional<QRect>());
    QCOMPARE(rects[1].clip, std::optional<QRect>(QRect(70, 70, 390, 220)));
    QCOMPARE(rects[2].clip, std::optional<QRect>(QRect(100, 70, 40, 10)));
    QCOMPARE(rects[3].clip, std::optional<QRect>());
}

void TestMetafileWriter::pens_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<uint>("style"); // GDI pen style bits
    QTest::addColumn<int>("width");
    const QPen wide(Qt::black, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const QPen wideDash(Qt::black, 4, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    for (const auto &[name, format] :
         {std::pair("emf", Format::Emf), std::pair("wmf", Format::Wmf)}) {
        // WMF styles are 16 bits: wide pens go without the geometric bit.
        const uint geometric = format == Format::Emf ? 0x10000 : 0;
        // A pen of width 0 is one pixel wide on any Qt device, so the expected width is 1. Styles
        // 0, 1, 2 and 5 are GDI's solid, dash, dot and null pens.
        QTest::addRow("%s cosmetic", name) << format << QPen(Qt::black, 0) << 0u << 1;
        QTest::addRow("%s dash", name) << format << QPen(Qt::black, 1, Qt::DashLine) << 1u << 1;
        QTest::addRow("%s dot", name) << format << QPen(Qt::black, 1, Qt::DotLine) << 2u << 1;
        // Cap and join are bits added to the style: 0x0200 for the flat cap and 0x2000 for the
        // miter join make 0x2200. Round cap and round join are both zero, so the next row shows
        // the dash bit alone.
        QTest::addRow("%s wide flat miter", name) << format << wide << (geometric | 0x2200) << 3;
        QTest::addRow("%s wide dash round", name)
            << format << wideDash << (geometric | 0x0001) << 4;
        QTest::addRow("%s none", name) << format << QPen(Qt::NoPen) << 5u << 1;
    }
}

void TestMetafileWriter::pens()
{
    QFETCH(Format, format);
    QFETCH(QPen, pen);
    QFETCH(uint, style);
    QFETCH(int, width);
    const QByteArray file = draw(format, QSize(100, 100), [&](QPainter &p) {
        p.setPen(pen);
        p.setBrush(Qt::red);
        p.drawRect(10, 10, 30, 30);
    });
    const playback::Playback played = play(format, file);
    QCOMPARE(played.faults, QStringList());
    // Fill and outline of an upright rectangle go into one record, not one for each.
    QCOMPARE(played.drawings.size(), 1);
    // This holds for the row without a pen too: a null pen has to be selected, or a player would
    // outline the shape with the pen it happens to have.
    QVERIFY(played.drawings.first().pen);
    QCOMPARE(played.drawings.first().pen->style, style);
    QCOMPARE(played.drawings.first().pen->width, width);
}

void TestMetafileWriter::transforms_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<bool>("ellipse");
    QTest::addColumn<QRect>("box"); // expected, or empty for a polygon
    QTest::addColumn<int>("penWidth");
    for (const auto &[name, format] :
         {std::pair("emf", Format::Emf), std::pair("wmf", Format::Wmf)}) {
        for (const bool ellipse : {false, true}) {
            const char *shape = ellipse ? "ellipse" : "rect";
            QTest::addRow("%s %s moved", name, shape) << format << QTransform::fromTranslate(5, 7)
                                                      << ellipse << QRect(15, 17, 20, 20) << 2;
            // Scaling by 2 and 3 takes the square at (10, 10) with sides of 20 to (20, 30, 40,
            // 60). A GDI pen has a single width, so a pen of 2, which would be 4 one way and 6 the
            // other, is expected as 5.
            QTest::addRow("%s %s scaled", name, shape)
                << format << QTransform::fromScale(2, 3) << ellipse << QRect(20, 30, 40, 60) << 5;
            QTest::addRow("%s %s turned", name, shape)
                << format << QTransform().rotate(30) << ellipse << QRect() << 2;
        }
    }
}

// Coordinates and pen widths go through the painter's transform; a turned
// rectangle or ellipse (the charts' circle markers) becomes a polygon.
void TestMetafileWriter::transforms()
{
    QFETCH(Format, format);
    QFETCH(QTransform, transform);
    QFETCH(bool, ellipse);
    QFETCH(QRect, box);
    QFETCH(int, penWidth);
    const QRectF drawn(10, 10, 20, 20);
    const QByteArray file = draw(format, QSize(200, 200), [&](QPainter &p) {
        p.setTransform(transform);
        p.setPen(QPen(Qt::blue, 2));
        p.setBrush(Qt::yellow);
        if (ellipse)
            p.drawEllipse(drawn);
        else
            p.drawRect(drawn);
    });
    const playback::Playback played = play(format, file);
    QCOMPARE(played.faults, QStringList());
    QCOMPARE(played.drawings.size(), 1);
    const playback::Drawing &d = played.drawings.first();
    QVERIFY(d.pen);
    QCOMPARE(d.pen->width, penWidth);
    if (!box.isEmpty()) {
        QCOMPARE(d.record.type,
                 ellipse ? drawType(format, records::EmfEllipse, records::WmfEllipse)
                         : drawType(format, records::EmfRectangle, records::WmfRectangle));
        QCOMPARE(boxOf(format, file, d.record), box);
        return;
    }
    QCOMPARE(d.record.type, drawType(format, records::EmfPolygon, records::WmfPolygon));
    // A point of the outline: the rectangle's corner, the ellipse's top.
    const QPointF corner =
        transform.map(ellipse ? QPointF(drawn.center().x(), drawn.top()) : drawn.topRight());
    // Turned by 30 degrees, the rectangle's corner (30, 10) lands at (20.98, 23.66) and is looked
    // for at (21, 24); the ellipse's top (20, 10) lands at (12.32, 18.66) and is looked for at
    // (12, 19).
    const qsizetype at = d.record.offset;
    // EMF has the point count at 24 and 32-bit pairs from 28, WMF the count at 6 and 16-bit pairs
    // from 8. Here x comes first in both, unlike in the WMF text record.
    const int count =
        format == Format::Emf ? field<qint32>(file, at + 24) : field<qint16>(file, at + 6);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        const QPoint p =
            format == Format::Emf
                ? QPoint(field<qint32>(file, at + 28 + 8 * i), field<qint32>(file, at + 32 + 8 * i))
                : QPoint(field<qint16>(file, at + 8 + 4 * i), field<qint16>(file, at + 10 + 4 * i));
        // One pixel off along one axis is accepted. Every point is tried, because the test does
        // not prescribe where the outline starts or which way it runs.
        found = (p - corner.toPoint()).manhattanLength() <= 1;
    }
    QVERIFY(found);
}

void TestMetafileWriter::openPaths_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("brush");
    QTest::newRow("emf stroked") << Format::Emf << false;
    QTest::newRow("emf filled") << Format::Emf << true;
    QTest::newRow("wmf stroked") << Format::Wmf << false;
    QTest::newRow("wmf filled") << Format::Wmf << true;
}

// An open figure is stroked open, not closed back to its start; its fill,
// if any, has no outline.
void TestMetafileWriter::openPaths()
{
    QFETCH(Format, format);
    QFETCH(bool, brush);
    const QByteArray file = draw(format, QSize(100, 100), [&](QPainter &p) {
        // The figure is two edges with open ends at (10, 10) and (50, 50). A single polygon record
        // with both pen and brush would also stroke the diagonal between them, so fill and line
        // have to be separate records.
        QPainterPath path;
        path.moveTo(10, 10);
        path.lineTo(50, 10);
        path.lineTo(50, 50);
        p.setPen(QPen(Qt::black, 1));
        // A default QBrush has no pattern, so nothing is filled and only the polyline is expected.
        p.setBrush(brush ? QBrush(Qt::yellow) : QBrush());
        p.drawPath(path);
    });
    const playback::Playback played = play(format, file);
    QCOMPARE(played.faults, QStringList());
    QList<quint32> types;
    for (const playback::Drawing &d : played.drawings)
        types.append(d.record.type);
    const quint32 polyline = drawType(format, records::EmfPolyline, records::WmfPolyline);
    const quint32 fill = drawType(format, records::EmfPolyPolygon, records::WmfPolyPolygon);
    // The fill has to come first; written after the line, it would cover the inner half of the
    // stroke.
    const QList<quint32> expected =
        brush ? QList<quint32>{fill, polyline} : QList<quint32>{polyline};
    QCOMPARE(types, expected);
    if (brush)
        QCOMPARE(played.drawings.first().pen->style, 5u); // PS_NULL
}

void TestMetafileWriter::translucentColours_data()
{
    addFormats();
}

// A metafile has no alpha: translucent colours are laid over white and a
// transparent one draws nothing, as on the chart's paper.
void TestMetafileWriter::translucentColours()
{
    QFETCH(Format, format);
    const QByteArray file = draw(format, QSize(100, 100), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        // Alpha 128 leaves 127 of 255 parts of the white paper, so green and blue become 127 while
        // red stays 255.
        p.setBrush(QColor(255, 0, 0, 128));
        p.drawRect(0, 0, 10, 10);
        p.setBrush(QColor(0, 0, 255, 0));
        p.drawRect(20, 0, 10, 10);
        // The painter's opacity counts as alpha for an opaque brush as well: black at 0.5 lets
        // half of the white through, 127.5, expected as 128.
        p.setOpacity(0.5);
        p.setBrush(QColor(0, 0, 0));
        p.drawRect(40, 0, 10, 10);
    });
    const auto rects =
        play(format, file)
            .drawingsOf(drawType(format, records::EmfRectangle, records::WmfRectangle));
    // Three rectangles are painted but two recorded, so rects[1] is the one painted last, at x =
    // 40.
    QCOMPARE(rects.size(), 2);
    QCOMPARE(QColor(rects[0].brush->colour), QColor(255, 127, 127));
    QCOMPARE(QColor(rects[1].brush->colour), QColor(128, 128, 128));
}

void TestMetafileWriter::image_data()
{
    addFormats();
}

// Images go in as 24-bit bitmaps from the bottom row up, stretched to the
// target in device pixels.
void TestMetafileWriter::image()
{
    QFETCH(Format, format);
    // The two coloured pixels sit in opposite corners, so a picture flipped or mirrored on its way
    // into the file would have them in the wrong place.
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(3, 1, qRgb(0, 0, 255));
    const QByteArray file = draw(format, QSize(100, 100), [&](QPainter &p) {
        // The translation moves the target to (10, 20), and the 4 by 2 picture is stretched
        // tenfold to 40 by 20. The bitmap itself has to keep its 4 by 2 pixels.
        p.translate(10, 20);
        p.drawImage(QRect(0, 0, 40, 20), picture);
    });
    const auto blits =
        play(format, file)
            .drawingsOf(drawType(format, records::EmfStretchDiBits, records::WmfStretchDib));
    QCOMPARE(blits.size(), 1);
    const qsizetype at = blits.first().record.offset;
    qsizetype bmi = 0;
    qsizetype bits = 0;
    if (format == Format::Emf) {
        // The EMF record has the target's position at 24 and its size at 72. Bitmap header and
        // pixels are found through the offsets at 48 and 56, which count from the start of the
        // record.
        QCOMPARE(QRect(field<qint32>(file, at + 24), field<qint32>(file, at + 28),
                       field<qint32>(file, at + 72), field<qint32>(file, at + 76)),
                 QRect(10, 20, 40, 20));
        bmi = at + field<quint32>(file, at + 48);
        bits = at + field<quint32>(file, at + 56);
    } else {
        // Stored bottom-up: height and width of the target, then its y and x.
        QCOMPARE(QRect(field<qint16>(file, at + 26), field<qint16>(file, at + 24),
                       field<qint16>(file, at + 22), field<qint16>(file, at + 20)),
                 QRect(10, 20, 40, 20));
        // WMF stores no offsets: the bitmap header begins at 28, and the pixels follow its 40
        // bytes directly, as a 24-bit bitmap needs no colour table.
        bmi = at + 28;
        bits = bmi + 40;
    }
    QCOMPARE(field<qint32>(file, bmi + 4), 4);
    // A positive height means that the rows run from the bottom up; a bitmap stored from the top
    // down would have -2 here.
    QCOMPARE(field<qint32>(file, bmi + 8), 2);
    QCOMPARE(field<quint16>(file, bmi + 14), quint16(24));
    constexpr int kStride = 12; // 4 pixels * 3 bytes, already a multiple of 4
    // Bottom row first, blue-green-red.
    QCOMPARE(file.mid(bits + 9, 3), QByteArray("\xff\x00\x00", 3));
    // The blue pixel (3, 1) is the fourth of the bottom row, 3 * 3 = 9 bytes in, and the red one
    // (0, 0) opens the next row at byte 12. The length 3 has to be given because the literals
    // contain zero bytes, where a plain C string would end.
    QCOMPARE(file.mid(bits + kStride, 3), QByteArray("\x00\x00\xff", 3));
}

// The file is written whole or not at all, and a failure says why.
void TestMetafileWriter::save()
{
    QTemporaryDir dir;
    MetafileDevice device(Format::Emf, QSize(50, 50));
    QString error;
    // Nothing has been painted yet, so the save has to fail and must not leave an empty file
    // behind.
    QVERIFY(!device.save(dir.filePath(QStringLiteral("empty.emf")), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("empty.emf"))));

    // The temporary painter is destroyed at the end of the statement, which finishes the picture
    // before the device is saved.
    QPainter(&device).fillRect(0, 0, 50, 50, Qt::red);
    // Cleared so that the message checked next comes from the second failure and not from the
    // first.
    error.clear();
    QVERIFY(!device.save(dir.filePath(QStringLiteral("missing/chart.emf")), &error));
    QVERIFY(!error.isEmpty());

    const QString path = dir.filePath(QStringLiteral("chart.emf"));
    // Saving works after the failed attempts, so these must not have used up the picture.
    QVERIFY(device.save(path, &error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // data() is called after save() and has to return the same bytes that went to disk.
    QCOMPARE(file.readAll(), device.data());
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it; without that the program would not link.
QTEST_MAIN(TestMetafileWriter)
#include "tst_metafilewriter.moc"
