#pragma once

#include <QAbstractButton>
#include <QColor>

namespace zmt::console {

// One port's lamp: checked is lit. Clickable lamps are the send panel's
// level switches; the others only show.
class PortLamp : public QAbstractButton
{
    Q_OBJECT
public:
    PortLamp(const QColor &lit, const QColor &dark, bool clickable, QWidget *parent = nullptr);

    bool isLit() const { return isChecked(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_lit;
    QColor m_dark;
};

} // namespace zmt::console
