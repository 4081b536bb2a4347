// The Air Monitor's hand-drawn chart elements against what QCustomPlot
// offers for them, at the same data and size: the frequency chart's 117 bars
// with their per-bar colours and the peak series (LevelBars against three
// QCPBars: peaks, bars below and bars at or above the threshold), the
// survey's waterfall of 500 sweeps (WaterfallPane against a QCPColorMap in an
// axis rect under the plot) and the heat map of a survey log (SurveyHeatmap
// against a QCustomPlot with a QCPColorMap, its colour scale and axes). Each
// is drawn into a QImage of the chart's size and, for the charts, replotted
// after a new sweep. Counters: the heap an alternative holds beyond the chart
// ("heap_kib") and, for the *_Files runs, the bytes of its EMF, WMF, SVG and
// PDF files.
#include "BenchmarkMain.h"
#include "airmonitor/widgets/ChartColours.h"
#include "airmonitor/widgets/FrequencyChart.h"
#include "airmonitor/widgets/LevelBars.h"
#include "core/GraphColours.h"
#include "graphimages/widgets/ChartImage.h"
#include "survey/SurveyLogReader.h"
#include "survey/WaterfallHistory.h"
#include "survey/widgets/LevelColours.h"
#include "survey/widgets/SurveyHeatmap.h"
#include "survey/widgets/WaterfallPane.h"

#include <QApplication>
#include <QPainter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

using namespace zmt;
using airmonitor::ChartPoint;
using airmonitor::FrequencyChart;

namespace {

constexpr int kBars = 117;
constexpr int kThreshold = -100;
constexpr QSize kWindowChart{1024, 600};
constexpr int kSurveySweeps = 2000;
// Where the bars rise from.
constexpr double kFoot = airmonitor::RssiChart::kLevelMin;

// A level of the landscape a scan sees, the same for the same sweep and
// channel: a noise floor with some busy channels.
qint32 levelAt(int sweep, int channel)
{
    quint32 x = quint32(sweep) * 2654435761u ^ quint32(channel) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    const qint32 floor = -125 + qint32(x % 20);
    return channel % 9 == 4 ? floor + 50 + qint32(x % 25) : floor;
}

survey::Sweep sweepAt(int n, const QDateTime &start)
{
    survey::Sweep sweep;
    sweep.time = start.addMSecs(qint64(n) * 500);
    sweep.first = 0;
    for (int channel = 0; channel < kBars; ++channel)
        sweep.levels.append(levelAt(n, channel));
    return sweep;
}

// The bytes the allocator hands out now.
qint64 heapInUse()
{
    return qint64(mallinfo2().uordblks);
}

void setHeapCounter(benchmark::State &state, qint64 bytes)
{
    state.counters["heap_kib"] = double(bytes) / 1024.0;
}

// What a file type of the chart takes, written as the image export writes it.
void setFileCounters(benchmark::State &state, airmonitor::RssiChart &chart)
{
    QTemporaryDir dir;
    using graphimages::ImageFileType;
    const std::pair<const char *, ImageFileType> types[] = {{"emf_kib", ImageFileType::Emf},
                                                            {"wmf_kib", ImageFileType::Wmf},
                                                            {"svg_kib", ImageFileType::Svg},
                                                            {"pdf_kib", ImageFileType::Pdf}};
    for (const auto &[name, type] : types) {
        const QString path = dir.filePath(QStringLiteral("chart") + QString::number(int(type)));
        graphimages::saveChartImage(chart, chart.size(), type, path);
        state.counters[name] = double(QFileInfo(path).size()) / 1024.0;
    }
}

void showChart(FrequencyChart &chart, const QSize &size)
{
    chart.setColours(airmonitor::frequencyChartColours(core::GraphColours()));
    chart.setChannelRange(0, kBars - 1);
    chart.setThreshold(kThreshold);
    chart.resize(size);
    chart.show();
}

// The frequency chart with its bars drawn by hand or by QCPBars.
class BarsChart
{
public:
    explicit BarsChart(bool library)
    {
        showChart(chart, kWindowChart);
        if (library)
            useLibrary();
        feed(0);
        chart.replot();
    }

