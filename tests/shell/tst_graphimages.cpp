// "Save graph as image file", "Copy to clipboard", "Print graph" and the
// image viewer in the window, on the virtual module.
#include "WindowRig.h"
#include "airmonitor/AirMonitor.h"
#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/ChartMenu.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/StampPanel.h"
#include "airmonitor/widgets/TimeChart.h"
#include "airmonitor/widgets/TimePage.h"
#include "graphfiles/GraphFileDialogs.h"
#include "graphimages/widgets/ChartClipboard.h"
#include "graphimages/widgets/ChartImage.h"
#include "graphimages/widgets/GraphImages.h"
#include "graphimages/widgets/ImageSelectForm.h"
#include "graphimages/widgets/ImageViewForm.h"
#include "graphimages/widgets/PictureArea.h"
#include "metafile/ImageLoader.h"
#include "shell/OptionBoxForm.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QtEndian>

using namespace zmt;
using graphimages::ImageFileType;
using zmt::testing::readAll;
using zmt::testing::WindowRig;

namespace {

// Position of the Air Monitor tab in mainTabs(); index 0 is used below to leave it for the
// console.
constexpr int kAirMonitorPage = 1;

// The port open, the Air Monitor tab on `page`, bars or samples measured by
// hand so that the chart shows something in both colours.
void openAirMonitor(WindowRig &rig, core::AirPage page)
{
    // Brings up the module first and fills the charts by hand afterwards. No scan or sampling
    // runs, so the pictures compared later do not depend on measured values.
    rig.start();
    rig.selectModel(0);
    rig.pressComPort();
    QTRY_VERIFY(rig.monitorText().contains(QStringLiteral(">LoRa command mode")));
    shell::MainWindow &window = rig.window();
    window.airMonitor()->pages()->setCurrentIndex(int(page));
    window.mainTabs()->setCurrentIndex(kAirMonitorPage);
    // Levels rise from -130 in steps of 3, with the flag set from -100 up. Index 9 gives -103 and
    // is below the limit, index 10 gives -100 and is over it, index 39 gives -13: ten points in
    // one colour and thirty in the other.
    std::array<airmonitor::ChartPoint, 40> levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i] = {qint32(-130 + 3 * int(i)), -130 + 3 * int(i) >= -100};
    window.airMonitor()->frequencyPage()->chart()->setLevels(30, levels);
    window.airMonitor()->timePage()->chart()->setPoints(levels);
    window.airMonitor()->stampPanel()->fileNameField()->setText(QStringLiteral("roof"));
    // The click puts the file name into the chart title, so the text has to be set first. The
    // print test looks for "File name: roof" there.
    window.airMonitor()->stampPanel()->logButton()->click();
}

// Asks the page instead of naming a chart, so the tests work on the same chart as the menu
// entries. The window owns it, so the pointer is good only while the rig exists.
airmonitor::RssiChart *activeChart(WindowRig &rig)
{
    return rig.window().airMonitor()->activeChart();
}

// The type dialog closed with its close box after the type was picked.
void pickImageType(WindowRig &rig, ImageFileType type)
{
    // The handler stays installed after this function returns and answers later dialogs too, so
    // `type` is captured by value. A modal dialog that is not the type form is just rejected.
    // Rejected is also returned for the type form: the save goes by the type chosen in it and not
    // by the way it was closed.
    rig.dialogs.onModal = [type](QDialog &dialog) {
        auto *form = qobject_cast<graphimages::TImageSelectForm1 *>(&dialog);
        if (form)
            form->choose(type);
        return int(QDialog::Rejected);
    };
}

// BMP and JPG both load as a raster picture, so this check does not tell those two apart; the
// tests compare pixels or bytes for that.
bool sameKind(const metafile::LoadedImage &image, ImageFileType type)
{
    switch (type) {
    case ImageFileType::Emf:
        return image.kind == metafile::ImageKind::Emf;
    case ImageFileType::Wmf:
        return image.kind == metafile::ImageKind::Wmf;
    default:
        return image.kind == metafile::ImageKind::Raster;
    }
}

