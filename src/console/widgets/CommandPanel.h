#pragma once

#include <QTabWidget>

namespace zmt::ui {
class DisplayPacer;
}
namespace zmt::console {

class CommandIssue;
class CommandIssuePage;
class PortTest;
class PortTestPage;

// The right half of the Control & Test tab: the "Command issue", "Tools"
// and "Switching communication test" sub-tabs. Entering a sub-tab reads what
// it shows from the module (see CommandIssue::subTabEntered). The "Tools"
// sub-tab stays empty until the test tools give it their page.
class CommandPanel : public QTabWidget
{
    Q_OBJECT
public:
    enum Tab { CommandIssueTab = 0, ToolsTab = 1, SwitchingTestTab = 2 };

    CommandPanel(CommandIssue &commands, PortTest &test, ui::DisplayPacer &pacer,
                 QWidget *parent = nullptr);

    CommandIssuePage *commandIssue() const { return m_commandIssue; }
    PortTestPage *portTest() const { return m_portTest; }
    // The panel takes the page over.
    void setToolsPage(QWidget *page);

    // The time-domain page's channel: the channel list of the "Setting" group
    // shows it (hexadecimal and decimal); the user's selection check does
    // not run.
    void showChannel(int channel);

signals:
    // The user changed the selection of the channel list or the ID list of
    // the "Setting" group: the Air Monitor checks its channel range.
    void settingListChanged();

private:
    CommandIssue &m_commands;
    CommandIssuePage *m_commandIssue;
    QWidget *m_tools;
    PortTestPage *m_portTest;
};

} // namespace zmt::console
