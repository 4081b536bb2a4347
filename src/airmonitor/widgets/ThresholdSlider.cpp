/*
 * Couples a slider with a label that shows its value. The slider holds the value; its valueChanged
 * signal updates the label and is then passed on, whether the user or setValue() moved it.
 */
#include "airmonitor/widgets/ThresholdSlider.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace zmt::airmonitor {

ThresholdSlider::ThresholdSlider(const QString &unit, QWidget *parent)
    : QWidget(parent), m_unit(unit)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    auto *name = new QLabel(QStringLiteral("Threshold"), this);
    m_slider = new QSlider(Qt::Vertical, this);
    // The range must come before the value: a new slider runs from 0 to 99 and would turn -100
    // into 0.
    m_slider->setRange(-140, -10);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(5);
    m_slider->setTickPosition(QSlider::TicksBothSides);
    m_slider->setTickInterval(10);
    m_slider->setValue(-100);
    m_value = new QLabel(this);
    m_value->setAlignment(Qt::AlignCenter);
    m_value->setMinimumWidth(m_value->fontMetrics().horizontalAdvance(QStringLiteral("-140 dBm")));
    setToolTip(QStringLiteral("Threshold level control"));
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(m_slider, 1, Qt::AlignHCenter);
    layout->addWidget(m_value);
    // The first text is set by hand, since the value was set before the connection below existed.
    m_value->setText(QString::number(m_slider->value()) + QLatin1Char(' ') + m_unit);
    connect(m_slider, &QSlider::valueChanged, this, [this](int level) {
        m_value->setText(QString::number(level) + QLatin1Char(' ') + m_unit);
        emit valueChanged(level);
    });
    // The slider the user moves takes the keyboard, so the arrows move it on.
    connect(m_slider, &QSlider::actionTriggered, this,
            [this] { m_slider->setFocus(Qt::OtherFocusReason); });
}

int ThresholdSlider::value() const
{
    return m_slider->value();
}

void ThresholdSlider::setValue(int level)
{
    // The slider limits the level to its range, so 0 becomes -10. An unchanged value emits
    // nothing.
    m_slider->setValue(level);
}

} // namespace zmt::airmonitor
