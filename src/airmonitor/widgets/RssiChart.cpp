/*
 * Keeps the state of a chart and turns its changes into paced repaints. A setter stores its value,
 * marks the picture stale and starts a single-shot timer; the timeout replots, or leaves the work
 * to showEvent() if the chart is hidden. Zooming, panning and restoring all pass through
 * setKeyRange(). A mouse press records where a gesture began, moves pan or stretch a rubber band
 * from there, and the release applies the zoom or reports a click to the subclass.
 */
#include "airmonitor/widgets/RssiChart.h"

#include "airmonitor/widgets/ChartOverlay.h"

#include <QPicture>
#include <QRubberBand>

namespace zmt::airmonitor {

RssiChart::RssiChart(const QString &keyLabel, QWidget *parent) : QCustomPlot(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    axisRect()->setBackground(Qt::NoBrush);
    setBackgroundColours(Qt::white, Qt::white);
    // The overlay gets a callback instead of copies, so the setters need not tell it of changes.
    // The callback calls pure virtual methods and so must not run before the subclass is
    // constructed.
    m_overlay = new ChartOverlay(this, [this] {
        OverlayState state;
        state.threshold = m_threshold;
        state.thresholdColour = m_thresholdColour;
        state.centreLine = m_centreLine;
        state.centreColour = m_centreColour;
        if (m_analyseLine)
            state.crossHair = crossHairPoint();
        state.crossHairColour = crossHairColour();
        return state;
    });

    m_title = new QCPTextElement(this, QString(), QFont(font().family(), 9));
    // The axis rectangle sits in the top cell by default. The new row moves it down and leaves
    // cell (0, 0) free for the title.
    plotLayout()->insertRow(0);
    plotLayout()->addElement(0, 0, m_title);
    m_titleLines = QStringList(kTitleLines, QString());

    QFont labels(font().family(), 8);
    yAxis->setLabel(QStringLiteral("Receive level[dBm]"));
    yAxis->setRange(kLevelMin, kLevelMax);
    auto levelTicks = QSharedPointer<QCPAxisTickerFixed>::create();
    levelTicks->setTickStep(10);
    // Without a scale strategy the ticks stay exactly 10 dB apart at every chart height.
    levelTicks->setScaleStrategy(QCPAxisTickerFixed::ssNone);
    yAxis->setTicker(levelTicks);
    xAxis->setLabel(keyLabel);
    for (QCPAxis *axis : {xAxis, yAxis}) {
        axis->setLabelFont(labels);
        axis->setTickLabelFont(labels);
        axis->grid()->setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 0, Qt::DotLine));
    }

    m_frame.setSingleShot(true);
    m_frame.setInterval(kFrameMs);
    connect(&m_frame, &QTimer::timeout, this, &RssiChart::replotNow);
}

RssiChart::~RssiChart() = default;

void RssiChart::setTitleLine(int line, const QString &text)
{
    if (line < 0 || line >= kTitleLines)
        return;
    m_titleLines[line] = text;
    updateTitle();
}

void RssiChart::setTitleLines(const QStringList &lines)
{
    // Missing lines become empty and surplus ones are dropped: a list with one text gives that
    // text and two empty lines.
    for (int line = 0; line < kTitleLines; ++line)
        m_titleLines[line] = lines.value(line);
    updateTitle();
}

void RssiChart::updateTitle()
{
    // Empty lines are joined too, so each text keeps its row and the title its number of lines.
    m_title->setText(m_titleLines.join(QLatin1Char('\n')));
    scheduleReplot();
}

void RssiChart::setThreshold(int level)
{
    m_threshold = level;
    scheduleReplot();
}

void RssiChart::setOverlayColours(const QColor &threshold, const QColor &centre)
{
    m_thresholdColour = threshold;
    m_centreColour = centre;
    scheduleReplot();
}

// The plot's own background fills the whole chart in every rendering; the
// gradient runs from the top to the bottom of whatever it fills.
void RssiChart::setBackgroundColours(const QColor &start, const QColor &end)
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, start);
    gradient.setColorAt(1, end);
    setBackground(QBrush(gradient));
    scheduleReplot();
}

void RssiChart::setCentreLineShown(bool on)
{
    m_centreLine = on;
    scheduleReplot();
}

void RssiChart::setAnalyseLineShown(bool on)
{
    m_analyseLine = on;
    scheduleReplot();
}

void RssiChart::setThreeD(bool on)
{
    m_threeD = on;
    scheduleReplot();
}

void RssiChart::setHomeRange(double lower, double upper)
{
    // Setting the home range also shows it at once, which discards the present zoom.
    m_home = QCPRange(lower, upper);
    setKeyRange(lower, upper);
}

void RssiChart::zoomPercent(double percent)
{
    const QCPRange range = xAxis->range();
    // A view of 20 to 60 at 200 percent gets a half width of 40 / 2 * 100 / 200 = 10 and becomes
    // 30 to 50; at 50 percent it becomes 0 to 80. The percentage must be above zero, as it is the
    // divisor.
    const double half = range.size() / 2 * 100 / percent;
    setKeyRange(range.center() - half, range.center() + half);
}

