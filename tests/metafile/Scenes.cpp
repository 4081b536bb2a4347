/*
 * Draws two test charts, one with plain QPainter calls and one with QCustomPlot, and tells where
 * their bars and plot area lie in pixels. Both share the size, titles and bar colours defined at
 * the top. For the painted scene, paintScene takes its bars from paintedMarks, so drawing and
 * expectation cannot drift apart. For the QCustomPlot chart, chartMarks repeats the keys, values
 * and widths given in makeChart, and the two must be changed together.
 */
#include "Scenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <qcustomplot.h>

namespace scenes {

namespace {

const QSize kSize(480, 320);
const QRect kPlotArea(70, 70, 390, 220);
const QColor kGradientTop(255, 255, 255);
const QColor kGradientBottom(150, 190, 250);
const QStringList kTitle = {
    QStringLiteral("< Air monitor >   Model name: ZMT-429V   File name: scan"),
    QStringLiteral("User Memo: roof test"),
    QStringLiteral("Channel: 27 ch / Freq.: 429.2500 MHz / Level: -64 dBm")};
const QString kAxisTitle = QStringLiteral("Receive level[dBm]");
// Named SVG colours: one reader rounds every colour to the nearest name.
const QList<QColor> kBarColours = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255)};

QLinearGradient background(const QRect &area)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, kGradientTop);
    gradient.setColorAt(1, kGradientBottom);
    return gradient;
}

} // namespace

Marks paintedMarks()
{
    Marks marks{kSize, {}, kTitle, kAxisTitle, kPlotArea};
    // Each bar starts 40 pixels lower and is 40 shorter, so all end at y 290, where the plot area
    // ends: the first is 40x160 at (110,130), the last 40x80 at (330,210).
    for (int i = 0; i < kBarColours.size(); ++i)
        marks.bars.append({kBarColours[i], QRect(110 + 110 * i, 130 + 40 * i, 40, 160 - 40 * i)});
    return marks;
}

QColor paintedBackground(const QPoint &point)
{
    // Runs from 0 at the top row, 70, to 1 at the bottom row, 289. At y 80 it is 10/219, which
    // gives the colour (250, 252, 255). Points above or below the plot area are not clamped.
    const double t = double(point.y() - kPlotArea.top()) / (kPlotArea.bottom() - kPlotArea.top());
    const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(mix(kGradientTop.red(), kGradientBottom.red()),
                  mix(kGradientTop.green(), kGradientBottom.green()),
                  mix(kGradientTop.blue(), kGradientBottom.blue()));
}

void paintScene(QPaintDevice &device)
{
    const Marks marks = paintedMarks();
    QPainter p(&device);
    p.fillRect(QRect(QPoint(0, 0), kSize), Qt::white);
    p.fillRect(kPlotArea, background(kPlotArea));

    QFont titleFont(QStringLiteral("DejaVu Sans"));
    titleFont.setPixelSize(13);
    p.setFont(titleFont);
    p.setPen(Qt::black);
    // Rows of 18 pixels from y 4 on, so the third ends at 58, clear of the plot area at 70.
    for (int i = 0; i < kTitle.size(); ++i)
        p.drawText(QRect(0, 4 + 18 * i, kSize.width(), 18), Qt::AlignHCenter | Qt::AlignVCenter,
                   kTitle[i]);

    p.save();
    // Moving the origin first makes the text turn about its own centre, as its rectangle is
    // centred on (0,0). The restore below undoes the transform and the bold font.
    p.translate(24, kPlotArea.center().y());
    p.rotate(-90);
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.drawText(QRect(-100, -10, 200, 20), Qt::AlignCenter, kAxisTitle);
    p.restore();

    p.setClipRect(kPlotArea);
    p.setPen(QPen(Qt::darkGray, 1));
    p.setBrush(QColor(120, 120, 120, 90));
    QPolygon area;
    for (int x = 0; x <= 6; ++x)
        area << QPoint(kPlotArea.left() + 60 * x, 260 - 8 * (x % 3));
    // The two bottom corners close the shape on a copy, so area keeps just the seven curve points
    // for the markers.
    p.drawPolygon(QPolygon(area) << kPlotArea.bottomRight() << kPlotArea.bottomLeft());
    p.setBrush(Qt::darkGray);
    for (const QPoint &point : area)
        p.drawEllipse(point, 3, 3);
    // Without an outline each bar covers exactly the rectangle given in its mark.
    p.setPen(Qt::NoPen);
    for (const Bar &bar : marks.bars) {
        p.setBrush(bar.colour);
        p.drawRect(bar.rect);
    }
    // Runs out of the plot area on the left: the clip must cut it.
    p.setPen(QPen(QColor(255, 140, 0), 2, Qt::DashLine));
    p.drawLine(QPoint(40, 120), QPoint(458, 120));
    // The frame's right and bottom lines fall at x 460 and y 290, one pixel outside the clip, and
    // would be cut off.
    p.setClipping(false);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(kPlotArea);
}

