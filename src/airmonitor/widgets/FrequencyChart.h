#pragma once

#include "airmonitor/ChartPoint.h"
#include "airmonitor/widgets/RssiChart.h"

#include <span>

namespace zmt::airmonitor {

class LevelBars;

// Which bar a click hit.
enum class BarKind { Level = 1, Peak = 3 };

struct FrequencyChartColours
{
    QColor main;
    QColor over;
    QColor peak;
    QColor threshold;
    QColor analyseLevel;
    QColor analysePeak;
    QColor centre;
    QColor gradientStart;
    QColor gradientEnd;
};

// Level and peak bars against channel, zoomed by dragging.
class FrequencyChart final : public RssiChart
{
    Q_OBJECT
public:
    static constexpr int kChannels = 128;

    explicit FrequencyChart(QWidget *parent = nullptr);

    void setLevels(int first, std::span<const ChartPoint> points);
    void setPeaks(int first, std::span<const qint32> levels);
    ChartPoint level(int channel) const;
    qint32 peak(int channel) const;

    void setColours(const FrequencyChartColours &colours);
    void setBarWidthPercent(int percent);
    int barWidthPercent() const;
    // The channel axis shows minimum..maximum; "Zoom restore" returns there.
    void setChannelRange(int minimum, int maximum);

    // The bar the analyse cross-hair goes through, until cleared.
    void setClickedBar(BarKind kind, int channel);
    void clearClickedBar();

    // The centre of a bar's top, at the present scale (for a click on it).
    QPoint barTop(BarKind kind, int channel) const;

    void setThreeD(bool on) override;

signals:
    void barClicked(zmt::airmonitor::BarKind kind, int channel, int level);

protected:
    std::optional<QPointF> crossHairPoint() const override;
    QColor crossHairColour() const override;
    void clickedAt(const QPoint &position) override;
    bool dragZooms() const override { return true; }

private:
    static constexpr int kHitSlack = 3;

    bool hits(const QRectF &bar, const QPoint &position) const;

    LevelBars *m_bars;
    FrequencyChartColours m_colours;
    std::optional<BarKind> m_clickedKind;
    int m_clickedChannel = 0;
};

} // namespace zmt::airmonitor
