/*
 * Assembles the tab from its list, inner pages, stamp panel and menu, and wires them to each other
 * and to the monitor. Menu entries reach the charts by two routes: zooming acts on the chart of
 * the current measure state, while appearance and overlay lines are set on both charts. The
 * measure state, not the visible tab, decides which chart is active, so stamping and zooming do
 * nothing in the console state. Tab changes leave as pageChanged(), and reading a graph file back
 * uses that same path. The order of the steps in the constructor and in restoreGraphFile()
 * matters, because the tab widget signals its changes at once.
 */
#include "airmonitor/widgets/AirMonitorPage.h"

#include "airmonitor/AirMonitor.h"
#include "airmonitor/GraphFileContent.h"
#include "airmonitor/widgets/ChartMenu.h"
#include "airmonitor/widgets/ChartTitles.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/FrequencyPage.h"
#include "airmonitor/widgets/LedProgressBar.h"
#include "airmonitor/widgets/RssiResponseList.h"
#include "airmonitor/widgets/StampPanel.h"
#include "airmonitor/widgets/StartStopButton.h"
#include "airmonitor/widgets/ThresholdSlider.h"
#include "airmonitor/widgets/TimeChart.h"
#include "airmonitor/widgets/TimePage.h"
#include "ui/EnableGroups.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zmt::airmonitor {

AirMonitorPage::AirMonitorPage(AirMonitor &monitor, const core::CHPlan &plan,
                               ui::DisplayPacer &pacer, QWidget *parent)
    : QWidget(parent), m_monitor(monitor)
{
    auto *layout = new QHBoxLayout(this);
    m_rssiList = new RssiResponseList(pacer, this);
    m_pages = new QTabWidget(this);
    // The two pages are created without a parent; addTab() hands them to the tab widget, which
    // then owns them.
    m_frequency = new FrequencyPage(monitor.scan(), plan, pacer);
    m_time = new TimePage(monitor.sampling(), plan, pacer);
    // Tab indexes are cast to and from core::AirPage throughout this class, so the order of the
    // addTab() calls has to match the values of that enum.
    m_pages->addTab(m_frequency, QStringLiteral("Frequency Domain"));
    m_pages->addTab(m_time, QStringLiteral("Time Domain"));
    m_pages->tabBar()->setCursor(Qt::PointingHandCursor);
    // The first page is chosen before currentChanged is connected below, so building the tab does
    // not emit pageChanged().
    m_pages->setCurrentIndex(int(core::AirPage::Frequency));
    m_stamp = new StampPanel(this);
    auto *right = new QVBoxLayout;
    right->addWidget(m_pages, 1);
    right->addWidget(m_stamp);
    layout->addWidget(m_rssiList);
    layout->addLayout(right, 1);
    m_menu = new ChartMenu(this);
    m_menu->installShortcuts(this);
    // The menu has set its initial check marks by now, so those do not reach the charts through
    // these connections; later toggles do.
    connectMenu();
    // A chart keeps its mouse events from the widgets around it, so the
    // window never hears of a right-click on one: the chart opens the menu.
    for (RssiChart *chart : {static_cast<RssiChart *>(m_frequency->chart()),
                             static_cast<RssiChart *>(m_time->chart())}) {
        chart->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(chart, &QWidget::customContextMenuRequested, this,
                [this, chart](const QPoint &at) { m_menu->popup(chart->mapToGlobal(at)); });
    }

    connect(m_pages, &QTabWidget::currentChanged, this,
            [this](int index) { emit pageChanged(core::AirPage(index)); });
    // Lines come per answer; the list shows them at the display's pace.
    connect(&monitor, &AirMonitor::rssiLine, m_rssiList, &RssiResponseList::append);
    // Either page's measurement clears the clicked points of both charts, so no mark from an
    // earlier run stays on the chart that is not measuring.
    connect(m_frequency, &FrequencyPage::measurementSwitched, this,
            &AirMonitorPage::forgetClickedPoints);
    connect(m_time, &TimePage::measurementSwitched, this, &AirMonitorPage::forgetClickedPoints);
    connect(m_stamp, &StampPanel::logRequested, this, &AirMonitorPage::stampActiveChart);
}

core::AirPage AirMonitorPage::currentPage() const
{
    return core::AirPage(m_pages->currentIndex());
}

RssiChart *AirMonitorPage::activeChart() const
{
    // There is no default branch, so a compiler that warns about unhandled enum values can point
    // here when a state is added. The console state leaves the switch and gives null, which
    // callers have to check.
    switch (m_monitor.measureState()) {
    case engine::MeasureState::FrequencyDomain:
        return m_frequency->chart();
    case engine::MeasureState::TimeDomain:
        return m_time->chart();
    case engine::MeasureState::Console:
        break;
    }
    return nullptr;
}

