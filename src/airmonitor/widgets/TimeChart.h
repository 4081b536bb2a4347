#pragma once

#include "airmonitor/ChartPoint.h"
#include "airmonitor/widgets/RssiChart.h"

#include <span>

namespace zmt::airmonitor {

class LevelArea;

struct TimeChartColours
{
    QColor main;
    QColor over;
    QColor threshold;
    QColor analyse;
    QColor centre;
    QColor gradientStart;
    QColor gradientEnd;
    QColor marker;
    QColor areaLine;
};

// The area of level against sample number; zoomed from the menu only, a
// drag pans.
class TimeChart final : public RssiChart
{
    Q_OBJECT
public:
    static constexpr int kPoints = 5001;

    explicit TimeChart(QWidget *parent = nullptr);

    void setPoint(int index, const ChartPoint &point);
    void setPoints(std::span<const ChartPoint> points);
    ChartPoint point(int index) const;
    // The sample axis shows 1..points; "Zoom restore" returns there.
    void setPointCount(int points);

    void setColours(const TimeChartColours &colours);
    void setMarkersShown(bool on);
    bool areMarkersShown() const;
    void setAreaLinesShown(bool on);
    bool areAreaLinesShown() const;

    void setClickedSample(int index);
    void clearClickedSample();

    // Where sample `index` is drawn, at the present scale.
    QPoint samplePixel(int index) const;

    void setThreeD(bool on) override;

signals:
    void sampleClicked(int index, int level);

protected:
    std::optional<QPointF> crossHairPoint() const override;
    QColor crossHairColour() const override { return m_colours.analyse; }
    void clickedAt(const QPoint &position) override;
    bool dragZooms() const override { return false; }

private:
    static constexpr int kHitSlack = 4;

    LevelArea *m_area;
    TimeChartColours m_colours;
    int m_points = kPoints - 1;
    std::optional<int> m_clicked;
};

} // namespace zmt::airmonitor
