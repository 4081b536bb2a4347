#pragma once

#include <QLabel>

namespace zmt::shell {

// A web link drawn as blue text with a hand cursor, fuchsia while the mouse
// is over it; a click on it emits clicked().
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);

    static QColor normalColour();
    static QColor hoverColour();

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setTextColour(const QColor &colour);
};

} // namespace zmt::shell