// Per channel and pixel, of the two pictures brought to one small size.
double meanDifference(const QImage &a, const QImage &b)
{
    // Shrinking both pictures to 96 by 54 evens out differences in line smoothing and scaling, so
    // that pictures of different sizes can be compared by content.
    const QSize size(96, 54);
    const QImage x = a.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    const QImage y = b.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < size.height(); ++row) {
        for (int column = 0; column < size.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            // The channels are plain ints, so the differences can be negative and need abs()
            // before adding; otherwise lighter and darker pixels would cancel out.
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    // Divides by 3 x 96 x 54 = 15552 channel values. Equal pictures give 0, black against white
    // gives 255, and a shift of 10 in each channel gives 10.
    return sum / (3.0 * size.width() * size.height());
}

QString extensionOf(ImageFileType type)
{
    return graphimages::imageFileExtension(type);
}

} // namespace

// Each test builds a new window, but the clipboard belongs to the whole process and outlives it.
// The tests that expect it untouched therefore put a known text there first.
class TestGraphImages : public QObject
{
    Q_OBJECT

private slots:
    void imageTypeDialog();
    void savesTheActiveChart_data();
    void savesTheActiveChart();
    void cancelledSaveWritesNothing();
    void copiesInTheOptionsType_data();
    void copiesInTheOptionsType();
    void copyActsOnlyOnTheAirMonitorPages();
    void printsTheChartAsVectors();
    void viewerShowsEachKind_data();
    void viewerShowsEachKind();
    void viewerRefusesWhatItCannotRead();
    void viewerIsOpenedFromBothMenus();
};

// Checks the type form on its own, without the save that normally follows it.
void TestGraphImages::imageTypeDialog()
{
    WindowRig rig;
    graphimages::TImageSelectForm1 *form = rig.window().imageTypeForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("  Image type"));
    QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(form->findChild<QGroupBox *>()->title(), QStringLiteral(" Image File Type "));
    QStringList captions;
    // Casts the numbers from 0 up to the types, so the order of the enum values is also the order
    // of the buttons.
    for (int type = 0; type < graphimages::kImageDialogTypes; ++type)
        captions.append(form->typeButton(ImageFileType(type))->text());
    QCOMPARE(captions, QStringList({"EMF", "WMF", "BMP", "JPG"}));
    QCOMPARE(form->chosen(), ImageFileType::Emf);
    // Four columns: one row.
    const int row = form->typeButton(ImageFileType::Emf)->y();
    // The first and the last button at the same height means that the four share one row.
    QCOMPARE(form->typeButton(ImageFileType::Jpg)->y(), row);
    QCOMPARE(form->okButton()->text(), QStringLiteral("Ok"));
    form->show();
    // The button is clicked with the mouse, so the form has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QTest::mouseClick(form->okButton(), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QCOMPARE(form->result(), int(QDialog::Accepted));
}

// The four rows divide the types between both pages, so that each chart class goes through a
// metafile and a raster format. The dialog's title and filter say JPEG, although the button and
// the extension say JPG.
void TestGraphImages::savesTheActiveChart_data()
{
    QTest::addColumn<ImageFileType>("type");
    QTest::addColumn<core::AirPage>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::newRow("EMF, frequency")
        << ImageFileType::Emf << core::AirPage::Frequency << "Graph save as EMF"
        << "AirMonitor EMF files (*.emf)";
    QTest::newRow("WMF, time") << ImageFileType::Wmf << core::AirPage::Time << "Graph save as WMF"
                               << "AirMonitor WMF files (*.wmf)";
    QTest::newRow("BMP, time") << ImageFileType::Bmp << core::AirPage::Time << "Graph save as BMP"
                               << "AirMonitor BMP files (*.bmp)";
    QTest::newRow("JPG, frequency")
        << ImageFileType::Jpg << core::AirPage::Frequency << "Graph save as JPEG"
        << "AirMonitor JPEG files (*.jpg)";
}