std::unique_ptr<QCustomPlot> makeChart()
{
    auto chart = std::make_unique<QCustomPlot>();
    chart->resize(kSize);
    // Pushes the axis rect down a row to make room for the title.
    chart->plotLayout()->insertRow(0);
    chart->plotLayout()->addElement(0, 0, new QCPTextElement(chart.get(), kTitle.join(u'\n')));
    chart->yAxis->setLabel(kAxisTitle);
    chart->yAxis->setRange(-140, -10);
    chart->xAxis->setLabel(QStringLiteral("Channel"));
    chart->xAxis->setRange(0, 8);
    QLinearGradient gradient(0, 0, 0, 1);
    // Coordinates from 0 to 1 then span whatever area the layout gives the axis rect.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(255, 255, 255));
    gradient.setColorAt(1, QColor(150, 190, 250));
    chart->axisRect()->setBackground(QBrush(gradient));
    // The area runs from the curve down to the bottom of the axis.
    QCPGraph *floor = chart->addGraph();
    floor->setPen(Qt::NoPen);
    floor->addData(QList<double>{0, 8}, QList<double>{-140, -140});
    QCPGraph *area = chart->addGraph();
    area->setPen(Qt::NoPen);
    area->setBrush(QColor(120, 120, 120, 90));
    area->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, Qt::darkGray, 3));
    for (int x = 0; x <= 8; ++x)
        area->addData(x, -120 + 5 * (x % 3));
    area->setChannelFillGraph(floor);
    // Bars after the area, so that they are drawn over it.
    for (int i = 0; i < kBarColours.size(); ++i) {
        // The chart that the axes belong to takes ownership of the bars.
        auto *bars = new QCPBars(chart->xAxis, chart->yAxis);
        bars->setPen(Qt::NoPen);
        bars->setBrush(kBarColours[i]);
        // In key units, so a bar reaches 0.3 to each side of its key, as chartMarks assumes.
        bars->setWidth(0.6);
        // Bars stand on the base value and reach up by their value.
        bars->setBaseValue(-140);
        // Counted from the base: -140 + 100 puts the first top at -40, then -65 and -90, the
        // values chartMarks computes.
        bars->addData(2 + 2 * i, 100 - 25 * i);
    }
    // Runs the layout, without which chartMarks would read an axis rect and pixel positions not
    // yet settled.
    chart->replot();
    return chart;
}

Marks chartMarks(QCustomPlot &chart)
{
    Marks marks{kSize, {}, kTitle, kAxisTitle, chart.axisRect()->rect()};
    for (int i = 0; i < kBarColours.size(); ++i) {
        const double key = 2 + 2 * i;
        const double value = -40 - 25 * i;
        const QPointF top(chart.xAxis->coordToPixel(key - 0.3), chart.yAxis->coordToPixel(value));
        const QPointF bottom(chart.xAxis->coordToPixel(key + 0.3), chart.yAxis->coordToPixel(-140));
        // Normalized so that the box has positive width and height whichever way the axes run;
        // toRect() then rounds to whole pixels.
        marks.bars.append({kBarColours[i], QRectF(top, bottom).normalized().toRect()});
    }
    return marks;
}

void renderChart(QCustomPlot &chart, QPaintDevice &device)
{
    QCPPainter painter(&device);
    // The same size as the chart itself, so positions from chartMarks apply to the output.
    chart.toPainter(&painter, kSize.width(), kSize.height());
}

} // namespace scenes
