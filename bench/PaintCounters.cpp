/*
 * Counts paints through event filters that only watch: both return false, so each event goes on to
 * its receiver. PaintCounter sits on the application and tallies by description, while
 * FrameCounter sits on one window.
 */
#include "PaintCounters.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Names starting with "qt_" are those Qt gives its own inner widgets, such as a scroll area's
// viewport.
bool named(const QObject *widget)
{
    return !widget->objectName().isEmpty() &&
           !widget->objectName().startsWith(QLatin1String("qt_"));
}

// A widget without a name of the terminal's own by the nearest one that
// holds it and has one (or the window).
QString describe(const QObject *widget)
{
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QLatin1Char('(') + widget->objectName() + QLatin1Char(')');
    if (named(widget))
        return text;
    // Goes one level deep at most, as the holder found is named or has no parent:
    // "QWidget(qt_scrollarea_viewport) in QTableView(list)".
    for (const QObject *holder = widget->parent(); holder; holder = holder->parent()) {
        if (named(holder) || !holder->parent())
            return text + QStringLiteral(" in ") + describe(holder);
    }
    return text;
}

} // namespace

PaintCounter::PaintCounter()
{
    qApp->installEventFilter(this);
}

QString PaintCounter::busiest(double seconds) const
{
    std::vector<std::pair<qint64, QString>> busiest;
    for (const auto &[name, count] : m_counts)
        busiest.emplace_back(count, name);
    // Sorting through reverse iterators puts the highest count first; 300 paints in 10 seconds
    // then read as 30.0.
    std::sort(busiest.rbegin(), busiest.rend());
    QString text = QStringLiteral("    paints a second:");
    for (size_t i = 0; i < std::min<size_t>(busiest.size(), 8); ++i)
        text += QStringLiteral(" %1 %2;")
                    .arg(busiest[i].second)
                    .arg(double(busiest[i].first) / seconds, 0, 'f', 1);
    return text;
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        ++m_counts[describe(watched)];
    return false;
}

FrameCounter::FrameCounter(QWidget &window) : m_window(window)
{
    m_window.installEventFilter(this);
}

FrameCounter::~FrameCounter()
{
    // The window is held by reference and must outlive the counter.
    m_window.removeEventFilter(this);
}

bool FrameCounter::eventFilter(QObject *, QEvent *event)
{
    // Qt merges the pending updates of a window's widgets into one such request, so this counts
    // frames, not widgets.
    if (event->type() == QEvent::UpdateRequest)
        ++m_frames;
    return false;
}