// Whatever closes the type dialog, the save dialog follows for the type
// chosen, and the file holds the chart of the page shown, at its size.
void TestGraphImages::savesTheActiveChart()
{
    QFETCH(ImageFileType, type);
    QFETCH(core::AirPage, page);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    WindowRig rig;
    openAirMonitor(rig, page);
    airmonitor::RssiChart *chart = activeChart(rig);
    // The two charts are of different classes, so one is cast to their common base to give the
    // conditional expression a type.
    QVERIFY(chart == (page == core::AirPage::Time
                          ? static_cast<airmonitor::RssiChart *>(
                                rig.window().airMonitor()->timePage()->chart())
                          : rig.window().airMonitor()->frequencyPage()->chart()));
    pickImageType(rig, type);
    // The target lies in a subfolder, away from the folder where the dialogs start. Only so can
    // the later checks see that the start folder has moved.
    const QString path = rig.dir.filePath(QStringLiteral("sub/chart") + extensionOf(type));
    QVERIFY(QDir(rig.dir.path()).mkpath(QStringLiteral("sub")));
    rig.dialogs.fileNames.enqueue(path);
    rig.window().airMonitor()->chartMenu()->saveImage()->trigger();

    // The suggested name comes from the file name field, "roof", and is independent of the name
    // the rig answers with, "chart".
    QCOMPARE(rig.dialogs.fileDialogs.last(), title + u'|' + rig.dir.path() +
                                                 QStringLiteral("/roof") + extensionOf(type) +
                                                 u'|' + filter);
    const metafile::LoadedImage written = metafile::loadImage(path);
    QVERIFY2(written.isValid(), qPrintable(written.error));
    QVERIFY(sameKind(written, type));
    QCOMPARE(written.image.size(), chart->size());
    const QImage screen = graphimages::chartBitmap(*chart, chart->size());
    // BMP keeps the pixels, so the file can be compared exactly. Both pictures are brought to one
    // format first because QImage does not treat pictures of different formats as equal.
    if (type == ImageFileType::Bmp)
        QCOMPARE(written.image.convertToFormat(QImage::Format_RGB32), screen);
    // JPEG loses detail, so the file's pixels are not compared. Saving in this type also leaves
    // the chart's bitmap on the clipboard, and that one is exact.
    if (type == ImageFileType::Jpg)
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 screen);
    // The next dialogs start where this file went; both charts repaint.
    QCOMPARE(rig.window().exeDir().value(), path);
    // Both checks look at a repaint that is still pending. They must come before the event loop
    // runs again, because the repaint would clear the flag.
    QVERIFY(rig.window().airMonitor()->frequencyPage()->chart()->isReplotScheduled());
    QVERIFY(rig.window().airMonitor()->timePage()->chart()->isReplotScheduled());
    // The second save is cancelled with an empty name; it serves to record where the dialog
    // starts.
    rig.dialogs.fileNames.enqueue(QString());
    rig.window().airMonitor()->chartMenu()->saveImage()->trigger();
    QVERIFY(rig.dialogs.fileDialogs.last().contains(rig.dir.filePath(QStringLiteral("sub/roof"))));
}

// The type dialog is answered and then the file dialog cancelled. The start folder stays as it was
// and no bitmap is written, but the chosen type is kept in the form.
void TestGraphImages::cancelledSaveWritesNothing()
{
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Frequency);
    pickImageType(rig, ImageFileType::Bmp);
    rig.dialogs.fileNames.enqueue(QString());
    rig.window().airMonitor()->chartMenu()->saveImage()->trigger();
    QCOMPARE(rig.window().exeDir().value(), rig.dir.path());
    QCOMPARE(QDir(rig.dir.path()).entryList({QStringLiteral("*.bmp")}), QStringList());
    QCOMPARE(rig.window().imageTypeForm()->chosen(), ImageFileType::Bmp);
}

