#pragma once

#include <QWidget>
#include <array>

namespace zmt::console {

class PortLamp;

// The eight lamps of a port byte, port 1 at the left, each under its
// caption ("DIO1", "OUT1" ...; none for an unlabelled row). A lamp is lit
// for a 0 bit.
class LampRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPorts = 8;

    LampRow(const QString &captionPrefix, const QColor &lit, const QColor &dark, bool clickable,
            QWidget *parent = nullptr);

    PortLamp *lamp(int port) const { return m_lamps.at(size_t(port)); }
    void showByte(quint8 byte);

signals:
    // A clickable lamp was clicked; `port` counts from 0.
    void lampClicked(int port);

private:
    std::array<PortLamp *, kPorts> m_lamps{};
};

} // namespace zmt::console