    // The levels and peaks of one sweep.
    void feed(int sweep)
    {
        std::array<ChartPoint, kBars> levels{};
        std::array<qint32, kBars> peaks{};
        for (int ch = 0; ch < kBars; ++ch) {
            const qint32 level = levelAt(sweep, ch);
            levels[std::size_t(ch)] = {level, level >= kThreshold};
            peaks[std::size_t(ch)] = std::max(level, levelAt(sweep + 1, ch)) + 3;
        }
        if (m_peaks == nullptr) {
            chart.setLevels(0, levels);
            chart.setPeaks(0, peaks);
            return;
        }
        // One series per colour: QCPBars fills all its bars with one brush.
        // A bar's value is its height above the base value.
        QList<double> keys, peakValues, mainKeys, mainValues, overKeys, overValues;
        for (int ch = 0; ch < kBars; ++ch) {
            keys.append(ch);
            peakValues.append(peaks[std::size_t(ch)] - kFoot);
            const ChartPoint point = levels[std::size_t(ch)];
            (point.over ? overKeys : mainKeys).append(ch);
            (point.over ? overValues : mainValues).append(point.level - kFoot);
        }
        m_peaks->setData(keys, peakValues, true);
        m_main->setData(mainKeys, mainValues, true);
        m_over->setData(overKeys, overValues, true);
    }

    FrequencyChart chart;
    qint64 heapHeld = 0;

private:
    void useLibrary()
    {
        for (QCPLayerable *layerable : chart.layer(QStringLiteral("main"))->children()) {
            if (auto *own = dynamic_cast<airmonitor::LevelBars *>(layerable))
                own->setVisible(false);
        }
        const airmonitor::FrequencyChartColours colours =
            airmonitor::frequencyChartColours(core::GraphColours());
        const auto bars = [this](const QColor &colour) {
            auto *series = new QCPBars(chart.xAxis, chart.yAxis);
            series->setWidth(chart.barWidthPercent() / 100.0);
            series->setBaseValue(kFoot);
            series->setPen(Qt::NoPen);
            series->setBrush(colour);
            series->setAntialiased(false);
            series->setAntialiasedFill(false);
            return series;
        };
        const qint64 before = heapInUse();
        m_peaks = bars(colours.peak);
        m_main = bars(colours.main);
        m_over = bars(colours.over);
        feed(0);
        heapHeld = heapInUse() - before;
    }

    QCPBars *m_peaks = nullptr;
    QCPBars *m_main = nullptr;
    QCPBars *m_over = nullptr;
};

qint64 handDrawnBarsHeap()
{
    FrequencyChart chart;
    const qint64 before = heapInUse();
    auto *bars = new airmonitor::LevelBars(&chart);
    const qint64 held = heapInUse() - before;
    delete bars;
    return held;
}

void BM_BarsRender(benchmark::State &state)
{
    BarsChart bars(state.range(0) != 0);
    QImage image(bars.chart.size(), QImage::Format_RGB32);
    for (auto _ : state)
        bars.chart.renderTo(image, image.size());
    setHeapCounter(state, state.range(0) ? bars.heapHeld : handDrawnBarsHeap());
}
BENCHMARK(BM_BarsRender)->ArgName("qcpbars")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BarsReplot(benchmark::State &state)
{
    BarsChart bars(state.range(0) != 0);
    int sweep = 0;
    for (auto _ : state) {
        bars.feed(++sweep);
        bars.chart.replot(QCustomPlot::rpQueuedRefresh);
    }
}
BENCHMARK(BM_BarsReplot)->ArgName("qcpbars")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// How many pixels of the chart the two ways draw differently.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

void BM_BarsPicture(benchmark::State &state)
{
    BarsChart hand(false);
    BarsChart library(true);
    for (auto _ : state) {
        state.counters["differing_pixels"] =
            differingPixels(graphimages::chartBitmap(hand.chart, kWindowChart),
                            graphimages::chartBitmap(library.chart, kWindowChart));
    }
}
BENCHMARK(BM_BarsPicture)->Iterations(1);

void BM_BarsFiles(benchmark::State &state)
{
    BarsChart bars(state.range(0) != 0);
    for (auto _ : state)
        setFileCounters(state, bars.chart);
}
BENCHMARK(BM_BarsFiles)->ArgName("qcpbars")->Arg(0)->Arg(1)->Iterations(1);

// The survey's level colours as a QCustomPlot gradient, one stop a level,
// and the colour of a cell without a level for NaN.
QCPColorGradient levelGradient()
{
    QCPColorGradient gradient;
    gradient.clearColorStops();
    const int levels = survey::kScaleHighest - survey::kScaleLowest;
    for (int level = survey::kScaleLowest; level <= survey::kScaleHighest; ++level)
        gradient.setColorStopAt(double(level - survey::kScaleLowest) / levels,
                                QColor(survey::levelColour(level)));
    gradient.setLevelCount(levels + 1);
    gradient.setNanHandling(QCPColorGradient::nhNanColor);
    gradient.setNanColor(survey::noLevelColour());
    return gradient;
}

// The frequency chart with the waterfall of 500 sweeps under its plot area,
// drawn by the survey's pane or by a QCPColorMap in an axis rect of its own
// whose channels follow the plot's.
class WaterfallChart
{
public:
    WaterfallChart(bool library, const QSize &size)
    {
        showChart(chart, size);
        for (int n = 0; n < survey::WaterfallHistory::kCapacity; ++n)
            history.add(sweepAt(n, m_start));
        const qint64 before = heapInUse();
        if (library)
            useLibrary();
        else
            (new survey::WaterfallPane(&chart, history, [](int) {
                return QString();
            }))->setShown(true);
        chart.replot();
        heapHeld = heapInUse() - before;
    }

