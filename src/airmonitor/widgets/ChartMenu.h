#pragma once

#include <QMenu>

class QAction;

namespace zmt::airmonitor {

// The pop-up menu of the Air Monitor tab. The image, graph data and print
// entries are offered here for the features that serve them; the zoom,
// appearance and overlay entries act on the charts.
class ChartMenu final : public QMenu
{
    Q_OBJECT
public:
    explicit ChartMenu(QWidget *parent = nullptr);

    QAction *option() const { return m_option; }
    QAction *saveImage() const { return m_saveImage; }
    QAction *imageViewer() const { return m_imageViewer; }
    QAction *copyToClipboard() const { return m_copy; }
    QAction *saveGraphData() const { return m_saveData; }
    QAction *readGraphData() const { return m_readData; }
    QAction *printGraph() const { return m_print; }
    QAction *zoomOut() const { return m_zoomOut; }
    QAction *zoomIn() const { return m_zoomIn; }
    QAction *zoomRestore() const { return m_zoomRestore; }
    QAction *threeD() const { return m_threeD; }
    QAction *normal() const { return m_normal; }
    QAction *ledStyle() const { return m_led; }
    QAction *pointStyle() const { return m_point; }
    QAction *centreLine() const { return m_centreLine; }
    QAction *analyseLine() const { return m_analyseLine; }

    // The entries whose shortcuts act while the focus is inside `page`;
    // "Option" and "Image Viewer " share theirs with the main menu and act
    // from there.
    void installShortcuts(QWidget *page);

private:
    QAction *entry(QMenu *menu, const QString &text, const QKeySequence &shortcut);

    QAction *m_option;
    QAction *m_saveImage;
    QAction *m_imageViewer;
    QAction *m_copy;
    QAction *m_saveData;
    QAction *m_readData;
    QAction *m_print;
    QAction *m_zoomOut;
    QAction *m_zoomIn;
    QAction *m_zoomRestore;
    QAction *m_threeD;
    QAction *m_normal;
    QAction *m_led;
    QAction *m_point;
    QAction *m_centreLine;
    QAction *m_analyseLine;
};

} // namespace zmt::airmonitor
