/*
 * Keeps the MsgBox texts that Record receives in one function-local static list, and gives tests
 * scoped helpers. DesktopFont swaps the application font and puts the old one back. WorkWaitHook
 * and WorkHold install hooks through the fw::detail setters and clear them when destroyed.
 * WorkHold's hook holds its own shared_ptr to the State, so a hook still waiting on a thread keeps
 * the mutex and flags alive even after the holder is gone.
 */
#include "framework/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "framework/Work.h"

namespace fw::test {
namespace {
QStringList& recorded() {
  static QStringList messages;
  return messages;
}
}  // namespace

void Record(const QString& text) { recorded().append(text); }

QStringList Messages() { return recorded(); }

void ClearMessages() { recorded().clear(); }

void ProcessDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

bool ShowAndActivate(QWidget& w) {
  w.show();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  return QTest::qWaitForWindowActive(&w, 1000);
}

DesktopFont::DesktopFont(const QString& family, double pointSize)
    : previous_(std::make_unique<QFont>(QApplication::font())) {
  QFont font(family);
  font.setPointSizeF(pointSize);
  QApplication::setFont(font);
  QCoreApplication::processEvents();  // the change reaches the widgets through the event queue
}

DesktopFont::~DesktopFont() {
  QApplication::setFont(*previous_);
  QCoreApplication::processEvents();
}

WorkWaitHook::WorkWaitHook(std::function<void()> hook) { fw::detail::SetWorkWaitHook(std::move(hook)); }
WorkWaitHook::~WorkWaitHook() { fw::detail::SetWorkWaitHook({}); }

struct WorkHold::State {
  std::mutex lock;
  std::condition_variable changed;
  bool released = false;
  bool timedOut = false;
};

WorkHold::WorkHold(int timeoutMs, Where where) : state_(std::make_shared<State>()) {
  // Waits until Release sets released, or until the timeout passes; timedOut is set only when the
  // predicate is still false at the end of the wait.
  auto hold = [state = state_, timeout = std::chrono::milliseconds(timeoutMs)] {
    std::unique_lock guard(state->lock);
    if (!state->changed.wait_for(guard, timeout, [&] { return state->released; })) state->timedOut = true;
  };
  // Only one of the two hooks is installed, chosen by where.
  if (where == BeforeTheWork) fw::detail::SetWorkStartHook(std::move(hold));
  else fw::detail::SetWorkerHook(std::move(hold));
}

// Releases first so that any work still waiting ends, then clears both hooks whichever one was
// set.
WorkHold::~WorkHold() {
  Release();
  fw::detail::SetWorkStartHook({});
  fw::detail::SetWorkerHook({});
}

// The flag is set under the lock, and every waiter is woken after unlocking; a hook that starts
// waiting after Release returns at once, because wait_for checks the predicate first.
void WorkHold::Release() {
  {
    std::lock_guard guard(state_->lock);
    state_->released = true;
  }
  state_->changed.notify_all();
}

bool WorkHold::TimedOut() const {
  std::lock_guard guard(state_->lock);
  return state_->timedOut;
}

}  // namespace fw::test
