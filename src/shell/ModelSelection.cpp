/*
 * Routes each choice of model through the terminal and lets the display follow. A pick or a graph
 * file only calls selectModel(); the box, the charts and the caption change in show(), when the
 * terminal signals modelSelected.
 */
#include "shell/ModelSelection.h"

#include "airmonitor/widgets/AirMonitorPage.h"
#include "core/Terminal.h"
#include "core/WindowCaption.h"
#include "ui/EnableGroups.h"

#include <QComboBox>

namespace zmt::shell {

ModelSelection::ModelSelection(core::Terminal &terminal, QComboBox &selector,
                               airmonitor::AirMonitorPage &airMonitor, ui::EnableGroups &groups,
                               QWidget &window, const QString &captionBase)
    : QObject(&window), m_terminal(terminal), m_selector(selector), m_airMonitor(airMonitor),
      m_groups(groups), m_window(window), m_captionBase(captionBase)
{
    // activated comes from the user's choice alone, not from setCurrentIndex(), so moving the box
    // in fill(), show() or portClosed() never selects a model again.
    connect(&selector, &QComboBox::activated, this, &ModelSelection::pick);
    connect(&terminal, &core::Terminal::modelSelected, this, &ModelSelection::show);
    connect(&terminal, &core::Terminal::portOpened, this, &ModelSelection::portOpened);
    connect(&terminal, &core::Terminal::portClosed, this, &ModelSelection::portClosed);
    showCaption();
}

void ModelSelection::fill(const QString &destination)
{
    m_selector.clear();
    m_selector.setPlaceholderText(QStringLiteral("Please select the model name"));
    m_selector.addItems(m_terminal.plan().FillModelList(destination));
    // Index -1 means no choice, the state in which the placeholder is displayed.
    m_selector.setCurrentIndex(-1);
}

void ModelSelection::pick(int index)
{
    // A selection the terminal refuses leaves the buttons as they were.
    if (m_terminal.selectModel(index))
        m_groups.setEnabled(ui::EnableGroup::ComButtons, true);
}

// A file of the model shown and in use selects nothing, so the page it is
// not restored to keeps its chart.
void ModelSelection::selectForFile(int index)
{
    // Both tests are needed, since portClosed() moves the box without a call to the terminal.
    if (index == m_selector.currentIndex() && m_terminal.isModelSelected(index))
        return;
    m_terminal.selectModel(index);
}

void ModelSelection::show(int index)
{
    m_selector.setCurrentIndex(index);
    m_airMonitor.setModelName(m_selector.itemText(index));
    m_airMonitor.resetFrequencyChart();
    m_airMonitor.resetTimeChart();
    showCaption();
}

void ModelSelection::showCaption()
{
    m_window.setWindowTitle(core::windowCaption(m_captionBase, m_terminal.plan().CurrentModel()));
}

void ModelSelection::portOpened()
{
    m_openedModelIndex = m_selector.currentIndex();
    m_selector.setEnabled(false);
}

void ModelSelection::portClosed()
{
    // Opened at index 2 and moved to 4 by a file, the box returns to 2. The -1 held before the
    // first opening is skipped, so the box keeps its row.
    if (m_openedModelIndex >= 0)
        m_selector.setCurrentIndex(m_openedModelIndex);
    m_selector.setEnabled(true);
}

} // namespace zmt::shell
