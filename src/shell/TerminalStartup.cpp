/*
 * Builds the terminal, the main window and the dialogs, and connects them, in an order set by what
 * each step uses. The settings come first, then the terminal with its virtual module, the window,
 * the dialogs and the LAN link, which needs both terminal and window. Problems found on the way,
 * such as a missing icon or a busy adapter port, go to the window's monitor and do not stop the
 * start. show() then presents the disabled window under the caution panel, whose confirmation
 * enables it.
 */
#include "shell/TerminalStartup.h"

#include "console/widgets/MonitorPanel.h"
#include "core/Terminal.h"
#include "core/TerminalSettings.h"
#include "core/VirtualPortDevice.h"
#include "lan/AdapterConnection.h"
#include "lan/widgets/NoticeWindow.h"
#include "lan/widgets/TcpIpForm.h"
#include "shell/BuiltInLanAdapter.h"
#include "shell/CautionDialog.h"
#include "shell/ChartFiles.h"
#include "shell/MainWindow.h"
#include "shell/OptionBoxForm.h"
#include "shell/PortControls.h"
#include "shell/TopBar.h"
#include "shell/VerBoxForm.h"
#include "transport/SerialLink.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QPixmap>

namespace zmt::shell {

TerminalStartup::TerminalStartup(const core::AppPaths &paths, ui::UserDialogs &dialogs,
                                 const QString &portOverride,
                                 std::span<const core::TVariantModel> variants)
    : m_paths(paths), m_settings(paths.settingsPath)
{
    // Set before the first read, so that it covers every use of the settings from here on.
    if (!paths.settingsReadOnlyReason.isEmpty())
        m_settings.keepAsItIs(paths.settingsReadOnlyReason);
    const core::StartupSettings startup = core::readStartupSettings(m_settings);
    // The settings' title names the application where the desktop shows it
    // (task bar, message boxes). Qt shows the application's name there when
    // no display name is set, and appends a display name to every caption.
    QApplication::setApplicationName(startup.appTitle);
    m_terminal = std::make_unique<core::Terminal>(variants);
    m_terminal->applyStartupSettings(startup);
    // The callback looks at m_builtInAdapter each time it is called, because the adapter is
    // created later, in createLanLink(), and may not exist at all. Without one the virtual device
    // simply stays unattached.
    core::registerVirtualModule(m_terminal->link().catalog(),
                                core::readVirtualModuleSettings(m_settings),
                                [this](core::VirtualPortDevice &device) {
                                    if (m_builtInAdapter)
                                        m_builtInAdapter->attach(device);
                                });
    m_window = std::make_unique<MainWindow>(*m_terminal, dialogs, m_settings, startup, m_paths);
    // Needs the window, as a missing icon is reported in its monitor.
    showIcon(startup.appIcon);
    // Follows the window's construction, because PortControls takes the stored port in its
    // constructor and would otherwise overwrite the override.
    if (!portOverride.isEmpty())
        m_window->portControls().usePortForThisRun(portOverride);
    MainWindow *window = m_window.get();

    m_caution = std::make_unique<TCaution1Form>(startup.destination, dialogs);
    m_versionBox = new TVerBoxForm(m_settings, m_paths, dialogs, window);
    m_options = new TOptionBoxForm(
        window->colours(), m_terminal->textEncoding(), m_settings, dialogs,
        [window] { window->setColor(); }, window);
    // The type is asked from the dialog at each call, so a change made there counts without
    // further notice.
    window->chartFiles().setClipboardImageTypeSource([options = m_options] {
        return graphimages::ClipboardImageType(options->clipboardImageType());
    });
    // Uses the terminal and the window, so both must exist by now.
    createLanLink(dialogs);
    // Lets a press on the port button bring the panel back while no model is selected.
    window->portControls().setCautionDialog(m_caution.get());
    // Told once, where the terminal's other messages go: a box would stand
    // in the caution panel's way, and whoever saves settings later is
    // warned again then.
    if (const QString reason = m_settings.readOnlyReason(); !reason.isEmpty())
        window->monitor()->MonitorWrite(QLatin1Char('>') + reason + QStringLiteral(".\r\n"));

    // The window is the context object of these connections, so they end with it and the captured
    // pointer is not used afterwards.
    QObject::connect(m_caution.get(), &TCaution1Form::showing, window,
                     [window] { window->setEnabled(false); });
    // The model comes first, so the keyboard starts there.
    QObject::connect(m_caution.get(), &TCaution1Form::confirmed, window, [window] {
        window->show();
        // A disabled widget cannot take the keyboard focus, so the window and then the selector
        // are enabled before setFocus().
        window->setEnabled(true);
        window->activateWindow();
        QComboBox *selector = window->topBar()->modelSelector();
        selector->setEnabled(true);
        selector->setFocus();
    });
    QObject::connect(window, &MainWindow::optionRequested, m_options, &QWidget::show);
    QObject::connect(window, &MainWindow::versionRequested, m_versionBox, &QWidget::show);
}

// Defined here, where the classes held by unique_ptr are complete; the header merely declares
// them. Members go in reverse order of declaration: caution panel, window, terminal, and after
// these the adapter, the connection and the notices.
TerminalStartup::~TerminalStartup() = default;

// The application's icon, which its windows show.
void TerminalStartup::showIcon(const QString &fileName)
{
    QPixmap icon(m_paths.resource(fileName));
    // A null pixmap covers both a missing file and one that Qt cannot decode.
    if (icon.isNull()) {
        icon.load(QStringLiteral(":/zmt/zmt-terminal.svg"));
        m_window->monitor()->MonitorWrite(
            QStringLiteral(">The icon file \"") + fileName +
            QStringLiteral("\" could not be loaded; the built-in icon is used.\r\n"));
    }
    QApplication::setWindowIcon(QIcon(icon));
}

// A failed connection closes the port from the event loop, not from inside
// the socket's report.
void TerminalStartup::createLanLink(ui::UserDialogs &dialogs)
{
    // The notices come first because the connection and the address form both refer to them; the
    // form also takes the connection's clock.
    m_notices = std::make_unique<lan::NoticeWindow>();
    m_adapterConnection =
        std::make_unique<lan::AdapterConnection>(m_terminal->features(), *m_notices);
    m_tcpIpForm = new lan::TTcpIpForm(m_settings, dialogs, *m_notices, m_adapterConnection->clock(),
                                      m_window.get());
    m_terminal->setControlConnection(m_adapterConnection.get());
    m_window->portControls().setAdapterLink(m_adapterConnection.get(), m_tcpIpForm);
    QObject::connect(&m_adapterConnection->control(), &lan::XPortControl::failed, m_terminal.get(),
                     &core::Terminal::controlConnectionLost, Qt::QueuedConnection);
    // Otherwise m_builtInAdapter stays null, which builtInAdapter() passes on to its callers.
    if (m_terminal->plan().offersLanModel())
        startBuiltInAdapter();
}

// At the control port the address dialog holds, which is fixed there.
void TerminalStartup::startBuiltInAdapter()
{
    m_builtInAdapter = std::make_unique<BuiltInLanAdapter>(m_terminal->plan());
    // The form holds the port as text; createLanLink() has created it before this call.
    const quint16 port = m_tcpIpForm->RemotePort().toUShort();
    sim::VirtualLanAdapter &adapter = m_builtInAdapter->adapter();
    if (adapter.listen(port))
        return;
    m_window->monitor()->MonitorWrite(
        QStringLiteral(">The virtual LAN adapter cannot serve 127.0.0.1:%1: %2.\r\n")
            .arg(port)
            .arg(adapter.errorString()));
    // Dropped after the message, which still reads the adapter's error text. With the pointer null
    // again, the virtual module's callback skips the attachment.
    m_builtInAdapter.reset();
}

QString TerminalStartup::startMonitorLog(const QString &path)
{
    QString error;
    // An empty result means the log is running. On failure the reason from the window goes into
    // one message, which is both written to the monitor and returned, so a caller that shows it as
    // well tells the user twice.
    if (m_window->startMonitorLog(path, &error))
        return {};
    const QString message = QStringLiteral("The monitor log file %1 cannot be opened (%2); the "
                                           "terminal goes on without a log.")
                                .arg(QDir::toNativeSeparators(path), error);
    m_terminal->features().writeMessage(message);
    return message;
}

void TerminalStartup::show()
{
    // Disabled before it is shown, so it takes no input ahead of the caution panel. The panel is
    // shown and raised last to lie on top, and its confirmed signal enables the window.
    m_window->setEnabled(false);
    m_window->show();
    m_caution->show();
    m_caution->raise();
}

} // namespace zmt::shell
