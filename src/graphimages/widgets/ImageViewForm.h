#pragma once

#include <QWidget>

class QAction;
class QMenu;

namespace zmt::ui {
class ExeDirPlace;
class UserDialogs;
} // namespace zmt::ui

namespace zmt::graphimages {
class PictureArea;

// The image viewer: shows one picture file of any kind the image export
// writes (metafiles through the packaged readers), and puts it on the
// clipboard in its own format. Created once at start, not modal; it opens
// at 892 x 525, centred on its parent's window, and closing it empties it.
class TImageViewForm1 final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize kOpenedSize{892, 525};

    TImageViewForm1(ui::UserDialogs &dialogs, const ui::ExeDirPlace &exeDir,
                    QWidget *parent = nullptr);

    // "Open folder": the picture open dialog in ExeDir, no name proposed.
    void openFolder();
    // Shows the viewer with the file's picture and its name as the caption.
    // A file that cannot be shown leaves the viewer empty, and the user is
    // told why; returns false then.
    bool openFile(const QString &path);
    void copyToClipboard();

    PictureArea *pictureArea() const { return m_picture; }
    QAction *exitAction() const { return m_exit; }
    QAction *openFolderAction() const { return m_open; }
    QAction *copyAction() const { return m_copy; }
    QMenu *contextMenu() const { return m_menu; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ui::UserDialogs &m_dialogs;
    const ui::ExeDirPlace &m_exeDir;
    PictureArea *m_picture;
    QAction *m_exit;
    QAction *m_open;
    QAction *m_copy;
    QMenu *m_menu;
};

} // namespace zmt::graphimages
