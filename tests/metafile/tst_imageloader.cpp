/*
 * Checks that loadImage opens EMF, WMF and raster files and turns damaged ones down with an error.
 * The inputs are built in memory, mostly by painting the scene of paintScene into a MetafileDevice
 * or a QImage, then written to a temporary directory and loaded from there. Results are held
 * against the marks and gradient that the scene reports about itself. The WMF text test builds its
 * file word by word instead, to get a text record of a form it controls.
 */
#include "PictureMeasure.h"
#include "Scenes.h"
#include "metafile/ImageLoader.h"
#include "metafile/MetafileDevice.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtEndian>

using namespace zmt::metafile;
using Format = MetafileDevice::Format;

namespace {

QByteArray metafile(Format format)
{
    MetafileDevice device(format, scenes::paintedMarks().size);
    scenes::paintScene(device);
    // The painter inside paintScene is destroyed when that returns, so painting has ended before
    // the data is taken.
    return device.data();
}

QByteArray raster(const char *format)
{
    QImage image(scenes::paintedMarks().size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::white);
    scenes::paintScene(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    // The file is closed, and so flushed, on return. If it could not be opened the path is
    // returned anyway and the load then fails.
    return path;
}

} // namespace

class TestImageLoader : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the _data slot fills the table, and its partner runs once per
    // row.
    void opensEachKind_data();
    void opensEachKind();
    void refusesDamagedFiles_data();
    void refusesDamagedFiles();
    void keepsWmfTextAsWritten();
};

void TestImageLoader::opensEachKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ImageKind>("kind");
    QTest::newRow("emf") << "chart.emf" << metafile(Format::Emf) << ImageKind::Emf;
    QTest::newRow("wmf") << "chart.wmf" << metafile(Format::Wmf) << ImageKind::Wmf;
    QTest::newRow("bmp") << "chart.bmp" << raster("BMP") << ImageKind::Raster;
    QTest::newRow("jpg") << "chart.jpg" << raster("JPG") << ImageKind::Raster;
    QTest::newRow("png") << "chart.png" << raster("PNG") << ImageKind::Raster;
    // The content decides, not the name.
    QTest::newRow("emf named bmp") << "chart.bmp" << metafile(Format::Emf) << ImageKind::Emf;
}

void TestImageLoader::opensEachKind()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(ImageKind, kind);
    QTemporaryDir dir;
    const LoadedImage loaded = loadImage(writeFile(dir, name, bytes));
    QVERIFY2(loaded.isValid(), qPrintable(loaded.error));
    QCOMPARE(loaded.kind, kind);
    QCOMPARE(loaded.image.size(), scenes::paintedMarks().size);
    QCOMPARE(loaded.bytes, bytes);
    // Only the two metafile kinds come with an SVG.
    QCOMPARE(loaded.svg.isEmpty(), kind == ImageKind::Raster);
    for (const scenes::Bar &bar : scenes::paintedMarks().bars) {
        // The bar colours occur nowhere else in the scene, so the box around a colour is the bar.
        // The 3 pixels allow for soft edges.
        const QRect found = measure::colourBox(loaded.image, bar.colour);
        QVERIFY2(measure::near(found, bar.rect, 3), qPrintable(bar.colour.name()));
    }
    // The background gradient, which libemf2svg would leave out of an EMF
    // and libwmf rounds to named colours.
    for (const QPoint point : {QPoint(80, 80), QPoint(80, 200), QPoint(300, 100)}) {
        const QColor expected = scenes::paintedBackground(point);
        const QColor shown = loaded.image.pixelColor(point);
        QVERIFY2(std::abs(shown.red() - expected.red()) <= 30 &&
                     std::abs(shown.green() - expected.green()) <= 30 &&
                     std::abs(shown.blue() - expected.blue()) <= 30,
                 qPrintable(shown.name() + QStringLiteral(" for ") + expected.name()));
    }
}

