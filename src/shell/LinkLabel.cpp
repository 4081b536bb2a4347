/*
 * Makes a label act as a link by recolouring its text on entry and exit and emitting clicked() for
 * a left click. Opening the address is left to the signal's receiver.
 */
#include "shell/LinkLabel.h"

#include <QMouseEvent>

namespace zmt::shell {

LinkLabel::LinkLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    // The text is the web address itself, never markup.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setTextColour(normalColour());
}

QColor LinkLabel::normalColour()
{
    return QColor(0x00, 0x00, 0xFF);
}

QColor LinkLabel::hoverColour()
{
    return QColor(0xFF, 0x00, 0xFF);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    setTextColour(hoverColour());
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    setTextColour(normalColour());
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // After a press the release arrives here even if the mouse has left the label; the position
    // check lets the user abandon the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LinkLabel::setTextColour(const QColor &colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
}

} // namespace zmt::shell
