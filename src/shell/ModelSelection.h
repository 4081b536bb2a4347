#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QWidget;

namespace zmt::airmonitor {
class AirMonitorPage;
}
namespace zmt::core {
class Terminal;
}
namespace zmt::ui {
class EnableGroups;
}

namespace zmt::shell {

// The top bar's model selector, joined to the terminal's model: it offers
// the models of the destination, selects the one the user picks or a graph
// file names, and shows a model the terminal selected in the Air Monitor's
// charts and in the window's caption. While the port is open it is locked;
// as the port closes it shows again the model the port was opened with.
class ModelSelection : public QObject
{
    Q_OBJECT
public:
    ModelSelection(core::Terminal &terminal, QComboBox &selector,
                   airmonitor::AirMonitorPage &airMonitor, ui::EnableGroups &groups,
                   QWidget &window, const QString &captionBase);

    void fill(const QString &destination);
    // A graph file read back names its model: selected as a pick would, but
    // the port buttons are left alone, since the file may be read while the
    // port is open.
    void selectForFile(int index);
    // The selector's index at the last successful opening of the port; -1
    // before the first.
    int OpenedModelIndex() const { return m_openedModelIndex; }

private:
    void pick(int index);
    void show(int index);
    void showCaption();
    void portOpened();
    void portClosed();

    core::Terminal &m_terminal;
    QComboBox &m_selector;
    airmonitor::AirMonitorPage &m_airMonitor;
    ui::EnableGroups &m_groups;
    QWidget &m_window;
    QString m_captionBase;
    int m_openedModelIndex = -1;
};

} // namespace zmt::shell
