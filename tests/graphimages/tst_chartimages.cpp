// The charts' metafiles read back by converters we did not write, run as a
// user would run them: emf2svg-conv (libemf2svg) and wmf2svg (libwmf).
#include "PictureMeasure.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/TimeChart.h"
#include "graphimages/widgets/ChartImage.h"
#include "metafile/ImageLoader.h"
#include "metafile/SvgConversion.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

using namespace zmt::airmonitor;
using namespace zmt::graphimages;

namespace {

// Named SVG colours that appear nowhere else in the pictures: libwmf rounds
// every colour to the nearest name.
const QColor kMain(0, 128, 0);
const QColor kOver(255, 0, 255);
const QColor kPeak(0, 255, 255);

const QStringList kTitle = {
    QStringLiteral("< Air monitor >   Model name: ZMT-434V    434VHz"),
    QStringLiteral("User Memo: read back"),
    QStringLiteral("Channel: 30ch  / Freq.: 433.4500MHz   /   Level: -95dBm")};

// Builds one of the two charts with fixed data whose shapes can be found again by colour. Points
// carry a flag for levels of -100 and above, and the data has levels on both sides of that limit,
// so both the main and the over colour appear in the picture.
std::unique_ptr<RssiChart> makeChart(bool time)
{
    const QColor line(0, 0, 255);
    if (time) {
        auto chart = std::make_unique<TimeChart>();
        chart->setColours({kMain, kOver, line, Qt::red, Qt::gray, Qt::white, QColor(235, 235, 235),
                           Qt::yellow, Qt::black});
        chart->setPointCount(60);
        std::array<ChartPoint, 61> points{};
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The first 30 of the 61 points lie at -125, below the limit, and the other 31 at -60,
            // above it.
            const qint32 level = i < 30 ? -125 : -60;
            points[i] = {level, level >= -100};
        }
        chart->setPoints(points);
        chart->setMarkersShown(false);
        chart->setTitleLines(kTitle);
        chart->resize(900, 480);
        return chart;
    }
    auto chart = std::make_unique<FrequencyChart>();
    chart->setColours({kMain, kOver, kPeak, line, Qt::red, Qt::darkYellow, Qt::gray, Qt::white,
                       QColor(235, 235, 235)});
    chart->setChannelRange(0, 116);
    chart->setBarWidthPercent(90);
    std::array<ChartPoint, 40> levels{};
    std::array<qint32, 40> peaks{};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The first 20 bars stay at -120 and the other 20 reach -70. Each peak lies 15 above its
        // level, at -105 or -55, so it does not fall together with the top of its bar.
        const qint32 level = i < 20 ? -120 : -70;
        levels[i] = {level, level >= -100};
        peaks[i] = level + 15;
    }
    chart->setLevels(30, levels);
    chart->setPeaks(30, peaks);
    chart->setTitleLines(kTitle);
    chart->resize(900, 480);
    return chart;
}

} // namespace

class TestChartImages : public QObject
{
    Q_OBJECT

private slots:
    void metafilesReadBackLikeTheScreen_data();
    void metafilesReadBackLikeTheScreen();
};

// Each format goes through its own converter and each chart draws different shapes, so all four
// pairs are run.
void TestChartImages::metafilesReadBackLikeTheScreen_data()
{
    QTest::addColumn<bool>("time");
    QTest::addColumn<ImageFileType>("type");
    QTest::newRow("frequency, EMF") << false << ImageFileType::Emf;
    QTest::newRow("frequency, WMF") << false << ImageFileType::Wmf;
    QTest::newRow("time, EMF") << true << ImageFileType::Emf;
    QTest::newRow("time, WMF") << true << ImageFileType::Wmf;
}

