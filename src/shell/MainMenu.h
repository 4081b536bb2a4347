#pragma once

class QAction;
class QMenuBar;

namespace zmt::shell {

// The window's menu bar: "File", "Setting" and "Help" with their entries and
// shortcuts. The window connects the entries.
class MainMenu
{
public:
    explicit MainMenu(QMenuBar &bar);

    QAction *imageViewer() const { return m_imageViewer; }
    QAction *monitorLog() const { return m_monitorLog; }
    QAction *close() const { return m_close; }
    QAction *comPort() const { return m_comPort; }
    QAction *option() const { return m_option; }
    QAction *version() const { return m_version; }

private:
    QAction *m_imageViewer;
    QAction *m_monitorLog;
    QAction *m_close;
    QAction *m_comPort;
    QAction *m_option;
    QAction *m_version;
};

} // namespace zmt::shell