    void addSweep()
    {
        history.add(sweepAt(survey::WaterfallHistory::kCapacity + m_added++, m_start));
        if (m_map == nullptr)
            return;
        // The map's rows have no ring: every row moves down one.
        QCPColorMapData *cells = m_map->data();
        for (int age = history.size() - 1; age > 0; --age) {
            for (int ch = 0; ch < kBars; ++ch)
                cells->setCell(ch, age, cells->cell(ch, age - 1));
        }
        const survey::Sweep &newest = history.row(0);
        for (int ch = 0; ch < kBars; ++ch)
            cells->setCell(ch, 0, newest.level(ch));
    }

    FrequencyChart chart;
    survey::WaterfallHistory history;
    qint64 heapHeld = 0;

private:
    void useLibrary()
    {
        auto *rect = new QCPAxisRect(&chart);
        rect->setMinimumMargins(QMargins(58, 20, 64, 4));
        auto *group = new QCPMarginGroup(&chart);
        chart.axisRect()->setMarginGroup(QCP::msLeft | QCP::msRight, group);
        rect->setMarginGroup(QCP::msLeft | QCP::msRight, group);
        QCPLayoutGrid *layout = chart.plotLayout();
        const int row = layout->rowCount();
        layout->addElement(row, 0, rect);
        layout->setRowStretchFactor(row, 0.7);
        QCPAxis *channels = rect->axis(QCPAxis::atBottom);
        QCPAxis *ages = rect->axis(QCPAxis::atLeft);
        channels->setRange(chart.xAxis->range());
        QObject::connect(chart.xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), channels,
                         qOverload<const QCPRange &>(&QCPAxis::setRange));
        ages->setRangeReversed(true);
        for (QCPAxis *axis : {channels, ages})
            axis->setVisible(false);

        m_map = new QCPColorMap(channels, ages);
        m_map->setGradient(levelGradient());
        m_map->setDataRange(QCPRange(survey::kScaleLowest, survey::kScaleHighest));
        m_map->setInterpolate(false);
        m_map->setAntialiased(false);
        QCPColorMapData *cells = m_map->data();
        cells->setSize(kBars, history.size());
        cells->setRange(QCPRange(0, kBars - 1), QCPRange(0, history.size() - 1));
        for (int age = 0; age < history.size(); ++age) {
            for (int ch = 0; ch < kBars; ++ch)
                cells->setCell(ch, age, history.row(age).level(ch));
        }
        // As many rows as the pane shows at four pixels each.
        chart.replot();
        ages->setRange(-0.5, rect->height() / survey::WaterfallPane::kRowPixels - 0.5);
    }

    const QDateTime m_start = QDateTime(QDate(2024, 5, 1), QTime(9, 0));
    QCPColorMap *m_map = nullptr;
    int m_added = 0;
};

QSize waterfallSize(benchmark::State &state)
{
    return state.range(1) == 0 ? kWindowChart : QSize(1920, 1600);
}

