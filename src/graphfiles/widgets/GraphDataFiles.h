#pragma once

#include <QObject>
#include <functional>

namespace zmt::core {
class CHPlan;
class EncodingRule;
} // namespace zmt::core
namespace zmt::ui {
class ExeDirPlace;
class UserDialogs;
} // namespace zmt::ui
namespace zmt::airmonitor {
class AirMonitor;
class AirMonitorPage;
} // namespace zmt::airmonitor

namespace zmt::graphfiles {

// "Save graph data " and "Read graph data " of the chart menu: the
// measurement of the page that owns the RSSI answers into an .AMF or .AMT
// file in the terminal's text encoding, and a file read back over the page
// of its own mode. A file the loader refuses changes nothing; the user is
// told why, with a beep. What the loader left unread is told in the console.
class GraphDataFiles final : public QObject
{
    Q_OBJECT
public:
    // `selectModel` makes the model at a position of the model list the
    // selected one, as the window's model selector shows it.
    GraphDataFiles(airmonitor::AirMonitorPage &page, airmonitor::AirMonitor &monitor,
                   const core::CHPlan &plan, const core::EncodingRule &encoding,
                   ui::UserDialogs &dialogs, ui::ExeDirPlace &exeDir,
                   std::function<void(int)> selectModel, QObject *parent = nullptr);

    void save();
    void read();

private:
    // False when the loader refused the file.
    bool readFile(const QString &path);
    // The model selector's position, -1 when none is selected.
    int selectedModel() const;
    bool write(const QString &path, bool frequency);

    airmonitor::AirMonitorPage &m_page;
    airmonitor::AirMonitor &m_monitor;
    const core::CHPlan &m_plan;
    const core::EncodingRule &m_encoding;
    ui::UserDialogs &m_dialogs;
    ui::ExeDirPlace &m_exeDir;
    std::function<void(int)> m_selectModel;
};

} // namespace zmt::graphfiles