void RssiChart::restoreZoom()
{
    setKeyRange(m_home.lower, m_home.upper);
}

// Zooming and panning act on the channels or samples only: the level axis
// always shows -140 to -10 dBm.
void RssiChart::setKeyRange(double lower, double upper)
{
    xAxis->setRange(lower, upper);
    yAxis->setRange(kLevelMin, kLevelMax);
    scheduleReplot();
    emit zoomChanged();
}

void RssiChart::scheduleReplot()
{
    m_stale = true;
    // A running timer is not restarted, or a steady stream of changes would put the repaint off
    // for ever. Changes at 0 and 30 ms both show in the frame due at 40 ms.
    if (!m_frame.isActive())
        m_frame.start();
}

// A hidden chart keeps its picture stale until it shows.
void RssiChart::replotNow()
{
    if (!isVisible())
        return;
    m_stale = false;
    replot();
}

void RssiChart::showEvent(QShowEvent *event)
{
    QCustomPlot::showEvent(event);
    // Changes made while the chart was hidden are drawn right away, without waiting for another
    // frame.
    if (m_stale)
        replotNow();
}

void RssiChart::renderTo(QPaintDevice &device, const QSize &size)
{
    QCPPainter painter(&device);
    painter.setMode(QCPPainter::pmNoCaching);
    // setMode() adds a flag to those already set, so caching stays off here as well. Devices other
    // than images and pixmaps, such as a QPicture, get the vector mode.
    if (device.devType() != QInternal::Image && device.devType() != QInternal::Pixmap)
        painter.setMode(QCPPainter::pmVectorized);
    toPainter(&painter, size.width(), size.height());
}

// A picture plays back scaled from its own resolution to the device's (a
// printer's 1200 dpi, say); the target is in the painter's coordinates.
void RssiChart::paint(QPainter &painter, const QRect &target)
{
    QPicture picture;
    renderTo(picture, target.size());
    const QPaintDevice *device = painter.device();
    painter.save();
    // The move comes before the scaling, so the target's offset is not scaled. For a 96 dpi
    // picture on a 1200 dpi device the factor is 0.08, which cancels the 12.5 of the playback. The
    // painter must be active, as its device is read.
    painter.translate(target.topLeft());
    painter.scale(double(picture.logicalDpiX()) / device->logicalDpiX(),
                  double(picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

void RssiChart::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)
        return;
    m_dragButton = event->button();
    m_pressAt = event->position().toPoint();
    // The range at the press is the base for the whole pan.
    m_pressRange = xAxis->range();
    m_dragging = false;
}

void RssiChart::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragButton == Qt::NoButton)
        return;
    const QPoint at = event->position().toPoint();
    // Sideways movement alone starts a drag. Once it has started, coming back within the limit
    // does not end it.
    if (!m_dragging && std::abs(at.x() - m_pressAt.x()) < kDragPixels)
        return;
    m_dragging = true;
    const QRect area = axisRect()->rect();
    if (m_dragButton == Qt::LeftButton && dragZooms()) {
        if (!m_band)
            m_band = new QRubberBand(QRubberBand::Rectangle, this);
        // Dragging leftwards gives a rectangle with negative width, which normalized() turns
        // round. The band spans the full height because zooming concerns the keys alone.
        m_band->setGeometry(
            QRect(QPoint(m_pressAt.x(), area.top()), QPoint(at.x(), area.bottom())).normalized());
        m_band->show();
        return;
    }
    // With 128 keys over 640 pixels a pixel is worth 0.2 keys; a move of 50 pixels to the right
    // shifts the range by -10, so the picture follows the pointer. Counting from the press rather
    // than the last move keeps errors from adding up. The lower bound of 1 avoids a division by
    // zero.
    const double perPixel = m_pressRange.size() / std::max(1, area.width());
    const double shift = (m_pressAt.x() - at.x()) * perPixel;
    setKeyRange(m_pressRange.lower + shift, m_pressRange.upper + shift);
}

void RssiChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != m_dragButton)
        return;
    // The button is forgotten first, so later moves no longer count as a drag.
    const Qt::MouseButton button = std::exchange(m_dragButton, Qt::NoButton);
    const QPoint at = event->position().toPoint();
    if (m_dragging) {
        if (button == Qt::LeftButton && dragZooms()) {
            m_band->hide();
            // A zooming drag leaves the range alone until now, so both pixels still convert at the
            // scale the user saw. Both are converted before the range changes.
            if (at.x() > m_pressAt.x())
                setKeyRange(xAxis->pixelToCoord(m_pressAt.x()), xAxis->pixelToCoord(at.x()));
            else
                restoreZoom();
        }
        return;
    }
    // Movement below the drag limit still counts as a click, and the place of the release decides.
    if (button == Qt::LeftButton && axisRect()->rect().contains(at))
        clickedAt(at);
}

// The base would pass these on to its own interactions, which the charts
// do not use.
void RssiChart::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void RssiChart::wheelEvent(QWheelEvent *event)
{
    // An ignored wheel event goes on to the parent widget, and the plot's own wheel handling is
    // bypassed.
    event->ignore();
}

} // namespace zmt::airmonitor
