#pragma once

#include <QObject>
#include <QString>

class QAction;
class QWidget;

namespace zmt::console {
class MonitorLog;
}
namespace zmt::engine {
class FeatureLink;
}
namespace zmt::ui {
class UserDialogs;
}

namespace zmt::shell {

// The "Monitor log to file..." item of the File menu over the console's
// monitor log: checking it asks for the file and opens the log, unchecking
// it closes the log. A write that fails unchecks it and is told in a box
// too, as the monitor's line scrolls away under traffic.
class MonitorLogItem : public QObject
{
    Q_OBJECT
public:
    MonitorLogItem(QAction &item, console::MonitorLog &log, engine::FeatureLink &link,
                   ui::UserDialogs &dialogs, QWidget &window);

    // Appends the monitor's traffic to `path` from now on; false with the
    // reason in *error when the file cannot be opened.
    bool start(const QString &path, QString *error = nullptr);

private:
    void toggle(bool on);

    QAction &m_item;
    console::MonitorLog &m_log;
    engine::FeatureLink &m_link;
    ui::UserDialogs &m_dialogs;
    QWidget &m_window;
    // Where the file dialog starts next time.
    QString m_lastPath;
};

} // namespace zmt::shell
