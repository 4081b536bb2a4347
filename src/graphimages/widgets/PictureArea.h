#pragma once

#include "metafile/ImageLoader.h"

#include <QWidget>
#include <memory>

class QSvgRenderer;

namespace zmt::graphimages {

// The image viewer's picture: centred, scaled down to fit with its
// proportions kept (a smaller one shows at its own size); a metafile is
// drawn from its SVG, sharp at any scale. A click asks for another one.
class PictureArea final : public QWidget
{
    Q_OBJECT
public:
    explicit PictureArea(QWidget *parent = nullptr);
    ~PictureArea() override;

    void setPicture(const metafile::LoadedImage &picture);
    void clear();
    const metafile::LoadedImage &picture() const { return m_picture; }
    bool isEmpty() const { return m_picture.image.isNull(); }
    // Where the picture is drawn now; empty without one.
    QRectF pictureRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    metafile::LoadedImage m_picture;
    std::unique_ptr<QSvgRenderer> m_svg;
};

} // namespace zmt::graphimages
