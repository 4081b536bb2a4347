#pragma once

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <optional>
#include <qcustomplot.h>

class QRubberBand;

namespace zmt::airmonitor {

class ChartOverlay;

// What the two Air Monitor charts share: the fixed level axis, the gradient
// background, the three-line title, the overlays, zoom and horizontal
// panning, and a repaint that comes at most once a frame however often the
// values change. It is fed values and tells of clicks; it knows nothing of
// the measurements. Every rendering (screen, toPainter(), paint()) draws
// the same picture, overlays included.
class RssiChart : public QCustomPlot
{
    Q_OBJECT
public:
    static constexpr double kLevelMin = -140;
    static constexpr double kLevelMax = -10;
    static constexpr int kFrameMs = 40;
    static constexpr int kTitleLines = 3;

    RssiChart(const QString &keyLabel, QWidget *parent = nullptr);
    ~RssiChart() override;

    QString titleLine(int line) const { return m_titleLines.value(line); }
    void setTitleLine(int line, const QString &text);
    void setTitleLines(const QStringList &lines);

    int threshold() const { return m_threshold; }
    void setThreshold(int level);
    void setOverlayColours(const QColor &threshold, const QColor &centre);
    void setBackgroundColours(const QColor &start, const QColor &end);
    bool isCentreLineShown() const { return m_centreLine; }
    void setCentreLineShown(bool on);
    void setAnalyseLineShown(bool on);
    bool isThreeD() const { return m_threeD; }
    // Bars and area drawn with a depth.
    virtual void setThreeD(bool on);

    // The horizontal range "Zoom restore" returns to.
    void setHomeRange(double lower, double upper);
    // Percent of the present view: below 100 shows more, above 100 less.
    void zoomPercent(double percent);
    void restoreZoom();

    // The values changed: the chart repaints at the next frame.
    void scheduleReplot();
    bool isReplotScheduled() const { return m_frame.isActive(); }
    // Draws the chart at the given size onto any paint device, or through
    // any painter (recorded as vector drawing first), as the screen shows it.
    void renderTo(QPaintDevice &device, const QSize &size);
    void paint(QPainter &painter, const QRect &target);

signals:
    void zoomChanged();

protected:
    // The key and current value of the clicked point, if one is clicked.
    virtual std::optional<QPointF> crossHairPoint() const = 0;
    virtual QColor crossHairColour() const = 0;
    // A click inside the plot area without a drag.
    virtual void clickedAt(const QPoint &position) = 0;
    // Dragging with the left button zooms (rightwards) or restores
    // (leftwards) instead of panning.
    virtual bool dragZooms() const = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static constexpr int kDragPixels = 4;

    void setKeyRange(double lower, double upper);
    void replotNow();
    void updateTitle();

    QCPTextElement *m_title;
    QStringList m_titleLines;
    ChartOverlay *m_overlay;
    QColor m_thresholdColour = Qt::blue;
    QColor m_centreColour = Qt::gray;
    int m_threshold = -100;
    bool m_centreLine = true;
    bool m_analyseLine = true;
    bool m_threeD = false;
    QCPRange m_home{0, 1};
    QTimer m_frame;
    bool m_stale = true;

    Qt::MouseButton m_dragButton = Qt::NoButton;
    QPoint m_pressAt;
    QCPRange m_pressRange;
    bool m_dragging = false;
    QPointer<QRubberBand> m_band;
};

} // namespace zmt::airmonitor
