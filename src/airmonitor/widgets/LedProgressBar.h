#pragma once

#include <QWidget>

namespace zmt::airmonitor {

// The measurement's progress as a row of LED segments, lit up to the value,
// or as one lit segment moving along ("Point").
class LedProgressBar final : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Led, Point };

    explicit LedProgressBar(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    void setValue(int value);
    void setStyle(Style style);
    int value() const { return m_value; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    Style style() const { return m_style; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kSegmentWidth = 6;
    static constexpr int kGap = 2;

    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    Style m_style = Style::Led;
};

} // namespace zmt::airmonitor