void TestImageLoader::refusesDamagedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray emf = metafile(Format::Emf);
    const QByteArray wmf = metafile(Format::Wmf);
    QByteArray emfOverlong = emf;
    // The first record after the header claims to run past the end.
    const quint32 headerSize = qFromLittleEndian<quint32>(emf.constData() + 4);
    // Given the size of the whole file, a record that starts after the header must end headerSize
    // bytes beyond it.
    qToLittleEndian<quint32>(quint32(emf.size()), emfOverlong.data() + headerSize + 4);
    QByteArray wmfOverlong = wmf;
    // Byte 40 holds the size of the first WMF record. It counts words, so the file's byte count
    // there claims twice the file's length.
    qToLittleEndian<quint32>(quint32(wmf.size()), wmfOverlong.data() + 22 + 18);
    QByteArray noise(4000, '\0');
    // Noise by formula, starting 13, 151, so that a failure repeats with the same bytes on the
    // next run.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("emf truncated") << "chart.emf" << emf.left(emf.size() / 2);
    QTest::newRow("emf record past the end") << "chart.emf" << emfOverlong;
    // Cut exactly at a record boundary: the header is whole, but nothing follows it, not even an
    // end record.
    QTest::newRow("emf header only") << "chart.emf" << emf.left(headerSize);
    QTest::newRow("wmf truncated") << "chart.wmf" << wmf.left(wmf.size() / 2);
    QTest::newRow("wmf record past the end") << "chart.wmf" << wmfOverlong;
    QTest::newRow("wmf placeable header only") << "chart.wmf" << wmf.left(22);
    QTest::newRow("garbage named jpg") << "chart.jpg" << noise;
    QTest::newRow("garbage named emf") << "chart.emf" << noise;
    QTest::newRow("empty") << "chart.bmp" << QByteArray();
}

// A file that cannot be read is an error that names the file, not a
// crash and not an empty picture.
void TestImageLoader::refusesDamagedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const LoadedImage loaded = loadImage(writeFile(dir, name, bytes));
    QVERIFY(!loaded.isValid());
    QVERIFY(loaded.image.isNull());
    // The message starts with the bare file name, not with the path that was passed in.
    QVERIFY2(loaded.error.startsWith(name + QStringLiteral(": ")), qPrintable(loaded.error));

    const LoadedImage missing = loadImage(dir.filePath(QStringLiteral("gone.emf")));
    QVERIFY(missing.error.startsWith(QStringLiteral("gone.emf")));
}

// A placeable metafile with one TEXTOUT record, the way other programs
// write text: the whole run in one record, without advances.
QByteArray textOutMetafile(const QByteArray &text)
{
    QByteArray file;
    // Low byte first, as metafiles store their numbers; dword likewise puts the low word first.
    const auto word = [&file](quint16 v) { file.append(char(v & 0xFF)).append(char(v >> 8)); };
    const auto dword = [&](quint32 v) {
        word(quint16(v & 0xFFFF));
        word(quint16(v >> 16));
    };
    dword(0x9AC6CDD7);
    // Handle, then the box as left, top, right, bottom (300 by 40), 96 units to the inch, and two
    // reserved words.
    for (quint16 v : {0, 0, 0, 300, 40, 96, 0, 0})
        word(v);
    quint16 checksum = 0;
    // The checksum is the XOR of the ten words before it and completes the 22-byte placeable
    // header.
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(file.constData() + 2 * i);
    word(checksum);
    // Size and function take 3 words, the length 1, the text is rounded up to whole words, and y
    // and x take 2. For the 28-character memo below that is 3 + 1 + 14 + 2 = 20.
    const quint32 textWords = 3 + 1 + quint32(text.size() + 1) / 2 + 2;
    // Header, text record and end record: 9 + 20 + 3 = 32 words for that memo, without the
    // placeable header.
    const quint32 totalWords = 9 + textWords + 3;
    for (quint16 v : {1, 9, 0x0300})
        word(v);
    dword(totalWords);
    word(0);
    // The header also states its largest record, here the text record.
    dword(textWords);
    word(0);
    dword(textWords);
    word(0x0521);
    word(quint16(text.size()));
    file.append(text);
    // Records consist of whole words, so odd text is padded; the length written before it does not
    // count the padding.
    if (text.size() % 2)
        file.append('\0');
    word(20); // y
    word(5);  // x
    // The end record: 3 words long, function 0.
    dword(3);
    word(0);
    return file;
}

// Text goes through libwmf's printf-style output and an XML repair: "%s",
// "%n" and "<" in a memo must come out as written.
void TestImageLoader::keepsWmfTextAsWritten()
{
    const QByteArray memo = "Humidity 80% %s%s%n%x <roof>";
    const LoadedImage loaded = loadImage(textOutMetafile(memo));
    QVERIFY2(loaded.isValid(), qPrintable(loaded.error));
    QString text;
    QXmlStreamReader xml(loaded.svg);
    while (!xml.atEnd()) {
        // Called without IncludeChildElements, readElementText raises an error on a nested
        // element. A "<roof>" left unescaped would thus show up in hasError() below.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            text += xml.readElementText();
    }
    QVERIFY(!xml.hasError());
    QCOMPARE(text, QString::fromLatin1(memo));
    // The text must also have been drawn, not just be present in the SVG.
    QVERIFY(!measure::inkBox(loaded.image, loaded.image.rect()).isEmpty());
}

QTEST_MAIN(TestImageLoader)
#include "tst_imageloader.moc"
