/*
 * Creates the image dialogs and the graph file and image helpers of one window and ties them to
 * the chart menu. The viewer and both helpers are handed the same m_exeDir as the place for their
 * dialogs. The constructor builds them first, then restores the remembered place and last connects
 * the menu. From then on the terminal's mode changes switch the graph entries on and off.
 */
#include "shell/ChartFiles.h"

#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/ChartMenu.h"
#include "core/AppPaths.h"
#include "core/DialogFolders.h"
#include "core/Terminal.h"
#include "graphfiles/widgets/GraphDataFiles.h"
#include "graphimages/widgets/GraphImages.h"
#include "graphimages/widgets/ImageSelectForm.h"
#include "graphimages/widgets/ImageViewForm.h"

namespace zmt::shell {

// `window` becomes the QObject parent, so this object goes with it. Members are built in the order
// the class declares them: m_exeDir has to come before the objects that take it, and m_imageType
// before it is dereferenced for GraphImages.
ChartFiles::ChartFiles(airmonitor::AirMonitorPage &page, airmonitor::AirMonitor &model,
                       core::Terminal &terminal, ui::UserDialogs &dialogs,
                       const core::SettingsFile &settings, const core::AppPaths &paths,
                       std::function<void(int)> selectModel, QWidget &window)
    : QObject(&window), m_exeDir(core::firstDialogFolder(paths)),
      m_imageType(new graphimages::TImageSelectForm1(&window)),
      m_imageViewer(new graphimages::TImageViewForm1(dialogs, m_exeDir, &window)),
      m_graphData(new graphfiles::GraphDataFiles(page, model, terminal.plan(),
                                                 terminal.textEncoding(), dialogs, m_exeDir,
                                                 std::move(selectModel), this)),
      m_graphImages(new graphimages::GraphImages(
          page, dialogs, *m_imageType, m_exeDir,
          [this] {
              // Evaluated at each call, so a source set after construction still takes effect;
              // with none set the type is Emf. m_clipboardImageType is declared last and is not
              // built yet when this lambda is created, so nothing may call it during the
              // initialisers.
              return m_clipboardImageType ? m_clipboardImageType()
                                          : graphimages::ClipboardImageType::Emf;
          },
          this))
{
    rememberDialogPlace(settings, paths);
    connectMenu(page, terminal);
}

// An installed terminal starts its dialogs where the last file of an earlier
// run was and keeps the place for the next run.
void ChartFiles::rememberDialogPlace(const core::SettingsFile &settings,
                                     const core::AppPaths &paths)
{
    // Otherwise the dialogs keep starting from the first dialog folder and no listener is set.
    if (!paths.installed)
        return;
    // Restored before the listener is installed, so that setting the old file does not write it
    // straight back to the settings.
    if (const QString last = core::rememberedDialogFile(settings); !last.isEmpty())
        m_exeDir.setLastFile(last);
    // The lambda holds a reference to `settings`, which therefore has to outlive m_exeDir.
    m_exeDir.setLastFileListener(
        [&settings](const QString &path) { core::rememberDialogFile(settings, path); });
}

void ChartFiles::connectMenu(airmonitor::AirMonitorPage &page, core::Terminal &terminal)
{
    airmonitor::ChartMenu *menu = page.chartMenu();
    connect(menu->saveGraphData(), &QAction::triggered, m_graphData,
            &graphfiles::GraphDataFiles::save);
    connect(menu->readGraphData(), &QAction::triggered, m_graphData,
            &graphfiles::GraphDataFiles::read);
    connect(menu->saveImage(), &QAction::triggered, m_graphImages,
            &graphimages::GraphImages::saveImage);
    connect(menu->copyToClipboard(), &QAction::triggered, m_graphImages,
            &graphimages::GraphImages::copyToClipboard);
    connect(menu->printGraph(), &QAction::triggered, m_graphImages,
            &graphimages::GraphImages::print);
    connect(menu->imageViewer(), &QAction::triggered, this, &ChartFiles::showImageViewer);

    // The clipboard copy and the image viewer are left out, so a change of page does not touch
    // them.
    const QList<QAction *> graphEntries{menu->saveGraphData(), menu->readGraphData(),
                                        menu->printGraph(), menu->saveImage()};
    // The list is captured by copy because the connections below keep the lambda after this
    // function has returned.
    const auto enableGraphEntries = [graphEntries](bool on) {
        for (QAction *entry : graphEntries)
            entry->setEnabled(on);
    };
    // The entries stay off until airMonitorShown arrives for the first time.
    enableGraphEntries(false);
    core::ModeController &modes = terminal.modes();
    connect(&modes, &core::ModeController::consoleShown, this,
            [enableGraphEntries] { enableGraphEntries(false); });
    connect(&modes, &core::ModeController::airMonitorShown, this,
            [enableGraphEntries] { enableGraphEntries(true); });
}

void ChartFiles::showImageViewer()
{
    // show() does nothing for a viewer that is already open behind other windows; the two calls
    // after it bring it forward.
    m_imageViewer->show();
    m_imageViewer->raise();
    m_imageViewer->activateWindow();
}

} // namespace zmt::shell
