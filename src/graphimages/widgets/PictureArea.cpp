#include "graphimages/widgets/PictureArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace zmt::graphimages {

PictureArea::PictureArea(QWidget *parent) : QWidget(parent)
{
    setToolTip(QStringLiteral("Click screen for select image"));
    // A grey ground, so that the picture stands out and the empty area
    // shows where to click.
    setBackgroundRole(QPalette::Mid);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

PictureArea::~PictureArea() = default;

void PictureArea::setPicture(const metafile::LoadedImage &picture)
{
    m_picture = picture;
    m_svg.reset();
    if (!m_picture.svg.isEmpty())
        m_svg = std::make_unique<QSvgRenderer>(m_picture.svg);
    update();
}

void PictureArea::clear()
{
    setPicture({});
}

QRectF PictureArea::pictureRect() const
{
    if (isEmpty())
        return {};
    const QSizeF own = m_picture.image.size();
    const double scale = std::min({1.0, width() / own.width(), height() / own.height()});
    QRectF shown(QPointF(), own * scale);
    shown.moveCenter(QRectF(rect()).center());
    return shown;
}

void PictureArea::paintEvent(QPaintEvent *)
{
    if (isEmpty())
        return;
    QPainter painter(this);
    const QRectF target = pictureRect();
    if (m_svg) {
        painter.fillRect(target, Qt::white);
        m_svg->render(&painter, target);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture.image);
}

void PictureArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace zmt::graphimages
