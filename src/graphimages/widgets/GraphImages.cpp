/*
 * Runs the chart menu's image commands on the page's active chart: save to a file, copy to the
 * clipboard and print. Each command does nothing when no chart is active, and each uses the
 * chart's current size on screen. Saving goes from the type dialog to the file dialog to
 * writeImage(), which reports its own failures. The drawing and encoding are done by the functions
 * of ChartImage and ChartClipboard.
 */
#include "graphimages/widgets/GraphImages.h"

#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/StampPanel.h"
#include "airmonitor/widgets/TimeChart.h"
#include "airmonitor/widgets/TimePage.h"
#include "graphimages/widgets/ChartImage.h"
#include "graphimages/widgets/ImageSelectForm.h"
#include "ui/ExeDirPlace.h"
#include "ui/FileFilter.h"
#include "ui/UserDialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>

namespace zmt::graphimages {

GraphImages::GraphImages(airmonitor::AirMonitorPage &page, ui::UserDialogs &dialogs,
                         TImageSelectForm1 &imageType, ui::ExeDirPlace &exeDir,
                         std::function<ClipboardImageType()> clipboardImageType, QObject *parent)
    : QObject(parent), m_page(page), m_dialogs(dialogs), m_imageType(imageType), m_exeDir(exeDir),
      m_clipboardImageType(std::move(clipboardImageType))
{}

// However the type dialog closes, the save goes on with the type chosen.
void GraphImages::saveImage()
{
    airmonitor::RssiChart *chart = m_page.activeChart();
    if (!chart)
        return;
    m_dialogs.runModal(m_imageType);
    const ImageFileType type = m_imageType.chosen();
    const QString proposed = proposedImageFileName(m_page.stampPanel()->fileName(), type);
    const QString path =
        m_dialogs.saveFileName(m_page.window(), imageSaveTitle(type), m_exeDir.saveStart(proposed),
                               ui::qtFileFilter(imageFileFilter(type)));
    // The path is remembered only after a successful write; a cancelled dialog or a failed write
    // leaves the last file as it was.
    if (!path.isEmpty() && writeImage(*chart, type, path))
        m_exeDir.setLastFile(path);
    // Both charts are scheduled for a replot whatever the outcome, even after a cancelled file
    // dialog.
    m_page.frequencyPage()->chart()->scheduleReplot();
    m_page.timePage()->chart()->scheduleReplot();
}

// A JPEG file is the bitmap the clipboard holds once the chart is copied
// there as one; the clipboard keeps it afterwards.
bool GraphImages::writeImage(airmonitor::RssiChart &chart, ImageFileType type, const QString &path)
{
    QString error;
    bool written = false;
    if (type == ImageFileType::Jpg) {
        copyChartToClipboard(chart, chart.size(), ClipboardImageType::Bitmap);
        QImage bitmap = QGuiApplication::clipboard()->image();
        // The clipboard may return no image, and a null one cannot be encoded, so the chart is
        // then drawn directly.
        if (bitmap.isNull())
            bitmap = chartBitmap(chart, chart.size());
        written = saveBitmapFile(bitmap, type, path, &error);
    } else {
        written = saveChartImage(chart, chart.size(), type, path, &error);
    }
    if (!written)
        m_dialogs.warn(error);
    return written;
}

void GraphImages::copyToClipboard()
{
    // The image type is asked for at each copy rather than stored, so a changed option counts from
    // the next copy on.
    if (airmonitor::RssiChart *chart = m_page.activeChart())
        copyChartToClipboard(*chart, chart->size(), m_clipboardImageType());
}

void GraphImages::print()
{
    airmonitor::RssiChart *chart = m_page.activeChart();
    if (!chart)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Landscape is set before the dialog opens, so it is the orientation the dialog starts from.
    printer.setPageOrientation(QPageLayout::Landscape);
    // The print-to-file dialog proposes the document's name for the file.
    const QString fileName = m_page.stampPanel()->fileName();
    printer.setDocName(fileName.isEmpty() ? QStringLiteral("Air monitor") : fileName);
    if (!m_dialogs.setUpPrinter(m_page.window(), printer))
        return;
    // Printing follows the dialog because printChart() fits the chart to the printer's page as it
    // is then set up.
    printChart(*chart, chart->size(), printer);
}

} // namespace zmt::graphimages
