/*
 * Paints a sweep history as a grid of coloured cells inside a QCustomPlot chart and turns left
 * clicks on it into a read-out. The pane controls and the layout element paints; both keep a
 * reference to the same history, which must outlive them. setShown() puts the element into the
 * chart's layout or takes it out. A click passes through eventFilter() to pick(), which stores the
 * picked cell and caption in the element for the next replot to draw. Rows are addressed by age, 0
 * being the newest, but a pick is kept as an absolute sweep number.
 */
#include "survey/widgets/WaterfallPane.h"

#include "airmonitor/FreqRssiTable.h"
#include "airmonitor/widgets/RssiChart.h"
#include "survey/WaterfallHistory.h"
#include "survey/widgets/LevelColours.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

namespace zmt::survey {

namespace {

constexpr int kTimeLabelRows = 10;
constexpr int kClickPixels = 4;
// Room for the time labels at the left, the scale at the right and the
// read-out line above the rows.
constexpr QMargins kPaneMargins(58, 20, 64, 4);

QFont paneFont()
{
    // Sized in pixels, not points, because the margins it must fit into are fixed in pixels too.
    QFont font;
    font.setPixelSize(11);
    return font;
}

} // namespace

// The pane as an element of the chart's layout. Its left and right margins
// are shared with the plot area's, so its cells stand under the bars.
class WaterfallElement final : public QCPLayoutElement
{
public:
    WaterfallElement(airmonitor::RssiChart *chart, const WaterfallHistory &history)
        : QCPLayoutElement(chart), m_history(history)
    {
        setMinimumMargins(kPaneMargins);
        // Named outright, because a layerable otherwise lands on whichever layer is current in the
        // chart.
        setLayer(QStringLiteral("main"));
    }

    // Painted in the band above the cells; the pane replaces it at each pick.
    QString caption;
    // The sweep (counted as WaterfallHistory::added()) and channel picked.
    std::optional<std::pair<qint64, int>> picked;

    int rowsShown() const
    {
        // Whole rows only: a height of 203 pixels has room for 50 rows of 4, and with 30 sweeps
        // stored the result is 30. A negative height counts as 0.
        return std::min(m_history.size(), std::max(rect().height(), 0) / WaterfallPane::kRowPixels);
    }

protected:
    // Only the pane's own needs: margins taken from the group would
    // otherwise stick after the plot area's margins shrink.
    int calculateAutoMargin(QCP::MarginSide side) override
    {
        return QCP::getMarginValue(minimumMargins(), side);
    }

    void draw(QCPPainter *painter) override;

private:
    void drawRows(QPainter *painter, const QRect &cells) const;
    void drawTimes(QPainter *painter, const QRect &cells) const;

