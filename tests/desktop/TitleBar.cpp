#include "TitleBar.h"

#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "XServer.h"

namespace desktop {
namespace {

// The bar's own colour in row y: the colour most of the row has (the bar is
// shaded from top to bottom only).
QRgb RowColour(const QImage& bar, int y) {
  QHash<QRgb, int> counts;
  for (int x = 0; x < bar.width(); ++x) ++counts[bar.pixel(x, y)];
  return std::max_element(counts.begin(), counts.end(), [](int a, int b) { return a < b; }).key();
}

}  // namespace

QImage TitleBarImage(const QWidget& window) {
  const unsigned long id = static_cast<unsigned long>(window.winId());
  const xserver::Extents frame = xserver::FrameExtents(id);
  if (frame.top <= 0) return {};
  xserver::Sync();
  int x = 0, y = 0;
  xserver::OriginOf(id, x, y);
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen->grabWindow(0, x - frame.left, y - frame.top, window.width() + frame.left + frame.right, frame.top)
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage TitleDrawing(const QImage& roomyTitleBar) {
  const QImage& bar = roomyTitleBar;
  // The middle half: the title is centred, icon and buttons stand at the ends.
  const int from = bar.width() / 4, to = bar.width() * 3 / 4;
  QRect drawn;
  for (int y = 0; y < bar.height(); ++y) {
    const QRgb colour = RowColour(bar, y);
    for (int x = from; x < to; ++x)
      if (bar.pixel(x, y) != colour) drawn |= QRect(x, y, 1, 1);
  }
  return drawn.isEmpty() ? QImage() : bar.copy(drawn);
}

bool ShowsDrawing(const QImage& titleBar, const QImage& drawing) {
  if (drawing.isNull() || titleBar.width() < drawing.width() || titleBar.height() < drawing.height()) return false;
  for (int y = 0; y + drawing.height() <= titleBar.height(); ++y)
    for (int x = 0; x + drawing.width() <= titleBar.width(); ++x)
      if (titleBar.copy(x, y, drawing.width(), drawing.height()) == drawing) return true;
  return false;
}

}  // namespace desktop
