#pragma once

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

class QCustomPlot;

// Two pictures drawn once on screen (a QImage) and once into metafiles,
// with the marks a comparison looks for: bars in colours that appear
// nowhere else, and the title lines.
namespace scenes {

struct Bar
{
    QColor colour;
    QRect rect; // where it lies on screen, in pixels
};

struct Marks
{
    QSize size;
    QList<Bar> bars;
    QStringList title;
    QString axisTitle;
    QRect plotArea;
};

// A chart drawn with plain QPainter calls: gradient background, clip to the
// plot area, bars, an area with circle markers, a dashed threshold line, a
// three-line title, a vertical axis title turned by the transform.
Marks paintedMarks();
void paintScene(QPaintDevice &device);
// The painted scene's background gradient at a point of the plot area.
QColor paintedBackground(const QPoint &point);

// The same kind of chart drawn by QCustomPlot, as the Air Monitor draws it.
std::unique_ptr<QCustomPlot> makeChart();
Marks chartMarks(QCustomPlot &chart);
void renderChart(QCustomPlot &chart, QPaintDevice &device);

} // namespace scenes
