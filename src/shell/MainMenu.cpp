/*
 * Fills the menu bar and keeps pointers to the entries for the window to connect. The menus own
 * the entries and the bar owns the menus, so a MainMenu can be a short-lived local while its
 * pointers stay valid.
 */
#include "shell/MainMenu.h"

#include <QMenuBar>

namespace zmt::shell {

MainMenu::MainMenu(QMenuBar &bar)
{
    QMenu *file = bar.addMenu(QStringLiteral("File"));
    m_imageViewer = file->addAction(QStringLiteral("Image viewer"));
    m_imageViewer->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    m_monitorLog = file->addAction(QStringLiteral("Monitor log to file..."));
    m_close = file->addAction(QStringLiteral("Close"));
    m_close->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));

    QMenu *setting = bar.addMenu(QStringLiteral("Setting"));
    m_comPort = setting->addAction(QStringLiteral("COM port"));
    m_comPort->setShortcut(QKeySequence(Qt::Key_F2));
    m_option = setting->addAction(QStringLiteral("Option"));
    m_option->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));

    QMenu *help = bar.addMenu(QStringLiteral("Help"));
    m_version = help->addAction(QStringLiteral("Version"));
}

} // namespace zmt::shell
