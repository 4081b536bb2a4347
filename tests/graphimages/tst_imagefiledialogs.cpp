/*
 * Checks the title, filter and proposed name of the image save dialog for the four types in the
 * table, and the way back from a file name to its type. The two directions meet in the table test,
 * where a proposed name must give back the type it was made for. A name that points to no image
 * type gives std::nullopt and no default, so a caller has to handle that case.
 */
#include "graphimages/ImageFileDialogs.h"

#include <QTest>

using namespace zmt::graphimages;

// What the window's save dialog for image files is given, and the type a file's
// name asks for.
class TestImageFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void imageDialogs_data();
    void imageDialogs();
    void imageTypeOfTheExtension();
};

void TestImageFileDialogs::imageDialogs_data()
{
    QTest::addColumn<ImageFileType>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("EMF") << ImageFileType::Emf << QStringLiteral("Graph save as EMF")
                         << QStringLiteral("AirMonitor EMF files (*.emf)|*.emf")
                         << QStringLiteral("roof.emf");
    QTest::newRow("WMF") << ImageFileType::Wmf << QStringLiteral("Graph save as WMF")
                         << QStringLiteral("AirMonitor WMF files (*.wmf)|*.wmf")
                         << QStringLiteral("roof.wmf");
    QTest::newRow("BMP") << ImageFileType::Bmp << QStringLiteral("Graph save as BMP")
                         << QStringLiteral("AirMonitor BMP files (*.bmp)|*.bmp")
                         << QStringLiteral("roof.bmp");
    // The title and the filter's label say JPEG, while the pattern and the proposed name use the
    // short .jpg.
    QTest::newRow("JPG") << ImageFileType::Jpg << QStringLiteral("Graph save as JPEG")
                         << QStringLiteral("AirMonitor JPEG files (*.jpg)|*.jpg")
                         << QStringLiteral("roof.jpg");
}

void TestImageFileDialogs::imageDialogs()
{
    QFETCH(ImageFileType, type);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, proposed);
    QCOMPARE(imageSaveTitle(type), title);
    QCOMPARE(imageFileFilter(type), filter);
    QCOMPARE(proposedImageFileName(QStringLiteral("roof"), type), proposed);
    QCOMPARE(imageFileTypeOf(proposed), type);
}

void TestImageFileDialogs::imageTypeOfTheExtension()
{
    // Upper and lower case make no difference, and a folder in front of the name is ignored.
    QCOMPARE(imageFileTypeOf(QStringLiteral("/a/b.PNG")), ImageFileType::Png);
    // Both spellings lead to the same type, though .jpg is the one proposed.
    QCOMPARE(imageFileTypeOf(QStringLiteral("b.jpeg")), ImageFileType::Jpg);
    QCOMPARE(imageFileTypeOf(QStringLiteral("b.Svg")), ImageFileType::Svg);
    QCOMPARE(imageFileTypeOf(QStringLiteral("b.pdf")), ImageFileType::Pdf);
    // An extension that belongs to graph files is no image type, and neither is a name without an
    // extension.
    QCOMPARE(imageFileTypeOf(QStringLiteral("b.AMF")), std::nullopt);
    QCOMPARE(imageFileTypeOf(QStringLiteral("b")), std::nullopt);
}

QTEST_GUILESS_MAIN(TestImageFileDialogs)
#include "tst_imagefiledialogs.moc"
