#include "airmonitor/GraphFileDialogs.h"
#include "airmonitor/ImageFileDialogs.h"

#include <QTest>

using namespace zmt::airmonitor;

// What the window's save and open dialogs for graph files are given.
class TestGraphFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void namesAndFilters_data();
    void namesAndFilters();
    void qtFilters_data();
    void qtFilters();
    void fileNameField_data();
    void fileNameField();
    void exeDirFollowsTheLastFile();
    void imageDialogs_data();
    void imageDialogs();
    void imageTypeOfTheExtension();
};

void TestGraphFileDialogs::namesAndFilters_data()
{
    QTest::addColumn<GraphFileKind>("kind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qtFilter");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("frequency") << GraphFileKind::Frequency
                               << QStringLiteral("AirMonitor files (*.AMF)|*.AMF")
                               << QStringLiteral("AirMonitor files (*.AMF)")
                               << QStringLiteral("roof survey.AMF");
    QTest::newRow("time") << GraphFileKind::Time << QStringLiteral("AirMonitor files (*.AMT)|*.AMT")
                          << QStringLiteral("AirMonitor files (*.AMT)")
                          << QStringLiteral("roof survey.AMT");
}

void TestGraphFileDialogs::namesAndFilters()
{
    QFETCH(GraphFileKind, kind);
    QFETCH(QString, filter);
    QFETCH(QString, qtFilter);
    QFETCH(QString, proposed);
    QCOMPARE(graphFileFilter(kind), filter);
    QCOMPARE(qtFileFilter(graphFileFilter(kind)), qtFilter);
    QCOMPARE(proposedGraphFileName(QStringLiteral("roof survey"), kind), proposed);
}

void TestGraphFileDialogs::qtFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qtFilter");
    QTest::newRow("patterns not in the description")
        << QStringLiteral("Pictures|*.emf;*.wmf") << QStringLiteral("Pictures (*.emf *.wmf)");
    QTest::newRow("two filters") << QStringLiteral("A (*.a)|*.a|B|*.b")
                                 << QStringLiteral("A (*.a);;B (*.b)");
    // Qt would take "*.emf," for a pattern.
    QTest::newRow("patterns listed with commas")
        << imageViewerFilter() << QStringLiteral("Imagefiles (*.emf *.wmf *.bmp *.jpg)");
    QTest::newRow("other words in the brackets")
        << QStringLiteral("Pictures (vector)|*.emf") << QStringLiteral("Pictures (vector) (*.emf)");
}

void TestGraphFileDialogs::qtFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, qtFilter);
    QCOMPARE(qtFileFilter(filter), qtFilter);
}

void TestGraphFileDialogs::fileNameField_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("field");
    QTest::newRow("folder and extension")
        << QStringLiteral("/data/roof.AMF") << QStringLiteral("roof");
    QTest::newRow("dots in the name")
        << QStringLiteral("/data.d/roof.2024.AMT") << QStringLiteral("roof.2024");
    QTest::newRow("no extension") << QStringLiteral("/data/roof") << QStringLiteral("roof");
}

void TestGraphFileDialogs::fileNameField()
{
    QFETCH(QString, path);
    QFETCH(QString, field);
    QCOMPARE(zmt::airmonitor::fileNameField(path), field);
}

// ExeDir starts as the executable's folder; after a file was saved or read it
// is that file's full name, and the next dialog opens in its folder.
void TestGraphFileDialogs::exeDirFollowsTheLastFile()
{
    ExeDirPlace place(QStringLiteral("/opt/zmt"));
    QCOMPARE(place.value(), QStringLiteral("/opt/zmt"));
    QCOMPARE(place.folder(), QStringLiteral("/opt/zmt"));
    QCOMPARE(place.saveStart(QStringLiteral("a.AMF")), QStringLiteral("/opt/zmt/a.AMF"));

    place.setLastFile(QStringLiteral("/data/surveys/roof.AMF"));
    QCOMPARE(place.value(), QStringLiteral("/data/surveys/roof.AMF"));
    QCOMPARE(place.folder(), QStringLiteral("/data/surveys"));
    QCOMPARE(place.saveStart(QStringLiteral("roof.AMT")), QStringLiteral("/data/surveys/roof.AMT"));
}

void TestGraphFileDialogs::imageDialogs_data()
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
    QTest::newRow("JPG") << ImageFileType::Jpg << QStringLiteral("Graph save as JPEG")
                         << QStringLiteral("AirMonitor JPEG files (*.jpg)|*.jpg")
                         << QStringLiteral("roof.jpg");
}

void TestGraphFileDialogs::imageDialogs()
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

void TestGraphFileDialogs::imageTypeOfTheExtension()
{
    QCOMPARE(imageFileTypeOf(QStringLiteral("/a/b.PNG")), ImageFileType::Png);
    QCOMPARE(imageFileTypeOf(QStringLiteral("b.jpeg")), ImageFileType::Jpg);
    QCOMPARE(imageFileTypeOf(QStringLiteral("b.Svg")), ImageFileType::Svg);
    QCOMPARE(imageFileTypeOf(QStringLiteral("b.pdf")), ImageFileType::Pdf);
    QCOMPARE(imageFileTypeOf(QStringLiteral("b.AMF")), std::nullopt);
    QCOMPARE(imageFileTypeOf(QStringLiteral("b")), std::nullopt);
}

QTEST_GUILESS_MAIN(TestGraphFileDialogs)
#include "tst_graphfiledialogs.moc"
