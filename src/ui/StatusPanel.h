#pragma once

#include <QString>
#include <QWidget>

namespace zmt::ui {

// One text panel of the status bar. Its size does not follow its text, so a
// new text repaints the panel alone: a label would have the status bar and
// the window laid out again for every response the panels show. A text too
// long for the panel ends in an ellipsis.
class StatusPanel : public QWidget
{
    Q_OBJECT
public:
    explicit StatusPanel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace zmt::ui
