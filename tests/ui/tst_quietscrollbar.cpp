/*
 * Compares two pictures of a scroll bar while its value and range change: one taken from the
 * screen, where earlier repaints have left their mark, and one painted afresh. The window has to
 * be exposed before the first comparison, since the screen picture depends on it.
 */
#include "ui/QuietScrollBar.h"

#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

using zmt::ui::QuietScrollBar;

// What the window shows of a bar repainted in part must be what a bar
// painted whole shows: no trail of a handle that moved, no handle missing.
class TestQuietScrollBar : public QObject
{
    Q_OBJECT

private slots:
    void partRepaintsShowWhatAWholePaintShows_data();
    void partRepaintsShowWhatAWholePaintShows();
};

namespace {

QImage shown(QWidget &window)
{
    // Delivers the pending updates first, or the picture could show the bar before its last move.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Renders the widget anew instead of reading the screen. Both functions convert to one format so
// that the images can be compared.
QImage paintedWhole(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TestQuietScrollBar::partRepaintsShowWhatAWholePaintShows_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("growRange");
    QTest::newRow("a log that grows at its end") << 30 << true;
    QTest::newRow("scrolled up a line at a time") << -1 << false;
    QTest::newRow("scrolled down by pages") << 20 << false;
}

void TestQuietScrollBar::partRepaintsShowWhatAWholePaintShows()
{
    QFETCH(int, step);
    QFETCH(bool, growRange);
    QWidget window;
    auto *bar = new QuietScrollBar(Qt::Vertical, &window);
    bar->setGeometry(0, 0, 16, 300);
    window.resize(16, 300);
    bar->setPageStep(25);
    bar->setRange(0, 200);
    bar->setValue(step < 0 ? 200 : 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(shown(window), paintedWhole(window));
    for (int i = 0; i < 12; ++i) {
        if (growRange)
            bar->setRange(0, bar->maximum() + step);
        // Twelve steps of 20 would reach 240, so the last two are held at the maximum of 200.
        bar->setValue(growRange ? bar->maximum() : bar->value() + step);
        // Events run only inside shown(), so three moves gather before each comparison.
        if (i % 3 == 2)
            QCOMPARE(shown(window), paintedWhole(window));
    }
    QCOMPARE(shown(window), paintedWhole(window));
}

QTEST_MAIN(TestQuietScrollBar)
#include "tst_quietscrollbar.moc"
