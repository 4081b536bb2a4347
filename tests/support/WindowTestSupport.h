#pragma once

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace zmt::testing {

// When ZMT_SCREENSHOT_DIR is set, saves what the user sees: every visible
// top-level window drawn at its place on one picture.
inline void saveScreenshot(const QString &name)
{
    const QString dir = qEnvironmentVariable("ZMT_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QRect area;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        if (window->isVisible())
            area |= window->frameGeometry();
    }
    QPixmap picture(area.size());
    picture.fill(QColor(0x40, 0x40, 0x40));
    QPainter painter(&picture);
    // Main windows first, so dialogs land on top of them.
    for (bool dialogs : {false, true}) {
        for (QWidget *window : windows) {
            if (window->isVisible() && window->inherits("QMainWindow") != dialogs)
                painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
        }
    }
    painter.end();
    picture.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace zmt::testing
