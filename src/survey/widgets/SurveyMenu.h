#pragma once

#include <QMenu>

class QAction;

namespace zmt::survey {

// The chart menu's "Survey" submenu: the survey's traces, their clears, the
// waterfall and the markers of the frequency chart, the statistics of the
// time chart, the overlay of a saved measurement and the survey log. Every
// entry starts off. The shortcuts are Alt and a letter, clear of the chart
// menu's function and Ctrl keys.
class SurveyMenu final : public QMenu
{
    Q_OBJECT
public:
    explicit SurveyMenu(QWidget *parent = nullptr);

    QAction *minimumHold() const { return m_minimum; }
    QAction *average() const { return m_average; }
    QAction *occupancy() const { return m_occupancy; }
    QAction *clearMinimum() const { return m_clearMinimum; }
    QAction *clearAverage() const { return m_clearAverage; }
    QAction *clearOccupancy() const { return m_clearOccupancy; }
    QAction *waterfall() const { return m_waterfall; }
    QAction *peakSearch() const { return m_peakSearch; }
    QAction *nextPeak() const { return m_nextPeak; }
    QAction *previousPeak() const { return m_previousPeak; }
    QAction *deltaMarker() const { return m_delta; }
    QAction *markersOff() const { return m_markersOff; }
    QAction *sampleStatistics() const { return m_statistics; }
    QAction *overlay() const { return m_overlay; }
    QAction *removeOverlay() const { return m_removeOverlay; }
    QAction *log() const { return m_log; }

    // The average entry names its window.
    void setAverageSweeps(int sweeps);
    // The entries with shortcuts act while `page` is shown.
    void installShortcuts(QWidget *page);

private:
    QAction *entry(const QString &text, const QString &hint, bool checkable = false,
                   const QKeySequence &shortcut = {});

    QAction *m_minimum;
    QAction *m_average;
    QAction *m_occupancy;
    QAction *m_clearMinimum;
    QAction *m_clearAverage;
    QAction *m_clearOccupancy;
    QAction *m_waterfall;
    QAction *m_peakSearch;
    QAction *m_nextPeak;
    QAction *m_previousPeak;
    QAction *m_delta;
    QAction *m_markersOff;
    QAction *m_statistics;
    QAction *m_overlay;
    QAction *m_removeOverlay;
    QAction *m_log;
};

} // namespace zmt::survey
