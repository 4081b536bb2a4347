#include "graphimages/widgets/ImageViewForm.h"

#include "graphimages/ImageFileDialogs.h"
#include "graphimages/widgets/ChartClipboard.h"
#include "graphimages/widgets/PictureArea.h"
#include "ui/ExeDirPlace.h"
#include "ui/FileFilter.h"
#include "ui/UserDialogs.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QToolBar>
#include <QVBoxLayout>

namespace zmt::graphimages {
namespace {

const QString kViewerCaption = QStringLiteral("Air monitor image viewer");

// A bitmap or JPEG file under its own MIME type, with the picture beside it.
std::unique_ptr<QMimeData> rasterMimeData(const metafile::LoadedImage &picture)
{
    auto data = std::make_unique<QMimeData>();
    QBuffer buffer;
    buffer.setData(picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (!format.isEmpty())
        data->setData(QStringLiteral("image/") + QString::fromLatin1(format), picture.bytes);
    data->setImageData(picture.image);
    return data;
}

} // namespace

TImageViewForm1::TImageViewForm1(ui::UserDialogs &dialogs, const ui::ExeDirPlace &exeDir,
                                 QWidget *parent)
    : QWidget(parent, Qt::Window), m_dialogs(dialogs), m_exeDir(exeDir)
{
    setWindowTitle(kViewerCaption);
    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_exit = tools->addAction(QStringLiteral("Exit"));
    m_open = tools->addAction(QStringLiteral("Open folder"));
    m_copy = tools->addAction(QStringLiteral("Copy to clipboard  Ctrl+C"));
    m_picture = new PictureArea(this);
    m_picture->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    QAction *copyEntry = m_menu->addAction(QStringLiteral("Copy to clipboard"));
    copyEntry->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    addAction(copyEntry);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(m_picture, 1);
    resize(kOpenedSize);

    connect(m_exit, &QAction::triggered, this, &QWidget::close);
    connect(m_open, &QAction::triggered, this, &TImageViewForm1::openFolder);
    connect(m_picture, &PictureArea::clicked, this, &TImageViewForm1::openFolder);
    connect(m_copy, &QAction::triggered, this, &TImageViewForm1::copyToClipboard);
    connect(copyEntry, &QAction::triggered, this, &TImageViewForm1::copyToClipboard);
    connect(m_picture, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_picture->mapToGlobal(at)); });
}

void TImageViewForm1::openFolder()
{
    const QString path =
        m_dialogs.openFileName(this, QStringLiteral("Open folder"), m_exeDir.folder(),
                               ui::qtFileFilter(imageViewerFilter()));
    if (!path.isEmpty())
        openFile(path);
}

bool TImageViewForm1::openFile(const QString &path)
{
    show();
    raise();
    const metafile::LoadedImage picture = metafile::loadImage(path);
    if (!picture.isValid()) {
        m_picture->clear();
        setWindowTitle(kViewerCaption);
        m_dialogs.warn(QStringLiteral("The picture cannot be shown.\n") + picture.error);
        return false;
    }
    setWindowTitle(QFileInfo(path).fileName());
    m_picture->setPicture(picture);
    return true;
}

void TImageViewForm1::copyToClipboard()
{
    const metafile::LoadedImage &picture = m_picture->picture();
    std::unique_ptr<QMimeData> mime;
    switch (picture.kind) {
    case metafile::ImageKind::None:
        return;
    case metafile::ImageKind::Emf:
        mime =
            metafileMimeData(picture.bytes, metafile::MetafileDevice::Format::Emf, picture.image);
        break;
    case metafile::ImageKind::Wmf:
        mime =
            metafileMimeData(picture.bytes, metafile::MetafileDevice::Format::Wmf, picture.image);
        break;
    case metafile::ImageKind::Raster:
        mime = rasterMimeData(picture);
        break;
    }
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

void TImageViewForm1::showEvent(QShowEvent *event)
{
    if (QWidget *owner = parentWidget(); owner && !event->spontaneous()) {
        resize(kOpenedSize);
        QRect frame = frameGeometry();
        frame.moveCenter(owner->window()->frameGeometry().center());
        move(frame.topLeft());
    }
    QWidget::showEvent(event);
}

// The caption goes back with the picture: the viewer opens empty next time.
void TImageViewForm1::closeEvent(QCloseEvent *event)
{
    m_picture->clear();
    setWindowTitle(kViewerCaption);
    QWidget::closeEvent(event);
}

} // namespace zmt::graphimages
