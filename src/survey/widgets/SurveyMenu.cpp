/*
 * Fills the "Survey" submenu in its constructor, where the order of the entry() calls is the order
 * on screen. The entries carry only text, hint, check state and shortcut; SurveyView connects them
 * to the survey and the charts and keeps the check marks in step. The average entry gets its text
 * from setAverageSweeps(), and installShortcuts() has to be called once with the page on which the
 * shortcuts are to act.
 */
#include "survey/widgets/SurveyMenu.h"

#include "survey/SweepStatistics.h"

namespace zmt::survey {

SurveyMenu::SurveyMenu(QWidget *parent) : QMenu(QStringLiteral("Survey"), parent)
{
    // QMenu does not show its actions' tooltips by default; without this the hints passed to
    // entry() would never appear.
    setToolTipsVisible(true);
    // alt('M') gives "Alt+M". Each letter may be used only once here: Qt treats a sequence shared
    // by two active actions as ambiguous and triggers neither.
    const auto alt = [](char key) {
        return QKeySequence(QStringLiteral("Alt+") + QLatin1Char(key));
    };
    m_minimum = entry(QStringLiteral("Minimum hold"),
                      QStringLiteral("The lowest level of each channel since the last clear"), true,
                      alt('M'));
    // Created without text because the text names the window; the setAverageSweeps() call below
    // fills it and needs m_average to be set.
    m_average =
        entry(QString(), QStringLiteral("The mean level of each channel over its last sweeps"),
              true, alt('A'));
    setAverageSweeps(SweepStatistics::kDefaultAverageSweeps);
    m_occupancy = entry(QStringLiteral("Occupancy at or above the threshold"),
                        QStringLiteral("The share of the sweeps since Start in which each channel "
                                       "was at or above the threshold, in percent (right axis)"),
                        true, alt('O'));
    m_clearMinimum =
        entry(QStringLiteral("Clear minimum"), QStringLiteral("Clear the minimum hold"));
    m_clearAverage = entry(QStringLiteral("Clear average"), QStringLiteral("Clear the average"));
    m_clearOccupancy =
        entry(QStringLiteral("Clear occupancy"), QStringLiteral("Count the occupancy from now on"));
    addSeparator();
    m_waterfall = entry(QStringLiteral("Waterfall"),
                        QStringLiteral("One row per sweep under the frequency chart, the newest on "
                                       "top"),
                        true, alt('W'));
    addSeparator();
    m_peakSearch =
        entry(QStringLiteral("Peak search"),
              QStringLiteral("Mark the strongest channel of the last sweep"), false, alt('P'));
    m_nextPeak = entry(QStringLiteral("Next peak"),
                       QStringLiteral("Move the marker to the next weaker peak"), false, alt('N'));
    m_previousPeak =
        entry(QStringLiteral("Previous peak"),
              QStringLiteral("Move the marker to the next stronger peak"), false, alt('B'));
    m_delta = entry(QStringLiteral("Delta marker"),
                    QStringLiteral("A second marker that shows its difference to the first; the "
                                   "peak entries move it"),
                    true, alt('D'));
    m_markersOff = entry(QStringLiteral("Markers off"), QStringLiteral("Remove both markers"));
    addSeparator();
    m_statistics = entry(QStringLiteral("Sample statistics"),
                         QStringLiteral("Minimum, average and maximum of the time page's samples "
                                        "since Start, and the share at or above the threshold"),
                         true, alt('S'));
    addSeparator();
    m_overlay = entry(QStringLiteral("Overlay graph data"),
                      QStringLiteral("Lay the levels of a saved .AMF file over the frequency chart "
                                     "as a dashed line"),
                      false, alt('G'));
    m_removeOverlay =
        entry(QStringLiteral("Remove overlay"), QStringLiteral("Remove the dashed line"));
    // There is nothing to remove until a reference is loaded; SurveyView enables the entry then.
    m_removeOverlay->setEnabled(false);
    m_log = entry(QStringLiteral("Log sweeps to CSV file..."),
                  QStringLiteral("Write a row per completed sweep to a survey log, which "
                                 "zmt-cli heatmap draws"),
                  true, alt('L'));
}

// The menu owns the action that addAction() creates, so the member pointers are never deleted
// here. An empty key sequence means no shortcut.
QAction *SurveyMenu::entry(const QString &text, const QString &hint, bool checkable,
                           const QKeySequence &shortcut)
{
    QAction *action = addAction(text);
    action->setToolTip(hint);
    action->setCheckable(checkable);
    action->setShortcut(shortcut);
    return action;
}

void SurveyMenu::setAverageSweeps(int sweeps)
{
    m_average->setText(QStringLiteral("Average of the last %1 sweeps").arg(sweeps));
}

// Lists exactly the entries created with an Alt letter; a new entry with a shortcut has to be
// added here as well.
void SurveyMenu::installShortcuts(QWidget *page)
{
    for (QAction *action : {m_minimum, m_average, m_occupancy, m_waterfall, m_peakSearch,
                            m_nextPeak, m_previousPeak, m_delta, m_statistics, m_overlay, m_log}) {
        action->setShortcutContext(Qt::WindowShortcut);
        // Adding the action ties its shortcut to the page as well as to the menu; the menu remains
        // the owner.
        page->addAction(action);
    }
}

} // namespace zmt::survey
