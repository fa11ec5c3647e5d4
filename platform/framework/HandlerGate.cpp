#include "framework/HandlerGate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/Activation.h"
#include "framework/ExceptionHandling.h"
#include "framework/Work.h"

namespace fw::detail {
namespace {

// User-interface thread only.
std::vector<QPointer<QWidget>>& deferredCloses() {
  static auto* windows = new std::vector<QPointer<QWidget>>;  // never destroyed: see RunOwned.h
  return *windows;
}
bool quitPending = false;

bool Busy() { return _WorkInProgress() || HandlerRunning(); }

void CloseDeferredWindows() {
  std::vector<QPointer<QWidget>> windows = std::move(deferredCloses());
  deferredCloses().clear();
  for (const QPointer<QWidget>& w : windows)
    if (w) w->close();
}

void QuitNow() {
  // Every visible window, not only up to the first that refuses to close
  // (as QApplication::closeAllWindows does); and exit, not quit, which Qt
  // lets a window refuse.
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) windows.emplace_back(w);
  for (const QPointer<QWidget>& w : windows)
    if (w) w->close();
  QCoreApplication::exit(0);
}

// The press of one button's click, as the click sees it when it comes.
struct Press {
  bool pending = false;
  std::uint64_t epoch = 0;
};

}  // namespace

bool MayStartHandler() { return !_WorkInProgress(); }

void OnButtonClick(QAbstractButton& button, std::function<void()> action) {
  auto press = std::make_shared<Press>();
  QObject::connect(&button, &QAbstractButton::pressed, &button, [press] {
    press->pending = true;
    press->epoch = WorkEpoch();
  });
  QObject::connect(&button, &QAbstractButton::clicked, &button, [press, action = std::move(action)] {
    const bool overlappedWork = press->pending && press->epoch != WorkEpoch();
    press->pending = false;
    if (overlappedWork || !MayStartHandler()) return;  // dropped, like a click during the work
    _RunHandler(action);
  });
}

void DeferClose(QWidget& window) {
  for (const QPointer<QWidget>& w : deferredCloses())
    if (w == &window) return;
  deferredCloses().emplace_back(&window);
}

void RequestQuit() {
  if (Busy()) {
    quitPending = true;
    return;
  }
  quitPending = false;
  QuitNow();
}

void RunDeferredRequests() {
  if (Busy()) return;
  CallWithExceptionHandling(CloseDeferredWindows);
  if (!quitPending) return;
  quitPending = false;
  CallWithExceptionHandling(QuitNow);
}

}  // namespace fw::detail
