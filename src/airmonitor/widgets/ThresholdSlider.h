#pragma once

#include <QWidget>

class QLabel;
class QSlider;

namespace zmt::airmonitor {

// The vertical threshold control of a page, -140 to -10, with its name
// above and the value with its unit below.
class ThresholdSlider final : public QWidget
{
    Q_OBJECT
public:
    ThresholdSlider(const QString &unit, QWidget *parent = nullptr);

    int value() const;
    void setValue(int level);
    QSlider *slider() const { return m_slider; }

signals:
    void valueChanged(int level);

private:
    QSlider *m_slider;
    QLabel *m_value;
    QString m_unit;
};

} // namespace zmt::airmonitor
