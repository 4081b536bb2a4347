/*
 * Puts three pages into tabs and tells CommandIssue which one the user enters. Two pages are built
 * here and wrapped in scroll areas; the middle one is an empty holder that setToolsPage() fills
 * later. Channel display and list changes pass straight through to and from the command page.
 */
#include "console/widgets/CommandPanel.h"

#include "console/CommandIssue.h"
#include "console/widgets/CommandIssuePage.h"
#include "console/widgets/PortTestPage.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zmt::console {
namespace {

// A page that a short window scrolls instead of cutting off.
QScrollArea *scrolled(QWidget *page)
{
    auto *area = new QScrollArea;
    area->setWidget(page);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

CommandPanel::CommandPanel(CommandIssue &commands, PortTest &test, ui::DisplayPacer &pacer,
                           QWidget *parent)
    : QTabWidget(parent), m_commands(commands), m_commandIssue(new CommandIssuePage(commands)),
      m_tools(new QWidget), m_portTest(new PortTestPage(test, commands, pacer))
{
    // Installed now because setToolsPage() adds to this layout without checking for it.
    new QVBoxLayout(m_tools);
    m_tools->layout()->setContentsMargins(0, 0, 0, 0);
    addTab(scrolled(m_commandIssue), QStringLiteral("Command issue"));
    addTab(m_tools, QStringLiteral("Tools"));
    addTab(scrolled(m_portTest), QStringLiteral("Switching communication test"));
    setCurrentIndex(CommandIssueTab);
    // Connected after the tabs are added and the first is selected, so building the panel reports
    // no sub-tab as entered.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        // Indexed by tab position: the order must match the addTab() calls above and the Tab enum.
        static constexpr engine::ConsoleSubTab kTabs[] = {engine::ConsoleSubTab::CommandIssue,
                                                          engine::ConsoleSubTab::Tools,
                                                          engine::ConsoleSubTab::SwitchingTest};
        m_commands.subTabEntered(kTabs[index]);
    });
    connect(m_commandIssue, &CommandIssuePage::settingListChanged, this,
            &CommandPanel::settingListChanged);
}

void CommandPanel::setToolsPage(QWidget *page)
{
    // Adding the page to the layout makes m_tools its parent, which then deletes it.
    m_tools->layout()->addWidget(page);
}

void CommandPanel::showChannel(int channel)
{
    m_commandIssue->showChannel(channel);
}

} // namespace zmt::console
