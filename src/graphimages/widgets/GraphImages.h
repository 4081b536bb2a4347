#pragma once

#include "graphimages/ImageFileDialogs.h"
#include "graphimages/widgets/ChartClipboard.h"

#include <QObject>
#include <functional>

namespace zmt::ui {
class ExeDirPlace;
class UserDialogs;
} // namespace zmt::ui
namespace zmt::airmonitor {
class AirMonitorPage;
class RssiChart;
} // namespace zmt::airmonitor

namespace zmt::graphimages {
class TImageSelectForm1;

// "Save graph as image file", "Copy to clipboard" and "Print graph" of the
// chart menu. Each acts on the chart of the page that owns the RSSI
// answers, drawn at its size on screen exactly as the screen shows it; in
// any other state they do nothing.
class GraphImages final : public QObject
{
    Q_OBJECT
public:
    // `clipboardImageType` gives the options dialog's choice at each copy.
    GraphImages(airmonitor::AirMonitorPage &page, ui::UserDialogs &dialogs,
                TImageSelectForm1 &imageType, ui::ExeDirPlace &exeDir,
                std::function<ClipboardImageType()> clipboardImageType, QObject *parent = nullptr);

    // The image type dialog, then the save dialog for the type chosen.
    void saveImage();
    void copyToClipboard();
    // The system print dialog, then the chart fitted to the page as vectors.
    void print();

private:
    bool writeImage(airmonitor::RssiChart &chart, ImageFileType type, const QString &path);

    airmonitor::AirMonitorPage &m_page;
    ui::UserDialogs &m_dialogs;
    TImageSelectForm1 &m_imageType;
    ui::ExeDirPlace &m_exeDir;
    std::function<ClipboardImageType()> m_clipboardImageType;
};

} // namespace zmt::graphimages
