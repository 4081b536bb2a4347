/*
 * Keeps the menu item's check mark equal to the state of the log: it is set only once the file is
 * open and cleared when the user closes the log or a write fails. toggle() handles the click and
 * asks for a path, and start() does the opening, with or without the dialog before it.
 */
#include "shell/MonitorLogItem.h"

#include "console/MonitorLog.h"
#include "engine/FeatureLink.h"
#include "ui/UserDialogs.h"

#include <QAction>
#include <QDir>

namespace zmt::shell {

MonitorLogItem::MonitorLogItem(QAction &item, console::MonitorLog &log, engine::FeatureLink &link,
                               ui::UserDialogs &dialogs, QWidget &window)
    : QObject(&window), m_item(item), m_log(log), m_link(link), m_dialogs(dialogs), m_window(window)
{
    item.setCheckable(true);
    item.setToolTip(QStringLiteral("Append everything the main monitor shows to a file"));
    // triggered is not emitted by setChecked(), so the code can correct the mark without running
    // toggle() again.
    connect(&item, &QAction::triggered, this, &MonitorLogItem::toggle);
    // The box from the event loop, since the write that failed runs inside
    // the pump.
    log.setClosedByFailure([this](const QString &message) {
        m_item.setChecked(false);
        QMetaObject::invokeMethod(
            this, [this, message] { m_dialogs.warn(message); }, Qt::QueuedConnection);
    });
}

void MonitorLogItem::toggle(bool on)
{
    if (!on) {
        // Taken before close(), so the message does not depend on what the log keeps afterwards.
        const QString path = m_log.path();
        m_log.close();
        m_link.writeMessage(QStringLiteral("Monitor log closed: ") + path);
        return;
    }
    // The click has already checked the item. Clearing it first means a cancelled dialog or a
    // failed opening can simply return; start() checks it again on success.
    m_item.setChecked(false);
    const QString proposed = m_lastPath.isEmpty()
                                 ? QDir::home().filePath(QStringLiteral("zmt-monitor.log"))
                                 : m_lastPath;
    const QString path =
        m_dialogs.appendFileName(&m_window, QStringLiteral("Monitor log to file"), proposed,
                                 QStringLiteral("Log files (*.log *.txt);;"
                                                "All files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!start(path, &error))
        m_dialogs.warn(QStringLiteral("The monitor log file %1 cannot be opened (%2). The "
                                      "terminal goes on without a log.")
                           .arg(QDir::toNativeSeparators(path), error));
}

bool MonitorLogItem::start(const QString &path, QString *error)
{
    // On failure the remembered path stays, so the next dialog proposes the last file that did
    // open.
    if (!m_log.open(path, error))
        return false;
    m_item.setChecked(true);
    m_lastPath = path;
    m_link.writeMessage(QStringLiteral("Monitor log to file: ") + QDir::toNativeSeparators(path));
    return true;
}

} // namespace zmt::shell
