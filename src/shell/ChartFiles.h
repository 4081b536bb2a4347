#pragma once

#include "airmonitor/GraphFileDialogs.h"
#include "airmonitor/widgets/ChartClipboard.h"

#include <QObject>
#include <functional>

class QWidget;

namespace zmt::airmonitor {
class AirMonitor;
class AirMonitorPage;
class GraphDataFiles;
class GraphImages;
class TImageSelectForm1;
class TImageViewForm1;
} // namespace zmt::airmonitor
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

    airmonitor::GraphDataFiles *graphData() const { return m_graphData; }
    airmonitor::GraphImages *graphImages() const { return m_graphImages; }
    airmonitor::TImageSelectForm1 *imageType() const { return m_imageType; }
    airmonitor::TImageViewForm1 *imageViewer() const { return m_imageViewer; }
    const airmonitor::ExeDirPlace &exeDir() const { return m_exeDir; }
    // The options dialog's clipboard image type, asked at each copy.
    void setClipboardImageTypeSource(std::function<airmonitor::ClipboardImageType()> source)
    {
        m_clipboardImageType = std::move(source);
    }
    void showImageViewer();

private:
    void rememberDialogPlace(const core::SettingsFile &settings, const core::AppPaths &paths);
    void connectMenu(airmonitor::AirMonitorPage &page, core::Terminal &terminal);

    airmonitor::ExeDirPlace m_exeDir;
    airmonitor::TImageSelectForm1 *m_imageType;
    airmonitor::TImageViewForm1 *m_imageViewer;
    airmonitor::GraphDataFiles *m_graphData;
    airmonitor::GraphImages *m_graphImages;
    std::function<airmonitor::ClipboardImageType()> m_clipboardImageType;
};

} // namespace zmt::shell
