#pragma once

#include <QScrollBar>

namespace zmt::ui {

// A scroll bar that repaints only when what it shows changes. A view that
// grows by a few lines each frame changes its scroll bar's range and value
// each time, while the handle moves a pixel now and then; and the style's
// gradients are costly to paint over the bar's whole length. It fills its
// own background, so its repaint does not repaint the view and the window
// beneath it.
class QuietScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit QuietScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Look
    {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;

        bool operator==(const Look &) const = default;
    };

    Look look() const;

    Look m_painted;
};

} // namespace zmt::ui
