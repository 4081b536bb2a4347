/*
 * Carries a measurement from the Air Monitor to a graph file and back. The monitor's measure state
 * picks the file kind in both directions, and without a kind nothing opens. Saving gathers a
 * header and the levels from the monitor and its page, then hands them to saveGraphFile(). Reading
 * lets loadGraphFile() check the whole file first, and only then moves the model selector and
 * fills the page. Both directions remember the path in m_exeDir once they have succeeded.
 */
#include "graphfiles/widgets/GraphDataFiles.h"

#include "airmonitor/AirMonitor.h"
#include "airmonitor/widgets/AirMonitorPage.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/StampPanel.h"
#include "airmonitor/widgets/TimePage.h"
#include "core/CHPlan.h"
#include "core/EncodingRule.h"
#include "graphfiles/GraphFile.h"
#include "graphfiles/GraphFileDialogs.h"
#include "ui/ExeDirPlace.h"
#include "ui/FileFilter.h"
#include "ui/UserDialogs.h"

#include <QComboBox>

namespace zmt::graphfiles {
namespace {

// Console has no chart page behind it and so no file kind; save() and read() then return without a
// dialog or a message.
std::optional<GraphFileKind> kindOf(engine::MeasureState state)
{
    switch (state) {
    case engine::MeasureState::FrequencyDomain:
        return GraphFileKind::Frequency;
    case engine::MeasureState::TimeDomain:
        return GraphFileKind::Time;
    case engine::MeasureState::Console:
        break;
    }
    return std::nullopt;
}

} // namespace

GraphDataFiles::GraphDataFiles(airmonitor::AirMonitorPage &page, airmonitor::AirMonitor &monitor,
                               const core::CHPlan &plan, const core::EncodingRule &encoding,
                               ui::UserDialogs &dialogs, ui::ExeDirPlace &exeDir,
                               std::function<void(int)> selectModel, QObject *parent)
    : QObject(parent), m_page(page), m_monitor(monitor), m_plan(plan), m_encoding(encoding),
      m_dialogs(dialogs), m_exeDir(exeDir), m_selectModel(std::move(selectModel))
{}

int GraphDataFiles::selectedModel() const
{
    // Turns the current model's table row into its position among the offered models: with rows 4,
    // 7 and 9 offered, row 7 gives 1. A row that is not offered gives -1.
    return int(m_plan.OfferedModels().indexOf(m_plan.CurrentModel().Row));
}

void GraphDataFiles::save()
{
    const std::optional<GraphFileKind> kind = kindOf(m_monitor.measureState());
    if (!kind)
        return;
    const QString proposed = proposedGraphFileName(m_page.stampPanel()->fileName(), *kind);
    const QString path = m_dialogs.saveFileName(m_page.window(), QStringLiteral("Save graph data"),
                                                m_exeDir.saveStart(proposed),
                                                ui::qtFileFilter(graphFileFilter(*kind)));
    if (path.isEmpty())
        return;
    // A failed write has already warned the user, and the remembered file stays as it was.
    if (write(path, *kind == GraphFileKind::Frequency))
        m_exeDir.setLastFile(path);
}

bool GraphDataFiles::write(const QString &path, bool frequency)
{
    const airmonitor::StampPanel *stamp = m_page.stampPanel();
    // The model is stored as its position in the offered list, the same numbering loadGraphFile()
    // checks against that list when the file is read.
    const airmonitor::GraphFileHeader header{
        .modelNumber = selectedModel(), .text1 = stamp->userMemo(), .text2 = stamp->dateTime()};
    airmonitor::GraphFileContent content;
    if (frequency) {
        const core::TCurrentModel &model = m_plan.CurrentModel();
        const airmonitor::FrequencyPage *page = m_page.frequencyPage();
        content = airmonitor::frequencyFileContent(header, m_monitor.table(), model.MinCh,
                                                   model.MaxCh, page->startChannel()->currentText(),
                                                   page->endChannel()->currentText());
    } else {
        const airmonitor::TimePage *page = m_page.timePage();
        // The number of points comes from the monitor's sampling settings and is passed beside the
        // samples, not derived from how many samples there are.
        content =
            airmonitor::timeFileContent(header, m_monitor.samples(), m_monitor.sampling().points(),
                                        page->measuringChannel()->currentText());
    }
    QString error;
    if (saveGraphFile(path, content, m_encoding.encoding(), &error))
        return true;
    m_dialogs.warn(error);
    return false;
}

void GraphDataFiles::read()
{
    const std::optional<GraphFileKind> kind = kindOf(m_monitor.measureState());
    if (!kind)
        return;
    const QString path =
        m_dialogs.openFileName(m_page.window(), QStringLiteral("Read graph data"),
                               m_exeDir.folder(), ui::qtFileFilter(graphFileFilter(*kind)));
    if (!path.isEmpty())
        readFile(path);
}

bool GraphDataFiles::readFile(const QString &path)
{
    QString error;
    QStringList notices;
    // The selected position goes in as the fallback for a file that names no model.
    const std::optional<airmonitor::GraphFileContent> content =
        loadGraphFile(path, m_plan.OfferedModels(), selectedModel(), &error, &notices);
    if (!content) {
        m_dialogs.warn(error);
        return false;
    }
    // Notices exist for a file that was accepted but not read in full, so they are written only
    // past the refusal above.
    for (const QString &notice : std::as_const(notices))
        m_monitor.writeMessage(notice);
    // The model is switched before the page is filled, because the loader checked the content
    // against this model's plan. The number can be -1, when the file names no model and none was
    // selected.
    m_selectModel(content->header.modelNumber);
    m_page.restoreGraphFile(*content, fileNameField(path));
    m_exeDir.setLastFile(path);
    return true;
}

} // namespace zmt::graphfiles