void BM_WaterfallRender(benchmark::State &state)
{
    WaterfallChart waterfall(state.range(0) != 0, waterfallSize(state));
    QImage image(waterfall.chart.size(), QImage::Format_RGB32);
    for (auto _ : state)
        waterfall.chart.renderTo(image, image.size());
    setHeapCounter(state, waterfall.heapHeld);
}
BENCHMARK(BM_WaterfallRender)
    ->ArgNames({"colormap", "large"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_WaterfallReplot(benchmark::State &state)
{
    WaterfallChart waterfall(state.range(0) != 0, waterfallSize(state));
    for (auto _ : state) {
        waterfall.addSweep();
        waterfall.chart.replot(QCustomPlot::rpQueuedRefresh);
    }
}
BENCHMARK(BM_WaterfallReplot)
    ->ArgNames({"colormap", "large"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

void BM_WaterfallPicture(benchmark::State &state)
{
    WaterfallChart hand(false, kWindowChart);
    WaterfallChart library(true, kWindowChart);
    for (auto _ : state) {
        state.counters["differing_pixels"] =
            differingPixels(graphimages::chartBitmap(hand.chart, kWindowChart),
                            graphimages::chartBitmap(library.chart, kWindowChart));
    }
}
BENCHMARK(BM_WaterfallPicture)->Iterations(1);

void BM_WaterfallFiles(benchmark::State &state)
{
    WaterfallChart waterfall(state.range(0) != 0, kWindowChart);
    for (auto _ : state)
        setFileCounters(state, waterfall.chart);
}
BENCHMARK(BM_WaterfallFiles)->ArgName("colormap")->Arg(0)->Arg(1)->Iterations(1);

// A survey of kSurveySweeps sweeps, half a second apart, over 117 channels.
survey::SurveyLog surveyLog()
{
    survey::SurveyLog log;
    for (int ch = 0; ch < kBars; ++ch)
        log.columns.append({ch, QString::number(433.0 + ch * 0.0125, 'f', 4)});
    const QDateTime start(QDate(2024, 5, 1), QTime(9, 0));
    for (int n = 0; n < kSurveySweeps; ++n) {
        survey::SurveyLog::Row row;
        row.time = start.addMSecs(qint64(n) * 500);
        for (int ch = 0; ch < kBars; ++ch)
            row.levels.append(qint16(levelAt(n, ch)));
        log.rows.append(row);
    }
    return log;
}

// The heat map as a QCustomPlot would draw it: a colour map of one cell per
// channel and sweep over time, its colour scale, and the frequencies and
// times on its axes.
class LibraryHeatmap
{
public:
    explicit LibraryHeatmap(const survey::SurveyLog &log) : m_log(log)
    {
        plot.resize(survey::SurveyHeatmap::kSize);
        plot.plotLayout()->insertRow(0);
        plot.plotLayout()->addElement(0, 0, new QCPTextElement(&plot, QStringLiteral("Survey")));
        auto *scale = new QCPColorScale(&plot);
        plot.plotLayout()->addElement(1, 1, scale);
        map = new QCPColorMap(plot.xAxis, plot.yAxis);
        map->setColorScale(scale);
        map->setGradient(levelGradient());
        map->setDataRange(QCPRange(survey::kScaleLowest, survey::kScaleHighest));
        map->setInterpolate(false);
        auto frequencies = QSharedPointer<QCPAxisTickerText>::create();
        for (qsizetype c = 0; c < log.columns.size(); c += 10)
            frequencies->addTick(double(c), log.columns[c].frequency);
        plot.xAxis->setTicker(frequencies);
        plot.yAxis->setTicker(QSharedPointer<QCPAxisTickerDateTime>::create());
        plot.yAxis->setRangeReversed(true);
    }

    // The log's levels into the map, as a render from the log does.
    void fill()
    {
        QCPColorMapData *cells = map->data();
        const qsizetype rows = m_log.rows.size();
        const qsizetype columns = m_log.columns.size();
        cells->setSize(int(columns), int(rows));
        const double first = m_log.rows.first().time.toMSecsSinceEpoch() / 1000.0;
        const double last = m_log.rows.last().time.toMSecsSinceEpoch() / 1000.0;
        cells->setRange(QCPRange(0, double(columns - 1)), QCPRange(first, last));
        for (qsizetype r = 0; r < rows; ++r) {
            const QList<qint16> &levels = m_log.rows[r].levels;
            for (qsizetype c = 0; c < columns; ++c)
                cells->setCell(int(c), int(r),
                               levels[c] == survey::SurveyLog::kMissing ? qQNaN() : levels[c]);
        }
        plot.rescaleAxes();
    }

    QCustomPlot plot;
    QCPColorMap *map;

private:
    const survey::SurveyLog &m_log;
};

void BM_HeatmapRender(benchmark::State &state)
{
    const survey::SurveyLog log = surveyLog();
    QImage image(survey::SurveyHeatmap::kSize, QImage::Format_RGB32);
    const QRect whole(QPoint(), image.size());
    if (state.range(0) == 0) {
        const survey::SurveyHeatmap heatmap(log, QStringLiteral("Survey"));
        for (auto _ : state) {
            QPainter painter(&image);
            heatmap.render(painter, whole);
        }
        // Its grid and bitmap live only while it draws.
        setHeapCounter(state, 0);
        return;
    }
    const qint64 before = heapInUse();
    LibraryHeatmap heatmap(log);
    heatmap.fill();
    setHeapCounter(state, heapInUse() - before);
    for (auto _ : state) {
        heatmap.fill();
        QCPPainter painter(&image);
        heatmap.plot.toPainter(&painter, image.width(), image.height());
    }
}
BENCHMARK(BM_HeatmapRender)->ArgName("colormap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// How many of ten bursts, one sweep each, show in the picture: the log's
// sweeps outnumber the picture's lines. Each burst has a level (a colour)
// of its own.
void BM_HeatmapBursts(benchmark::State &state)
{
    constexpr int kBursts = 10;
    constexpr int kFirstRow = kSurveySweeps / 3;
    survey::SurveyLog log = surveyLog();
    for (int i = 0; i < kBursts; ++i)
        log.rows[kFirstRow + i].levels[50] = qint16(-20 - i);
    QImage image(survey::SurveyHeatmap::kSize, QImage::Format_RGB32);
    LibraryHeatmap library(log);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            QPainter painter(&image);
            survey::SurveyHeatmap(log, QStringLiteral("Survey")).render(painter, image.rect());
        } else {
            library.fill();
            QCPPainter painter(&image);
            library.plot.toPainter(&painter, image.width(), image.height());
        }
    }
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    int shown = 0;
    for (int i = 0; i < kBursts; ++i)
        shown += colours.contains(survey::levelColour(-20 - i));
    state.counters["bursts_shown"] = shown;
}
BENCHMARK(BM_HeatmapBursts)->ArgName("colormap")->Arg(0)->Arg(1)->Iterations(1);

// The heat map's SVG and PDF, the vector files `zmt-cli heatmap` writes.
void BM_HeatmapFiles(benchmark::State &state)
{
    const survey::SurveyLog log = surveyLog();
    QTemporaryDir dir;
    for (auto _ : state) {
        for (const char *suffix : {"svg", "pdf"}) {
            const QString path = dir.filePath(QStringLiteral("heatmap.") + QLatin1String(suffix));
            if (state.range(0) == 0) {
                survey::SurveyHeatmap(log, QStringLiteral("Survey")).save(path);
            } else {
                LibraryHeatmap heatmap(log);
                heatmap.fill();
                if (QLatin1String(suffix) == QLatin1String("pdf")) {
                    heatmap.plot.savePdf(path, survey::SurveyHeatmap::kSize.width(),
                                         survey::SurveyHeatmap::kSize.height());
                } else {
                    QSvgGenerator svg;
                    svg.setFileName(path);
                    svg.setSize(survey::SurveyHeatmap::kSize);
                    QCPPainter painter(&svg);
                    painter.setMode(QCPPainter::pmVectorized);
                    heatmap.plot.toPainter(&painter, survey::SurveyHeatmap::kSize.width(),
                                           survey::SurveyHeatmap::kSize.height());
                }
            }
            state.counters[std::string(suffix) + "_kib"] = double(QFileInfo(path).size()) / 1024;
        }
    }
}
BENCHMARK(BM_HeatmapFiles)->ArgName("colormap")->Arg(0)->Arg(1)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    paintOffscreenWithoutDisplay();
    return runBenchmarks<QApplication>(argc, argv);
}
