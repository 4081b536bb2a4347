/*
 * Draws a scene or a chart twice, into a QImage and into a metafile, sends the metafile through an
 * external converter and checks that the SVG coming back shows the same picture. The data rows
 * pair both formats with both kinds of drawing, and drawBoth() supplies the image, the metafile
 * bytes and the marks to look for. The test first searches the SVG's text, then renders it and
 * compares bars, title lines and axis title in pixels. A row whose converter is not installed is
 * skipped.
 */
#include "PictureMeasure.h"
#include "Scenes.h"
#include "metafile/MetafileDevice.h"
#include "metafile/SvgConversion.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <qcustomplot.h>

using namespace zmt::metafile;
using Format = MetafileDevice::Format;

// The metafiles read back by converters that are not ours, run as the
// user would run them: emf2svg-conv (libemf2svg) and wmf2svg (libwmf).
// Their SVG, drawn by Qt, must show the chart laid out as on screen.
class TestMetafileReaders : public QObject
{
    Q_OBJECT

private slots:
    void convertsLikeTheScreen_data();
    void convertsLikeTheScreen();
};

namespace {

struct Drawn
{
    QImage screen;
    QByteArray metafile;
    scenes::Marks marks;
};

// One plot object is rendered to both targets and then asked for its marks, so that image,
// metafile and expected positions describe the same layout.
Drawn drawBoth(Format format, bool chart)
{
    const QSize size = scenes::paintedMarks().size;
    Drawn drawn{QImage(size, QImage::Format_RGB32), {}, {}};
    drawn.screen.fill(Qt::white);
    MetafileDevice device(format, size);
    if (chart) {
        auto plot = scenes::makeChart();
        scenes::renderChart(*plot, drawn.screen);
        scenes::renderChart(*plot, device);
        drawn.marks = scenes::chartMarks(*plot);
    } else {
        scenes::paintScene(drawn.screen);
        scenes::paintScene(device);
        drawn.marks = scenes::paintedMarks();
    }
    drawn.metafile = device.data();
    return drawn;
}

} // namespace

void TestMetafileReaders::convertsLikeTheScreen_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<bool>("chart");
    QTest::newRow("emf painted") << Format::Emf << false;
    QTest::newRow("emf chart") << Format::Emf << true;
    QTest::newRow("wmf painted") << Format::Wmf << false;
    QTest::newRow("wmf chart") << Format::Wmf << true;
}

void TestMetafileReaders::convertsLikeTheScreen()
{
    QFETCH(Format, format);
    QFETCH(bool, chart);
    const QString tool =
        format == Format::Emf ? QStringLiteral("emf2svg-conv") : QStringLiteral("wmf2svg");
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        QSKIP(qPrintable(tool +
                         QStringLiteral(" is not installed (scripts/setup-deps.sh installs it)")));

    const Drawn drawn = drawBoth(format, chart);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString input =
        dir.filePath(QStringLiteral("chart.") + MetafileDevice::fileSuffix(format));
    const QString output = dir.filePath(QStringLiteral("chart.svg"));
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(drawn.metafile);
    // Closing flushes the buffered bytes. The converter is another process and could otherwise
    // read a truncated file.
    file.close();

    QProcess convert;
    // The tools take their input differently: emf2svg-conv names it with -i, wmf2svg expects it as
    // the last, bare argument.
    convert.start(program,
                  format == Format::Emf
                      ? QStringList{QStringLiteral("-i"), input, QStringLiteral("-o"), output}
                      : QStringList{QStringLiteral("-o"), output, input});
    QVERIFY(convert.waitForFinished(60000));
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(convert.exitStatus(), QProcess::NormalExit);
    QVERIFY2(convert.exitCode() == 0, convert.readAllStandardError().constData());
    QFile svgFile(output);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    QByteArray svg = svgFile.readAll();
    if (format == Format::Wmf)
        svg = repairLibwmfSvg(svg); // its "<" and its half-opaque fills
    // libwmf writes positioned characters one by one; in order they read
    // as the lines.
    const QString text = measure::svgText(svg);
    for (const QString &line : drawn.marks.title)
        QVERIFY2(text.contains(line), qPrintable(line));
    QVERIFY(text.contains(drawn.marks.axisTitle));

    // The SVG is stretched over an image of the chart's size, so its own units drop out and both
    // pictures can be compared pixel by pixel.
    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    QImage read(drawn.marks.size, QImage::Format_RGB32);
    read.fill(Qt::white);
    {
        QPainter painter(&read);
        renderer.render(&painter, QRectF(QPointF(0, 0), drawn.marks.size));
    }

    // Each bar where the screen has it.
    for (const scenes::Bar &bar : drawn.marks.bars) {
        const QRect onScreen = measure::colourBox(drawn.screen, bar.colour);
        const QRect inFile = measure::colourBox(read, bar.colour);
        // The screen image is checked against the expected rectangle first, so a failure here
        // points at the drawing or its marks and not at the metafile.
        QVERIFY2(measure::near(onScreen, bar.rect, 2), qPrintable(measure::describe(onScreen)));
        QVERIFY2(measure::near(inFile, onScreen, 3),
                 qPrintable(measure::describe(inFile) + QStringLiteral(" on screen ") +
                            measure::describe(onScreen)));
    }
    // The three title lines at the heights of the screen's.
    const QRect titleBand(0, 0, drawn.marks.size.width(), drawn.marks.plotArea.top() - 8);
    const QString titleMismatch = measure::inkLinesMismatch(drawn.screen, read, titleBand, 3);
    QVERIFY2(titleMismatch.isEmpty(), qPrintable(titleMismatch));
    // The left axis title stands upright beside the plot area. libemf2svg
    // moves turned text along its baseline by about an em (13 px).
    const QRect axisStrip(0, drawn.marks.plotArea.top(), 22, drawn.marks.plotArea.height());
    const QRect screenAxis = measure::inkBox(drawn.screen, axisStrip);
    const QRect fileAxis = measure::inkBox(read, axisStrip);
    // Upright text is much taller than wide. The screen has to pass this before the same ratio is
    // asked of the file.
    QVERIFY2(screenAxis.height() > 3 * screenAxis.width(),
             qPrintable(measure::describe(screenAxis)));
    // Up and down, 16 px cover the 13 px shift with 3 to spare; sideways the title may move by
    // only 4.
    QVERIFY2(fileAxis.height() > 3 * fileAxis.width() &&
                 std::abs(fileAxis.center().y() - screenAxis.center().y()) <= 16 &&
                 std::abs(fileAxis.center().x() - screenAxis.center().x()) <= 4,
             qPrintable(measure::describe(fileAxis) + QStringLiteral(" on screen ") +
                        measure::describe(screenAxis)));
}

QTEST_MAIN(TestMetafileReaders)
#include "tst_metafilereaders.moc"