// `header` is the first four bytes of the metafile as a little-endian number, so 0x9AC6CDD7 is
// stored as D7 CD C6 9A. A metafile is offered under several names, one of them in the form Qt
// uses for Windows clipboard formats.
void TestGraphImages::copiesInTheOptionsType_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<quint32>("header");
    QTest::newRow("EMF") << "EMF"
                         << QStringList{"image/x-emf", "image/emf",
                                        "application/x-qt-windows-mime;value=\"Enhanced Metafile\""}
                         << quint32(1);
    QTest::newRow("WMF") << "WMF"
                         << QStringList{"image/x-wmf", "image/wmf",
                                        "application/x-qt-windows-mime;value=\"Windows Metafile\""}
                         << quint32(0x9AC6CDD7);
    // With no format names the loop over them does not run and the header value goes unused; this
    // row checks the bitmap alone.
    QTest::newRow("BMP") << "BMP" << QStringList() << quint32(0);
}

// The metafile under its types, a bitmap of the chart beside it.
void TestGraphImages::copiesInTheOptionsType()
{
    QFETCH(QString, option);
    QFETCH(QStringList, formats);
    QFETCH(quint32, header);
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Time);
    // Selects the type as a user does, by clicking the option whose caption equals the row's text
    // exactly.
    for (QRadioButton *button : rig.startup->options().findChildren<QRadioButton *>()) {
        if (button->text() == option)
            button->click();
    }
    rig.window().airMonitor()->chartMenu()->copyToClipboard()->trigger();
    // The clipboard owns this object. The pointer must not be kept beyond the next change of the
    // clipboard.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    airmonitor::RssiChart *chart = activeChart(rig);
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
             graphimages::chartBitmap(*chart, chart->size()));
    for (const QString &format : formats) {
        const QByteArray metafile = data->data(format);
        // Checked before the header is read, since that takes four bytes from the start of the
        // data.
        QVERIFY2(!metafile.isEmpty(), qPrintable(format));
        QCOMPARE(qFromLittleEndian<quint32>(metafile.constData()), header);
        // Loaded from memory, the metafile must report the chart's size, so its frame has to match
        // as well as its first bytes.
        QCOMPARE(metafile::loadImage(metafile).image.size(), chart->size());
    }
}

void TestGraphImages::copyActsOnlyOnTheAirMonitorPages()
{
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Frequency);
    rig.window().mainTabs()->setCurrentIndex(0);
    QCOMPARE(rig.terminal().state().measureState, engine::MeasureState::Console);
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    // Called directly, as the menu entry might be disabled on the console tab. The text put on the
    // clipboard has to survive the call.
    rig.window().graphImages()->copyToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

