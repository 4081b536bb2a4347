#pragma once

#include "core/AppPaths.h"
#include "core/ModelTable.h"
#include "core/SettingsFile.h"

#include <memory>

namespace zmt::core {
class Terminal;
}
namespace zmt::lan {
class AdapterConnection;
class NoticeWindow;
class TTcpIpForm;
} // namespace zmt::lan
namespace zmt::ui {
class UserDialogs;
}
namespace zmt::shell {

class BuiltInLanAdapter;
class MainWindow;
class TCaution1Form;
class TOptionBoxForm;
class TVerBoxForm;

// The program's start: the settings' application title and icon, the main
// window, every dialog created once and hidden, then the disabled window with
// the caution panel on top, which enables it.
class TerminalStartup
{
public:
    // `portOverride` picks the port for this run only (the virtual module,
    // say) without storing it; `variants` are the model rows of the build.
    TerminalStartup(const core::AppPaths &paths, ui::UserDialogs &dialogs,
                    const QString &portOverride = {},
                    std::span<const core::TVariantModel> variants = core::VariantModels);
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
    lan::TTcpIpForm &tcpIpForm() { return *m_tcpIpForm; }
    lan::NoticeWindow &notices() { return *m_notices; }
    lan::AdapterConnection &adapterConnection() { return *m_adapterConnection; }
    // Only when a LAN model is offered and the adapter's control port was free.
    BuiltInLanAdapter *builtInAdapter() { return m_builtInAdapter.get(); }
    const core::SettingsFile &settings() const { return m_settings; }

private:
    void showIcon(const QString &fileName);
    void createLanLink(ui::UserDialogs &dialogs);
    void startBuiltInAdapter();

    core::AppPaths m_paths;
    core::SettingsFile m_settings;
    // Outlive the terminal, which drops the adapter connection as it goes.
    std::unique_ptr<lan::NoticeWindow> m_notices;
    std::unique_ptr<lan::AdapterConnection> m_adapterConnection;
    std::unique_ptr<BuiltInLanAdapter> m_builtInAdapter;
    std::unique_ptr<core::Terminal> m_terminal;
    std::unique_ptr<MainWindow> m_window;
    // A window of its own: the main window is disabled while it shows.
    std::unique_ptr<TCaution1Form> m_caution;
    TOptionBoxForm *m_options;
    TVerBoxForm *m_versionBox;
    lan::TTcpIpForm *m_tcpIpForm = nullptr;
};

} // namespace zmt::shell
