#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

namespace zmt::airmonitor {
class RssiChart;
}

namespace zmt::survey {

class WaterfallElement;
class WaterfallHistory;

// The waterfall under the frequency chart's plot area, drawn inside the
// chart's own rendering (screen, export and print alike) while it is shown:
// one row per completed sweep, the newest at the top, one cell per channel
// under the channel's bar (it follows the chart's zoom and panning), coloured
// by level on the scale at its right, the time of every 10th row at its
// left; rows not yet swept are white, channels a sweep did not measure grey. A click on a cell
// reads out its channel, frequency, level and the sweep's time above the rows, and marks the cell
// while it is in view. Off, the chart is laid out exactly as without it.
class WaterfallPane final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRowPixels = 4;
    using FrequencyOf = std::function<QString(int channel)>;

    // The pane belongs to the chart, which finds it again (paneOf()).
    WaterfallPane(airmonitor::RssiChart *chart, const WaterfallHistory &history,
                  FrequencyOf frequencyOf);

    static WaterfallPane *paneOf(const airmonitor::RssiChart &chart);

    void setShown(bool on);

    // What the last click on a cell read out; empty before.
    QString readout() const { return m_readout; }
    // Reads out the cell under `position` (chart pixels) as a click there
    // does; false when no cell of a sweep is there.
    bool pick(const QPoint &position);
    // Where the cell of the sweep `age` sweeps ago and the channel is drawn
    // at the chart's present layout; nothing when it is not in view.
    std::optional<QPoint> cellCentre(int age, int channel) const;

signals:
    void readoutChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    airmonitor::RssiChart *m_chart;
    const WaterfallHistory &m_history;
    FrequencyOf m_frequencyOf;
    WaterfallElement *m_element;
    bool m_shown = false;
    QString m_readout;
    QPoint m_pressAt;
};

} // namespace zmt::survey
