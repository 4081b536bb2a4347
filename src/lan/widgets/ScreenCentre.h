#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zmt::lan {

// Puts the window, frame included, in the middle of the screen it is on.
inline void centreOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace zmt::lan