    const WaterfallHistory &m_history;
};

void WaterfallElement::draw(QCPPainter *chartPainter)
{
    // Whole-pixel lines, as QPainter draws them from integer points.
    QPainter *painter = chartPainter;
    const QRect cells = rect();
    if (cells.width() <= 0 || cells.height() <= 0)
        return;
    // The painter is shared with the rest of the chart, so its state is put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(cells, Qt::white);
    drawRows(painter, cells);
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect() reaches one pixel past the rectangle's right and bottom.
    // Moving only the top left corner therefore puts the frame just outside the cells on all four
    // sides.
    painter->drawRect(cells.adjusted(-1, -1, 0, 0));
    // Must come before drawTimes(), which measures its labels with the painter's font.
    painter->setFont(paneFont());
    drawTimes(painter, cells);
    drawLevelScale(*painter, QRect(cells.right() + 10, cells.top() + 14, 12, cells.height() - 14));
    painter->drawText(
        QRect(cells.left(), outerRect().top(), cells.width(), cells.top() - outerRect().top()),
        Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter->restore();
}

void WaterfallElement::drawRows(QPainter *painter, const QRect &cells) const
{
    const int rows = rowsShown();
    QCPAxis *keys = mParentPlot->xAxis;
    // A channel's cell reaches half a channel to either side of its number, so cells cut by the
    // edge of the view count as well: a range of 9.7 to 20.2 gives channels 10 to 20, and a lower
    // end of 9.4 gives 9.
    const int first = std::max(0, int(std::floor(keys->range().lower + 0.5)));
    const int last = std::min(airmonitor::FreqRssiTable::kChannels - 1,
                              int(std::ceil(keys->range().upper - 0.5)));
    // No sweeps yet, no height, or a view scrolled wholly past the channels: there is no image to
    // build.
    if (rows <= 0 || last < first)
        return;
    // One image pixel per cell, stretched to cell size when drawn. The loops below write each
    // pixel, so the image needs no fill first.
    QImage image(last - first + 1, rows, QImage::Format_RGB32);
    const QRgb none = noLevelColour().rgb();
    for (int age = 0; age < rows; ++age) {
        const Sweep &sweep = m_history.row(age);
        // Format_RGB32 holds a pixel as one 32-bit QRgb, which is what allows this cast.
        auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(age));
        for (int channel = first; channel <= last; ++channel)
            pixels[channel - first] =
                sweep.covers(channel) ? levelColour(sweep.level(channel)) : none;
    }
    const int left = int(std::lround(keys->coordToPixel(first - 0.5)));
    const int right = int(std::lround(keys->coordToPixel(last + 0.5)));
    // The image ends on cell borders, which may lie outside the view when the range cuts through a
    // cell. The clip trims that overhang and also confines the pick mark.
    painter->setClipRect(cells);
    // Smoothing would blend the colours of neighbouring channels and sweeps.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawImage(QRect(left, cells.top(), right - left, rows * WaterfallPane::kRowPixels),
                       image);
    if (picked) {
        // Turns the absolute sweep number back into a row, so the mark moves down with its sweep.
        // A pick at age 3 with 100 sweeps added stores 96; at 105 added its age is 8. Outside the
        // rows shown no mark is drawn, but the pick stays stored.
        const qint64 age = m_history.added() - 1 - picked->first;
        if (age >= 0 && age < rows) {
            const int x0 = int(std::lround(keys->coordToPixel(picked->second - 0.5)));
            const int x1 = int(std::lround(keys->coordToPixel(picked->second + 0.5)));
            const int y = cells.top() + int(age) * WaterfallPane::kRowPixels;
            painter->setPen(QPen(Qt::white, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(
                QRect(QPoint(x0 - 1, y - 2), QPoint(x1, y + WaterfallPane::kRowPixels + 1)));
        }
    }
    // The frame, times, scale and caption that draw() paints next lie outside the cells and would
    // be cut off by the clip.
    painter->setClipping(false);
}

void WaterfallElement::drawTimes(QPainter *painter, const QRect &cells) const
{
    const QFontMetrics metrics(painter->font());
    const int rows = rowsShown();
    for (int age = 0; age < rows; age += kTimeLabelRows) {
        const int y = cells.top() + age * WaterfallPane::kRowPixels + 1;
        painter->drawLine(cells.left() - 4, y, cells.left() - 1, y);
        const QString time = m_history.row(age).time.toString(QStringLiteral("HH:mm:ss"));
        // Right-aligned, ending two pixels short of the tick. The y given to drawText() is the
        // baseline, so about half the ascent is added to centre the digits on the tick.
        painter->drawText(QPoint(cells.left() - 6 - metrics.horizontalAdvance(time),
                                 y + metrics.ascent() / 2 - 1),
                          time);
    }
}

WaterfallPane::WaterfallPane(airmonitor::RssiChart *chart, const WaterfallHistory &history,
                             FrequencyOf frequencyOf)
    : QObject(chart), m_chart(chart), m_history(history), m_frequencyOf(std::move(frequencyOf)),
      m_element(new WaterfallElement(chart, history))
{
    // The element starts hidden and outside the layout; until setShown(true) it is owned as a
    // child of the chart only.
    m_element->setVisible(false);
    m_element->caption =
        QStringLiteral("Waterfall: the newest sweep at the top. Click a cell to read it.");
    chart->installEventFilter(this);
}

WaterfallPane *WaterfallPane::paneOf(const airmonitor::RssiChart &chart)
{
    // Null when the chart has no pane.
    return chart.findChild<WaterfallPane *>(QString(), Qt::FindDirectChildrenOnly);
}

void WaterfallPane::setShown(bool on)
{
    // Beyond saving work, this keeps the element from being added twice and the margin group from
    // being looked up when there is none.
    if (on == m_shown)
        return;
    m_shown = on;
    QCPLayoutGrid *layout = m_chart->plotLayout();
    QCPAxisRect *plotArea = m_chart->axisRect();
    if (on) {
        // The group gives both elements the larger of their left and right margins, which keeps
        // the cells aligned with the bars.
        auto *group = new QCPMarginGroup(m_chart);
        plotArea->setMarginGroup(QCP::msLeft | QCP::msRight, group);
        m_element->setMarginGroup(QCP::msLeft | QCP::msRight, group);
        const int row = layout->rowCount();
        layout->addElement(row, 0, m_element);
        layout->setRowStretchFactor(row, 0.7);
        m_element->setVisible(true);
    } else {
        // Fetched before the resets below, after which the plot area no longer knows its group.
        QCPMarginGroup *group = plotArea->marginGroup(QCP::msLeft);
        plotArea->setMarginGroup(QCP::msLeft | QCP::msRight, nullptr);
        m_element->setMarginGroup(QCP::msLeft | QCP::msRight, nullptr);
        delete group;
        // take() removes the element without deleting it, so it can be shown again; simplify()
        // then drops the emptied row.
        layout->take(m_element);
        layout->simplify();
        m_element->setVisible(false);
    }
    m_chart->scheduleReplot();
}

bool WaterfallPane::pick(const QPoint &position)
{
    if (!m_shown || !m_element->rect().contains(position))
        return false;
    const int age = (position.y() - m_element->rect().top()) / kRowPixels;
    const int channel = int(std::lround(m_chart->xAxis->pixelToCoord(position.x())));
    // The row check must come first, since row() may only be asked for a sweep that is shown. The
    // age comes from whole rows: 9 pixels below the top is 9 / 4 = 2, the third newest.
    if (age >= m_element->rowsShown() || !m_history.row(age).covers(channel))
        return false;
    const Sweep &sweep = m_history.row(age);
    m_element->picked = std::pair(m_history.added() - 1 - age, channel);
    m_readout = QStringLiteral("%1ch  %2MHz  %3dBm  at %4")
                    .arg(channel)
                    .arg(m_frequencyOf(channel))
                    .arg(sweep.level(channel))
                    .arg(sweep.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    m_element->caption = QStringLiteral("Waterfall cell: ") + m_readout;
    m_chart->scheduleReplot();
    // Emitted last, so a listener calling readout() gets the new text.
    emit readoutChanged();
    return true;
}

std::optional<QPoint> WaterfallPane::cellCentre(int age, int channel) const
{
    // The reverse of pick(): age 2 gives 2 * 4 + 2 = 10 pixels below the top, which pick() divides
    // back to 2. A channel the sweep did not measure still has a position here, though pick()
    // refuses it.
    if (!m_shown || age < 0 || age >= m_element->rowsShown())
        return std::nullopt;
    const QPoint centre(int(std::lround(m_chart->xAxis->coordToPixel(channel))),
                        m_element->rect().top() + age * kRowPixels + kRowPixels / 2);
    if (!m_element->rect().contains(centre))
        return std::nullopt;
    return centre;
}

// A click without a drag picks a cell; the chart goes on handling the
// mouse as before (a drag zooms or pans the channels, rows included).
bool WaterfallPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_chart || !m_shown)
        return false;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    if (event->type() == QEvent::MouseButtonPress)
        m_pressAt = at;
    else if ((at - m_pressAt).manhattanLength() < kClickPixels)
        pick(at);
    return false;
}

} // namespace zmt::survey
