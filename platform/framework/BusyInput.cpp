#include "framework/BusyInput.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace fw::detail {
namespace {

enum class Input { None, Mouse, Key, ShortcutOverride, Shortcut, Other };

// Events that come from the user's mouse, keyboard, pen or touch. Everything
// else (paint, expose, move, resize, minimise and restore, the window
// manager's pings, accessibility queries, timers) is processed as usual.
Input KindOf(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return Input::Mouse;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return Input::Key;
    case QEvent::ShortcutOverride:
      return Input::ShortcutOverride;
    case QEvent::Shortcut:
      return Input::Shortcut;
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return Input::Other;
    default:
      return Input::None;
  }
}

// A menu bar or a menu, or a part of one.
bool IsMenu(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QMenu*>(w)) return true;
    if (w->isWindow()) break;
  }
  return false;
}

// The top-level widget that a window of the window system shows.
QWidget* WidgetShownIn(const QWindow* window) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == window) return top;
  return nullptr;
}

// Mouse input reaches a window first and is then handed to the widget under
// the pointer: it passes on to a menu bar or an open menu only.
bool MouseForMenu(const QObject* receiver, const QEvent* event) {
  if (const auto* window = qobject_cast<const QWindow*>(receiver)) {
    const QWidget* top = WidgetShownIn(window);
    if (top == nullptr) return false;
    if (IsMenu(top)) return true;
    const QPoint at = static_cast<const QMouseEvent*>(event)->position().toPoint();
    return IsMenu(top->childAt(at));
  }
  return IsMenu(qobject_cast<const QWidget*>(receiver));
}

// Keys reach the window with the keyboard and then its focus widget: an open
// menu, or a menu bar that the keyboard drives (after Alt+F), gets them.
bool KeyForMenu(const QObject* receiver) {
  if (const auto* window = qobject_cast<const QWindow*>(receiver)) {
    const QWidget* top = WidgetShownIn(window);
    return (top != nullptr && IsMenu(top)) || IsMenu(QApplication::focusWidget());
  }
  return IsMenu(qobject_cast<const QWidget*>(receiver));
}

}  // namespace

bool BusyInputFilter::eventFilter(QObject* receiver, QEvent* event) {
  switch (KindOf(event->type())) {
    case Input::None:
      return false;
    case Input::Mouse:
      return !MouseForMenu(receiver, event);
    case Input::Key:
    case Input::ShortcutOverride:  // a text control claiming the key would keep it from the menus' shortcuts
      return !KeyForMenu(receiver);
    case Input::Shortcut:
      // A menu item's shortcut or a menu's mnemonic (Ctrl+Q, Alt+F). What it
      // triggers starts no handler while the work runs, Quit excepted.
      return false;
    case Input::Other:
      return true;
  }
  return true;
}

}  // namespace fw::detail
