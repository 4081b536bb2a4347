#pragma once

#include "core/ModeController.h"

#include <QWidget>

class QTabWidget;

namespace zmt::ui {
class DisplayPacer;
}
namespace zmt::airmonitor {

class RssiResponseList;

// The " Air Monitor   " tab: the RSSI response list at the left and the
// "Frequency Domain" and "Time Domain" inner pages. The window only places
// it and reports its page changes to the mode controller.
class AirMonitorPage : public QWidget
{
    Q_OBJECT
public:
    explicit AirMonitorPage(ui::DisplayPacer &pacer, QWidget *parent = nullptr);

    RssiResponseList *rssiList() const { return m_rssiList; }
    QTabWidget *pages() const { return m_pages; }
    core::AirPage currentPage() const;

signals:
    void pageChanged(zmt::core::AirPage page);

private:
    RssiResponseList *m_rssiList;
    QTabWidget *m_pages;
};

} // namespace zmt::airmonitor
