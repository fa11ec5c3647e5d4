/*
 * Holds back keyboard activation while handlers run. HandlerScope counts nested handlers in a
 * shared depth, RequestActivation either activates at once or records the latest window, and the
 * outermost scope's destructor clears that record and activates the window if it is still visible.
 */
#include "framework/Activation.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace fw::detail {
namespace {

int handlerDepth = 0;
// A QPointer turns null if the waiting window is destroyed before the handler ends, so activateNow
// then does nothing.
QPointer<QWidget>& waitingActivation() {
  static QPointer<QWidget> window;
  return window;
}

void activateNow(QWidget* window) {
  if (window == nullptr || !window->isVisible()) return;  // hidden again meanwhile: it never takes the keyboard
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) window->raise();  // offscreen cannot, and says so
  window->activateWindow();
}

}  // namespace

HandlerScope::HandlerScope() { ++handlerDepth; }

HandlerScope::~HandlerScope() {
  // Inner scopes only decrement; the one that brings the depth back to zero takes the waiting
  // window.
  if (--handlerDepth > 0) return;
  QWidget* window = waitingActivation();
  waitingActivation() = nullptr;
  activateNow(window);
}

bool HandlerRunning() { return handlerDepth > 0; }

void RequestActivation(QWidget& window) {
  if (handlerDepth > 0) waitingActivation() = &window;
  else activateNow(&window);
}

}  // namespace fw::detail