// Takes the chart's bitmap as the reference, saves the same chart as a metafile, has the outside
// tool turn that into SVG and renders the SVG at the chart's size. The two pictures are compared
// by where colours and ink lie, within 3 pixels, and not pixel by pixel, since another renderer
// smooths edges and draws letters in its own way.
void TestChartImages::metafilesReadBackLikeTheScreen()
{
    QFETCH(bool, time);
    QFETCH(ImageFileType, type);
    const bool emf = type == ImageFileType::Emf;
    const QString tool = emf ? QStringLiteral("emf2svg-conv") : QStringLiteral("wmf2svg");
    const QString program = QStandardPaths::findExecutable(tool);
    // A missing tool skips the row and does not fail it; QSKIP also leaves the function, so
    // nothing below runs with an empty program path.
    if (program.isEmpty())
        QSKIP(qPrintable(tool +
                         QStringLiteral(" is not installed (scripts/setup-deps.sh installs it)")));

    const std::unique_ptr<RssiChart> chart = makeChart(time);
    const QSize size = chart->size();
    const QImage screen = chartBitmap(*chart, size);
    QTemporaryDir dir;
    const QString input =
        dir.filePath(emf ? QStringLiteral("chart.emf") : QStringLiteral("chart.wmf"));
    const QString output = dir.filePath(QStringLiteral("chart.svg"));
    QString error;
    QVERIFY2(saveChartImage(*chart, size, type, input, &error), qPrintable(error));

    QProcess convert;
    // emf2svg-conv takes its input after -i, while wmf2svg takes it as the last argument.
    convert.start(program,
                  emf ? QStringList{QStringLiteral("-i"), input, QStringLiteral("-o"), output}
                      : QStringList{QStringLiteral("-o"), output, input});
    QVERIFY(convert.waitForFinished(60000));
    // Asked before the exit code, which means something only when the process ended by itself and
    // did not crash.
    QCOMPARE(convert.exitStatus(), QProcess::NormalExit);
    QVERIFY2(convert.exitCode() == 0, convert.readAllStandardError().constData());
    QFile svgFile(output);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    QByteArray svg = svgFile.readAll();
    // The output of wmf2svg goes through the program's own repair step first; that of emf2svg-conv
    // is read as it was written.
    if (!emf)
        svg = zmt::metafile::repairLibwmfSvg(svg);
    const QString text = measure::svgText(svg);
    // The titles have to arrive as text and not as outlines. The first one also holds angle
    // brackets, which must survive the escaping that SVG needs.
    for (const QString &line : kTitle)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" in ") + text));
    QVERIFY(text.contains(QStringLiteral("Receive level[dBm]")));

    // The header says the chart's size; the converters keep its shape
    // (libemf2svg takes the bounds without their last pixel, libwmf scales).
    QCOMPARE(zmt::metafile::loadImage(input).image.size(), size);
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    const QSize svgSize = renderer.defaultSize();
    if (emf)
        QVERIFY2(std::abs(svgSize.width() - size.width()) <= 1 &&
                     std::abs(svgSize.height() - size.height()) <= 1,
                 qPrintable(measure::describe(QRect(QPoint(), svgSize))));
    // The chart is 900 by 480, a ratio of 1.875. A picture one pixel smaller each way, 899 by 479,
    // gives about 1.877 and passes; a stretched one does not.
    QVERIFY2(std::abs(double(svgSize.width()) / svgSize.height() -
                      double(size.width()) / size.height()) < 0.01,
             qPrintable(measure::describe(QRect(QPoint(), svgSize))));
    QImage read(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and whatever the SVG leaves unpainted must come out as
    // white.
    read.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is measured.
        QPainter painter(&read);
        // Stretched to the chart's size, whatever size the SVG gives itself, so both pictures
        // share the same coordinates.
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    }

    // The bars or the area in each colour where the screen has them.
    QList<QColor> colours{kMain, kOver};
    // Just the frequency chart is given peaks, so the time chart has no such colour to look for.
    if (!time)
        colours.append(kPeak);
    for (const QColor &colour : colours) {
        const QRect onScreen = measure::colourBox(screen, colour, 30);
        const QRect inFile = measure::colourBox(read, colour, 30);
        // The colour must be on the screen to begin with, or the box from the file would have
        // nothing to be measured against.
        QVERIFY2(!onScreen.isEmpty(), qPrintable(colour.name()));
        QVERIFY2(measure::near(inFile, onScreen, 3),
                 qPrintable(colour.name() + u' ' + measure::describe(inFile) +
                            QStringLiteral(" on screen ") + measure::describe(onScreen)));
    }
    // The three title lines at the heights of the screen's.
    const QRect titleBand(0, 0, size.width(), chart->axisRect()->outerRect().top());
    // The result is empty when the lines agree and otherwise says where they differ, which then
    // serves as the failure message.
    const QString titleMismatch = measure::inkLinesMismatch(screen, read, titleBand, 3);
    QVERIFY2(titleMismatch.isEmpty(), qPrintable(titleMismatch));
}

// The charts are widgets, so this test needs a full application object.
QTEST_MAIN(TestChartImages)
#include "tst_chartimages.moc"
