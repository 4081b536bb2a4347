#include "airmonitor/widgets/AirMonitorPage.h"

#include "airmonitor/widgets/RssiResponseList.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QTabWidget>

namespace zmt::airmonitor {

AirMonitorPage::AirMonitorPage(ui::DisplayPacer &pacer, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    m_rssiList = new RssiResponseList(pacer, this);
    m_pages = new QTabWidget(this);
    m_pages->addTab(new QWidget, QStringLiteral("Frequency Domain"));
    m_pages->addTab(new QWidget, QStringLiteral("Time Domain"));
    m_pages->tabBar()->setCursor(Qt::PointingHandCursor);
    m_pages->setCurrentIndex(int(core::AirPage::Frequency));
    layout->addWidget(m_rssiList);
    layout->addWidget(m_pages, 1);
    connect(m_pages, &QTabWidget::currentChanged, this,
            [this](int index) { emit pageChanged(core::AirPage(index)); });
}

core::AirPage AirMonitorPage::currentPage() const
{
    return core::AirPage(m_pages->currentIndex());
}

} // namespace zmt::airmonitor
