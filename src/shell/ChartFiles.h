#pragma once

#include "graphimages/widgets/ChartClipboard.h"
#include "ui/ExeDirPlace.h"

#include <QObject>
#include <functional>

class QWidget;

namespace zmt::airmonitor {
class AirMonitor;
class AirMonitorPage;
} // namespace zmt::airmonitor
namespace zmt::graphfiles {
class GraphDataFiles;
}
namespace zmt::graphimages {
class GraphImages;
class TImageSelectForm1;
class TImageViewForm1;
} // namespace zmt::graphimages
namespace zmt::core {
struct AppPaths;
class SettingsFile;
class Terminal;
} // namespace zmt::core
namespace zmt::ui {
class UserDialogs;
}

namespace zmt::shell {

// The chart menu's graph data files, image files, clipboard, printing and
// image viewer, with the image type dialog and the viewer made once and the
// one place their dialogs start from. The four graph entries serve the Air
// Monitor tab only.
class ChartFiles : public QObject
{
    Q_OBJECT
public:
    // `selectModel` selects the model a graph file names.
    ChartFiles(airmonitor::AirMonitorPage &page, airmonitor::AirMonitor &model,
               core::Terminal &terminal, ui::UserDialogs &dialogs,
               const core::SettingsFile &settings, const core::AppPaths &paths,
               std::function<void(int)> selectModel, QWidget &window);

    graphfiles::GraphDataFiles *graphData() const { return m_graphData; }
    graphimages::GraphImages *graphImages() const { return m_graphImages; }
    graphimages::TImageSelectForm1 *imageType() const { return m_imageType; }
    graphimages::TImageViewForm1 *imageViewer() const { return m_imageViewer; }
    const ui::ExeDirPlace &exeDir() const { return m_exeDir; }
    // The options dialog's clipboard image type, asked at each copy.
    void setClipboardImageTypeSource(std::function<graphimages::ClipboardImageType()> source)
    {
        m_clipboardImageType = std::move(source);
    }
    void showImageViewer();

private:
    void rememberDialogPlace(const core::SettingsFile &settings, const core::AppPaths &paths);
    void connectMenu(airmonitor::AirMonitorPage &page, core::Terminal &terminal);

    ui::ExeDirPlace m_exeDir;
    graphimages::TImageSelectForm1 *m_imageType;
    graphimages::TImageViewForm1 *m_imageViewer;
    graphfiles::GraphDataFiles *m_graphData;
    graphimages::GraphImages *m_graphImages;
    std::function<graphimages::ClipboardImageType()> m_clipboardImageType;
};

} // namespace zmt::shell
