#pragma once

#include <QColor>
#include <QWidget>

namespace zmt::ui {

// A round lamp with a caption beside it, lit in one colour, dark in another.
class LedIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit LedIndicator(const QString &caption, QWidget *parent = nullptr);

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void setColours(const QColor &lit, const QColor &dark);
    QString caption() const { return m_caption; }

    QSize sizeHint() const override;
    // The whole caption: a layout short of room must not clip or drop it.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    bool m_on = false;
    QColor m_lit{Qt::green};
    QColor m_dark{0x30, 0x40, 0x30};
};

} // namespace zmt::ui