void AirMonitorPage::connectMenu()
{
    connect(m_menu->option(), &QAction::triggered, this, &AirMonitorPage::optionRequested);
    // Wraps an action on a chart into a slot. The chart is looked up when the entry is triggered,
    // not when it is connected, so it follows the measure state; with no active chart the entry
    // does nothing.
    const auto onActive = [this](auto act) {
        return [this, act] {
            if (RssiChart *chart = activeChart())
                act(chart);
        };
    };
    connect(m_menu->zoomOut(), &QAction::triggered, this,
            onActive([](RssiChart *chart) { chart->zoomPercent(75); }));
    connect(m_menu->zoomIn(), &QAction::triggered, this,
            onActive([](RssiChart *chart) { chart->zoomPercent(125); }));
    connect(m_menu->zoomRestore(), &QAction::triggered, this,
            onActive([](RssiChart *chart) { chart->restoreZoom(); }));
    // The appearance applies to both charts whichever is active, so the menu's single set of marks
    // holds for both pages.
    const auto bothCharts = [this](auto act) {
        return [this, act] {
            act(m_frequency->chart());
            act(m_time->chart());
        };
    };
    connect(m_menu->threeD(), &QAction::triggered, this,
            bothCharts([](RssiChart *chart) { chart->setThreeD(true); }));
    // triggered is used because the menu sets this entry's mark back whenever it is cleared;
    // triggered still comes once for each choice, while toggled would come twice.
    connect(m_menu->normal(), &QAction::triggered, this,
            bothCharts([](RssiChart *chart) { chart->setThreeD(false); }));
    // These entries are real switches, so the new state is taken from toggled. The trailing
    // parentheses call the slot that bothCharts() returns at once.
    connect(m_menu->centreLine(), &QAction::toggled, this, [this, bothCharts](bool on) {
        bothCharts([on](RssiChart *chart) { chart->setCentreLineShown(on); })();
    });
    connect(m_menu->analyseLine(), &QAction::toggled, this, [this, bothCharts](bool on) {
        bothCharts([on](RssiChart *chart) { chart->setAnalyseLineShown(on); })();
    });
    // The bar style concerns the frequency page's progress bar and no chart. Choosing the style
    // already marked still triggers, and just sets it again.
    connect(m_menu->ledStyle(), &QAction::triggered, this,
            [this] { m_frequency->progress()->setStyle(LedProgressBar::Style::Led); });
    connect(m_menu->pointStyle(), &QAction::triggered, this,
            [this] { m_frequency->progress()->setStyle(LedProgressBar::Style::Point); });
}

// Every start and stop of either measurement forgets the clicked point.
void AirMonitorPage::forgetClickedPoints()
{
    m_frequency->chart()->clearClickedBar();
    m_time->chart()->clearClickedSample();
}

void AirMonitorPage::stampActiveChart()
{
    // The chart is looked up once, so both title lines and the focus go to the same one.
    RssiChart *chart = activeChart();
    if (!chart)
        return;
    chart->setTitleLine(0,
                        stampedTitleLine1(m_modelName, m_stamp->fileName(), m_stamp->dateTime()));
    chart->setTitleLine(1, stampedTitleLine2(m_stamp->userMemo()));
    // The keyboard focus leaves the stamp fields, where a line edit would keep keys such as Ctrl+C
    // for its own text; on the chart they reach the page's shortcuts.
    chart->setFocus(Qt::OtherFocusReason);
}

void AirMonitorPage::joinEnableGroups(ui::EnableGroups &groups)
{
    const QList<QWidget *> controls{m_frequency->startStop(), m_time->startStop(),
                                    m_frequency->threshold(), m_time->threshold()};
    for (QWidget *control : controls)
        groups.add(ui::EnableGroup::MeasureAndSend, control);
}

void AirMonitorPage::setModelName(const QString &name)
{
    // The name is kept for the titles composed later; a title already on a chart does not change
    // with it.
    m_modelName = name;
}

void AirMonitorPage::resetFrequencyChart()
{
    m_frequency->resetForModel();
}

void AirMonitorPage::resetTimeChart()
{
    m_time->resetForModel();
}

void AirMonitorPage::setColours(const core::GraphColours &colours)
{
    m_frequency->setColours(colours);
    m_time->setColours(colours);
}

void AirMonitorPage::pageShown(core::AirPage page)
{
    // The slider of the page that is not shown keeps its value.
    if (page == core::AirPage::Frequency)
        m_frequency->threshold()->setValue(-100);
    else
        m_time->threshold()->setValue(-100);
}

void AirMonitorPage::restoreGraphFile(const GraphFileContent &content, const QString &fileName)
{
    m_stamp->fileNameField()->setText(fileName);
    // The file header's first text is the memo and its second the date and time; the title lines
    // below take them in the same roles.
    m_stamp->userMemoField()->setText(content.header.text1);
    m_stamp->dateTimeField()->setText(content.header.text2);
    m_frequency->startStop()->setEnabled(false);
    m_time->startStop()->setEnabled(false);
    // The title uses m_modelName, so setModelName() must have been called for the file's model
    // before this point.
    const QString line1 = loadedTitleLine1(m_modelName, fileName, content.header.text2);
    const QString line2 = stampedTitleLine2(content.header.text1);
    switch (content.mode) {
    case GraphMode::Frequency:
        // When this changes the tab, pageChanged() is emitted before the call returns. Whatever
        // its listeners set on the page is thus done before restoreFile() puts the file's content
        // there; in the reverse order they could alter the restored page. If the tab is already
        // current, no signal comes.
        m_pages->setCurrentIndex(int(core::AirPage::Frequency));
        m_frequency->restoreFile(content, line1, line2);
        break;
    case GraphMode::Time:
        m_pages->setCurrentIndex(int(core::AirPage::Time));
        m_time->restoreFile(content, line1, line2);
        break;
    // The tab, the charts and their titles stay as they were, but the Start buttons have been
    // disabled above for this mode too.
    case GraphMode::Other:
        break;
    }
}

} // namespace zmt::airmonitor
