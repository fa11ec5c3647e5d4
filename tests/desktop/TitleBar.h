// What the window manager draws in a window's title bar, read off the screen:
// whether a title shows whole is judged against the same title drawn where
// there is room for it.
#pragma once

#include <QImage>

class QWidget;

namespace desktop {

// The title bar of window's frame as the screen shows it (empty while the
// window manager has not framed the window).
QImage TitleBarImage(const QWidget& window);

// The title as drawn in the middle of a bar with room to spare: the smallest
// block there that holds every pixel differing from the bar's own colour.
QImage TitleDrawing(const QImage& roomyTitleBar);

// titleBar holds that drawing of the title, pixel for pixel: not shortened.
bool ShowsDrawing(const QImage& titleBar, const QImage& drawing);

}  // namespace desktop
