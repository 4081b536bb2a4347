#pragma once

#include "core/AppPaths.h"
#include "core/SettingsFile.h"

#include <memory>

namespace zmt::core {
class Terminal;
}
namespace zmt::ui {
class UserDialogs;
}
namespace zmt::shell {

class MainWindow;
class TCaution1Form;
class TOptionBoxForm;
class TVerBoxForm;

// The program's start: the application title, the main window, every
// dialog created once and hidden, then the disabled window with the caution
// panel on top, which enables it.
class TerminalStartup
{
public:
    // `portOverride` picks the port for this run only (the virtual module,
    // say) without storing it.
    TerminalStartup(const core::AppPaths &paths, ui::UserDialogs &dialogs,
                    const QString &portOverride = {});
    ~TerminalStartup();

    void show();
    // The monitor log from the start; a file that cannot be opened is told
    // in the monitor, and the message is returned (empty on success).
    QString startMonitorLog(const QString &path);

    core::Terminal &terminal() { return *m_terminal; }
    MainWindow &window() { return *m_window; }
    TCaution1Form &caution() { return *m_caution; }
    TOptionBoxForm &options() { return *m_options; }
    TVerBoxForm &versionBox() { return *m_versionBox; }
    const core::SettingsFile &settings() const { return m_settings; }

private:
    core::AppPaths m_paths;
    core::SettingsFile m_settings;
    std::unique_ptr<core::Terminal> m_terminal;
    std::unique_ptr<MainWindow> m_window;
    // A window of its own: the main window is disabled while it shows.
    std::unique_ptr<TCaution1Form> m_caution;
    TOptionBoxForm *m_options;
    TVerBoxForm *m_versionBox;
};

} // namespace zmt::shell
