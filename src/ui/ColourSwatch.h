#pragma once

#include <QAbstractButton>
#include <QColor>

namespace zmt::ui {

// A round LED-style indicator lit in one colour, with its caption beside it;
// clicking it (or Space while it has the focus) emits clicked().
class ColourSwatch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ColourSwatch(const QString &caption, QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int ledDiameter() const;

    QColor m_colour = Qt::black;
};

} // namespace zmt::ui