// To a PDF printer: the title is text there, and the chart is drawn, not
// pasted as a picture.
void TestGraphImages::printsTheChartAsVectors()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The test needs an outside program to read the PDF, so it is skipped before a window is built
    // when that is absent.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed (scripts/setup-deps.sh installs it)");
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Frequency);
    const QString pdf = rig.dir.filePath(QStringLiteral("printed.pdf"));
    // Stands in for the print dialog: it directs the printer to a PDF file and returns true, which
    // means accepted. `pdf` is captured by reference, which works because this function is still
    // running when the print is triggered.
    rig.dialogs.onPrinter = [&pdf](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    rig.window().airMonitor()->chartMenu()->printGraph()->trigger();
    const QByteArray bytes = readAll(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    // A chart pasted as a picture would appear in the PDF as an image object; lines and text do
    // not need one.
    QVERIFY(!bytes.contains("/Subtype /Image"));
    QProcess text;
    // The final "-" sends the text to standard output, where the process object collects it.
    text.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    QCOMPARE(text.exitCode(), 0);
    // simplified() turns runs of spaces into one. The title has wide gaps of its own and -layout
    // pads with more, so both sides go through it before they are compared.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    const QString title = activeChart(rig)->titleLine(0).simplified();
    QVERIFY2(title.contains(QStringLiteral("File name: roof")), qPrintable(title));
    QVERIFY2(printed.contains(title), qPrintable(printed + QStringLiteral(" / ") + title));
    QVERIFY(printed.contains(QStringLiteral("Receive level[dBm]")));

    // Cancelled, nothing is printed.
    QFile::remove(pdf);
    rig.dialogs.onPrinter = [](QPrinter &) { return false; };
    rig.window().airMonitor()->chartMenu()->printGraph()->trigger();
    QVERIFY(!QFile::exists(pdf));
}

void TestGraphImages::viewerShowsEachKind_data()
{
    QTest::addColumn<ImageFileType>("type");
    QTest::newRow("EMF") << ImageFileType::Emf;
    QTest::newRow("WMF") << ImageFileType::Wmf;
    QTest::newRow("BMP") << ImageFileType::Bmp;
    QTest::newRow("JPG") << ImageFileType::Jpg;
}

// What the export writes, opened from "Open folder": scaled down to fit,
// proportions kept, centred; copied in its own format; gone on closing.
void TestGraphImages::viewerShowsEachKind()
{
    QFETCH(ImageFileType, type);
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Frequency);
    airmonitor::RssiChart *chart = activeChart(rig);
    const QString path = rig.dir.filePath(QStringLiteral("view") + extensionOf(type));
    // The file is written by the export function directly, so this test does not depend on the
    // save dialogs.
    QVERIFY(graphimages::saveChartImage(*chart, chart->size(), type, path));

    graphimages::TImageViewForm1 *viewer = rig.window().imageViewer();
    rig.dialogs.fileNames.enqueue(path);
    viewer->openFolderAction()->trigger();
    QCOMPARE(rig.dialogs.fileDialogs.last(),
             QStringLiteral("Open folder|") + rig.dir.path() +
                 QStringLiteral("|Imagefiles (*.emf *.wmf *.bmp *.jpg)"));
    // The viewer must be on the screen before the picture's place is measured and the area is
    // grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("view") + extensionOf(type));
    graphimages::PictureArea *area = viewer->pictureArea();
    QVERIFY(sameKind(area->picture(), type));
    QCOMPARE(area->picture().image.size(), chart->size());
    const QRectF shown = area->pictureRect();
    // The picture's rectangle has fractional coordinates, so half a pixel of rounding is allowed
    // at each edge.
    QVERIFY(QRectF(area->rect()).adjusted(-0.5, -0.5, 0.5, 0.5).contains(shown));
    QVERIFY(shown.width() < chart->width());
    QVERIFY(std::abs(shown.width() / shown.height() - double(chart->width()) / chart->height()) <
            0.01);
    // QRect::center() works in whole pixels: for an area 400 wide it gives 199, while the centre
    // of a QRectF of that width is 200. Hence the tolerance of one pixel.
    QVERIFY(std::abs(shown.center().x() - area->rect().center().x()) <= 1);
    QVERIFY(std::abs(shown.center().y() - area->rect().center().y()) <= 1);
    // Together with the proportions, one side reaching the edge of the area shows that the picture
    // is as large as it can be.
    QVERIFY(std::abs(shown.width() - area->width()) <= 1 ||
            std::abs(shown.height() - area->height()) <= 1);
    // The area draws that picture there.
    const QImage drawn = area->grab().toImage().copy(shown.toRect());
    // The area and meanDifference() scale in their own ways, so the pictures are close but not
    // equal; up to 12 of 255 on average is accepted.
    QVERIFY2(meanDifference(drawn, area->picture().image) < 12,
             qPrintable(QString::number(meanDifference(drawn, area->picture().image))));

    viewer->copyAction()->trigger();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // The clipboard must hold the very bytes of the file, so the viewer may not encode the picture
    // anew. A bitmap is offered in addition, whatever the type.
    if (type == ImageFileType::Emf)
        QCOMPARE(data->data(QStringLiteral("image/x-emf")), readAll(path));
    else if (type == ImageFileType::Wmf)
        QCOMPARE(data->data(QStringLiteral("image/x-wmf")), readAll(path));
    else
        QCOMPARE(data->data(type == ImageFileType::Bmp ? QStringLiteral("image/bmp")
                                                       : QStringLiteral("image/jpeg")),
                 readAll(path));
    QVERIFY(data->hasImage());

    // Closing hides the form and empties it, but does not delete it, so the pointers to the viewer
    // and its area can still be used.
    viewer->exitAction()->trigger();
    QVERIFY(!viewer->isVisible());
    QVERIFY(area->isEmpty());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Air monitor image viewer"));
}

