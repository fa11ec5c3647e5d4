#include "framework/MsgBox.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <utility>

#include "framework/Exceptions.h"

namespace fw {
namespace {
MessageSink& sink() {
  static MessageSink s;
  return s;
}

// The window manager draws the title in a font of its own, beside the
// window's icon and up to three buttons; a box only as wide as a short text
// leaves the title no room. Reckoned generously: in the larger of the
// desktop's and the title bar's fonts, bold, with room for an icon and three
// buttons on either side of it.
int TitleWidth(const QString& title) {
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  if (const QFont desktop = QApplication::font(); QFontInfo(desktop).pixelSize() > QFontInfo(font).pixelSize())
    font = desktop;
  font.setBold(true);
  const QFontMetrics metrics(font);
  constexpr int kTitleBarItems = 2 * 4;
  const int item = metrics.height() + 8;  // a square button and the space beside it
  return metrics.horizontalAdvance(title) + kTitleBarItems * item;
}

// The box lays itself out to its text; a spacer across its grid holds it at
// least as wide as its title needs.
void KeepTitleRoom(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const QMargins margins = grid->contentsMargins();
  const int width = TitleWidth(box.windowTitle()) - margins.left() - margins.right();
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), 0, 0, 1,
                grid->columnCount());  // the layout owns it
}
}  // namespace

MessageSink SetMessageSink(MessageSink s) { return std::exchange(sink(), std::move(s)); }

void MsgBox(const QString& text) {
  _RequireUIThread();
  if (sink()) {
    sink()(text);
    return;
  }
  // A handler may be showing the busy cursor; the box needs the normal one.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                  QApplication::activeWindow());
  KeepTitleRoom(box);
  box.exec();
  QApplication::restoreOverrideCursor();
}

}  // namespace fw
