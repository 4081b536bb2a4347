/*
 * Lays out one lamp per bit in a two-row grid and sets them all from one byte; grid column, array
 * index, bit number and the signal's argument are the same zero-based port, and only captions add
 * 1.
 */
#include "console/widgets/LampRow.h"

#include "console/widgets/PortLamp.h"

#include <QGridLayout>
#include <QLabel>

namespace zmt::console {

LampRow::LampRow(const QString &captionPrefix, const QColor &lit, const QColor &dark,
                 bool clickable, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(2);
    layout->setVerticalSpacing(0);
    for (int port = 0; port < kPorts; ++port) {
        // Created without a parent: adding it to the layout makes this widget its owner.
        auto *lamp = new PortLamp(lit, dark, clickable);
        m_lamps[size_t(port)] = lamp;
        if (!captionPrefix.isEmpty()) {
            const QString caption = captionPrefix + QString::number(port + 1);
            lamp->setAccessibleName(caption);
            auto *label = new QLabel(caption);
            label->setAlignment(Qt::AlignCenter);
            layout->addWidget(label, 0, port);
        }
        layout->addWidget(lamp, 1, port, Qt::AlignHCenter);
        layout->setColumnStretch(port, 1);
        if (clickable)
            connect(lamp, &PortLamp::clicked, this, [this, port] { emit lampClicked(port); });
    }
}

void LampRow::showByte(quint8 byte)
{
    // Bit 0 is the leftmost lamp, and a 0 bit checks it: 0xFE checks only the first lamp, 0xFF
    // none.
    for (int port = 0; port < kPorts; ++port)
        m_lamps[size_t(port)]->setChecked((byte & (1u << port)) == 0);
}

} // namespace zmt::console