// A refused file gives one warning that names it, and leaves the viewer empty with its initial
// caption.
void TestGraphImages::viewerRefusesWhatItCannotRead()
{
    WindowRig rig;
    rig.start();
    const QString path = rig.dir.filePath(QStringLiteral("broken.emf"));
    // The length 4 is given because the zero bytes would otherwise end the string after its first
    // byte. The file begins with the same header value, 1, as a real EMF, so a look at those four
    // bytes is not enough to refuse it.
    zmt::testing::writeAll(path, QByteArray("\x01\x00\x00\x00", 4) + " not a metafile at all");
    graphimages::TImageViewForm1 *viewer = rig.window().imageViewer();
    QVERIFY(!viewer->openFile(path));
    QCOMPARE(rig.dialogs.warnings.size(), 1);
    QVERIFY2(rig.dialogs.warnings.first().contains(QStringLiteral("broken.emf")),
             qPrintable(rig.dialogs.warnings.first()));
    QVERIFY(viewer->pictureArea()->isEmpty());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Air monitor image viewer"));
    // Copying nothing leaves the clipboard alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    viewer->copyToClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

void TestGraphImages::viewerIsOpenedFromBothMenus()
{
    WindowRig rig;
    openAirMonitor(rig, core::AirPage::Frequency);
    // Taken once and used for both menus: each of them shows this same form.
    graphimages::TImageViewForm1 *viewer = rig.window().imageViewer();
    QVERIFY(!viewer->isVisible());
    QVERIFY(rig.window().imageViewerAction()->isEnabled());
    rig.window().imageViewerAction()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Air monitor image viewer"));
    QCOMPARE(viewer->size(), graphimages::TImageViewForm1::kOpenedSize);
    // Opened centred over the main window horizontally; one pixel is allowed for halving odd
    // widths.
    QVERIFY(std::abs(viewer->frameGeometry().center().x() -
                     rig.window().frameGeometry().center().x()) <= 1);
    QVERIFY(!viewer->isModal());
    QCOMPARE(viewer->pictureArea()->toolTip(), QStringLiteral("Click screen for select image"));
    const QList<QAction *> entries = viewer->contextMenu()->actions();
    QCOMPARE(entries.size(), 1);
    // The key comes from the shortcut, while the caption checked next carries "Ctrl+C" as part of
    // its own text. A change of key means changing both.
    QCOMPARE(entries.first()->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(viewer->copyAction()->text(), QStringLiteral("Copy to clipboard  Ctrl+C"));
    // Closed so that the second menu has to show it again; otherwise the next wait would succeed
    // with the window left from the first.
    viewer->close();

    rig.window().airMonitor()->chartMenu()->imageViewer()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    // A click on the picture area asks for a picture.
    const qsizetype asked = rig.dialogs.fileDialogs.size();
    QTest::mouseClick(viewer->pictureArea(), Qt::LeftButton);
    QCOMPARE(rig.dialogs.fileDialogs.size(), asked + 1);
}

// The moc output is included after the class, which is declared in this .cpp file and not in a
// header.
QTEST_MAIN(TestGraphImages)
#include "tst_graphimages.moc"
