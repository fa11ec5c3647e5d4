/*
 * Drives the program through the X server as a user would, then waits until Qt and the window
 * manager agree on the outcome. Every wait is built on WaitUntil, which keeps Qt's event loop
 * running while it polls, so the program can handle the X events the test caused. Clicks go
 * through ClickAt, and menu choices are clicks at action geometry mapped to screen points by
 * OnScreen. ActivationLog hooks in as an application-wide event filter, and MessageBoxAnswerer
 * through a timer and the message sink.
 */
#include "DesktopSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

#include "XServer.h"

#include <X11/keysym.h>  // XK_ names only: no macros that clash with Qt

namespace desktop {
namespace {

unsigned long XWindowOf(const QWidget& w) { return static_cast<unsigned long>(w.winId()); }

// Throws rather than returning null, so a misspelt object name fails the test with that name in
// the message.
QAction* ActionNamed(const QList<QAction*>& actions, const QString& name) {
  for (QAction* a : actions)
    if (a->objectName() == name) return a;
  throw std::runtime_error("desktop tests: no menu action " + name.toStdString());
}

// A widget that was never shown has no windowHandle; the check then gives false instead of
// dereferencing null.
bool Exposed(const QWidget& w) { return w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed(); }

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    // When time runs out, the condition is asked once more, so a state reached during the last
    // sleep still counts; a condition already true returns at once.
    if (clock.elapsed() > timeoutMs) return condition();
    // Each round handles pending events for up to 10 ms and then sleeps 5 ms, so polling does not
    // spin.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QTest::qSleep(5);
  }
  return true;
}

void Settle(int ms) {
  xserver::Sync();
  QTest::qWait(ms);
}

WmState StateOf(const QWidget& window) {
  // Withdrawn breaks out to the return below, which also covers any value outside the three cases.
  switch (xserver::WmStateOf(XWindowOf(window))) {
    case xserver::State::Normal: return WmState::Normal;
    case xserver::State::Iconic: return WmState::Iconic;
    case xserver::State::Withdrawn: break;
  }
  return WmState::Withdrawn;
}

bool WmSaysActive(const QWidget& window) { return xserver::ActiveWindow() == XWindowOf(window); }

QString WmTitle(const QWidget& window) { return QString::fromStdString(xserver::NetWmName(XWindowOf(window))); }

bool WmSaysOnTop(const QWidget& window) { return xserver::TopmostWindow() == XWindowOf(window); }

bool WaitActive(QWidget& window, int timeoutMs) {
  return WaitUntil(
      [&] {
        // Syncs on every poll before reading the window manager's answer; Qt's active window, Qt's
        // focus window and _NET_ACTIVE_WINDOW must all agree.
        xserver::Sync();
        return window.isActiveWindow() && QGuiApplication::focusWindow() == window.windowHandle() &&
               WmSaysActive(window);
      },
      timeoutMs);
}

bool MoveFrameTo(QWidget& window, QPoint topLeft, int timeoutMs) {
  window.move(topLeft);
  // frameGeometry includes the decoration, so the wait ends only when the frame itself stands at
  // topLeft.
  return WaitUntil([&] { return window.frameGeometry().topLeft() == topLeft; }, timeoutMs);
}

bool MoveApart(QWidget& first, QWidget& second) {
  // For example, an available area from (0,0) to (1023,767) and a 300x200 frame put second's
  // top-left at (724,568), flush with the corner; if first never arrives, && leaves second
  // unmoved.
  const QRect screen = second.screen()->availableGeometry();
  const QSize frame = second.frameGeometry().size();
  return MoveFrameTo(first, screen.topLeft()) &&
         MoveFrameTo(second, screen.bottomRight() - QPoint(frame.width() - 1, frame.height() - 1));
}

std::string KeyboardReport(const QWidget& window) {
  auto name = [](const QObject* o) { return o ? o->objectName().toStdString() + " " + o->metaObject()->className() : "none"; };
  auto hex = [](unsigned long id) { return QString::number(id, 16).toStdString(); };
  const QWidget* active = QApplication::activeWindow();
  return "window " + hex(XWindowOf(window)) + " '" + window.windowTitle().toStdString() + "'" +
         (window.isVisible() ? " visible" : " hidden") + "; Qt: active window " +
         (active ? hex(XWindowOf(*active)) + " '" + active->windowTitle().toStdString() + "'" : "none") +
         ", focus window " + (QGuiApplication::focusWindow() ? hex(QGuiApplication::focusWindow()->winId()) : "none") +
         ", focus widget " + name(QApplication::focusWidget()) + "; window manager: active " +
         hex(xserver::ActiveWindow()) + "; X server: input focus " + hex(xserver::FocusedWindow());
}

bool WaitExposed(QWidget& window, int timeoutMs) {
  return WaitUntil(
      [&] {
        xserver::Sync();
        return StateOf(window) == WmState::Normal && window.windowHandle() && window.windowHandle()->isExposed();
      },
      timeoutMs);
}

bool WaitMinimized(QWidget& window, int timeoutMs) {
  return WaitUntil(
      [&] {
        xserver::Sync();
        return StateOf(window) == WmState::Iconic;
      },
      timeoutMs);
}

void PressKey(unsigned long keysym, bool shift) { xserver::Key(keysym, shift); }

void PressKeyWith(unsigned long modifierKeysym, unsigned long keysym) { xserver::KeyWith(modifierKeysym, keysym); }

void TypeText(const QString& text) {
  for (QChar c : text) {
    // Holds only for ASCII: there a keysym equals the character code, e.g. 'a' is 0x61.
    const unsigned long keysym = c.unicode();  // printable ASCII: the keysym is the character's code
    PressKey(keysym, xserver::NeedsShift(keysym));
  }
}

void ClickAt(QPoint global) {
  // Counts button releases that reach any window of the program.
  struct ReleaseCounter : QObject {
    int releases = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
      // Only receivers that are QWindows are counted, so one release reaching a window and then
      // its widget counts once.
      if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QWindow*>(watched)) ++releases;
      return false;
    }
  } counter;
  qApp->installEventFilter(&counter);
  xserver::MovePointer(global.x(), global.y());
  QTest::qWait(20);  // the pointer arrives (enter, hover) before the button goes down
  xserver::ClickLeftButton();
  // The wait's result is ignored: after a second the click returns either way, and the filter is
  // removed on both paths.
  WaitUntil([&] { return counter.releases > 0; }, 1000);
  qApp->removeEventFilter(&counter);
}

QPoint OnScreen(const QWidget& widget, QPoint local) {
  const QWidget* window = widget.window();
  int x = 0, y = 0;
  // The origin comes from the X server, not from Qt's geometry, so the point stays right even
  // while Qt's idea of the position lags.
  xserver::OriginOf(XWindowOf(*window), x, y);
  return QPoint(x, y) + widget.mapTo(window, local);
}

void Click(QWidget& widget) { ClickAt(OnScreen(widget, widget.rect().center())); }

QMenu& OpenMenu(QMainWindow& window, const QString& menuName) {
  auto* bar = qobject_cast<QMenuBar*>(window.menuWidget());
  if (bar == nullptr) throw std::runtime_error("desktop tests: the window has no menu bar");
  QAction* menuAction = ActionNamed(bar->actions(), menuName);
  // A plain action has no menu and gives null here, which is reported as "is no menu".
  QMenu* menu = menuAction->menu<QMenu*>();
  if (menu == nullptr) throw std::runtime_error("desktop tests: " + menuName.toStdString() + " is no menu");
  ClickAt(OnScreen(*bar, bar->actionGeometry(menuAction).center()));
  if (!WaitUntil([&] { return Exposed(*menu); }))
    throw std::runtime_error("desktop tests: the menu " + menuName.toStdString() + " did not open");
  return *menu;
}

void ChooseMenuItem(QMainWindow& window, const QString& menuName, const QString& itemName) {
  QMenu& menu = OpenMenu(window, menuName);
  QAction* item = ActionNamed(menu.actions(), itemName);
  ClickAt(OnScreen(menu, menu.actionGeometry(item).center()));
  if (!WaitUntil([&] { return !menu.isVisible(); }))
    throw std::runtime_error("desktop tests: the menu " + menuName.toStdString() + " stayed open");
}

ActivationLog::ActivationLog() { qApp->installEventFilter(this); }

ActivationLog::~ActivationLog() { qApp->removeEventFilter(this); }

bool ActivationLog::Activated(const QWidget& window) const {
  // A window with no native handle can never have been recorded, so it counts as not activated.
  return window.windowHandle() != nullptr && activated_.contains(window.windowHandle());
}

bool ActivationLog::eventFilter(QObject* watched, QEvent* event) {
  QWindow* target = nullptr;
  // FocusIn is taken from QWindow receivers and WindowActivate from top-level widgets, both mapped
  // to the QWindow, so one activation seen twice is stored once, in first-seen order.
  if (event->type() == QEvent::FocusIn) target = qobject_cast<QWindow*>(watched);  // the keyboard
  if (event->type() == QEvent::WindowActivate)
    if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow()) target = w->windowHandle();
  if (target != nullptr && !activated_.contains(target)) activated_.append(target);
  return false;
}

// SetMessageSink({}) hands back the sink it replaces; that sink is kept and restored by the
// destructor, and the empty one is what lets MsgBox show real boxes meanwhile.
MessageBoxAnswerer::MessageBoxAnswerer(std::function<bool(QMessageBox&)> readyToAnswer)
    : timer_(std::make_unique<QTimer>()),
      previousSink_(fw::SetMessageSink({})),
      readyToAnswer_(std::move(readyToAnswer)) {
  // The box runs its own event loop inside the action: only a timer gets a
  // word in while it is up.
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { poll(); });
  timer_->start(20);
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  timer_->stop();
  fw::SetMessageSink(std::move(previousSink_));
}

void MessageBoxAnswerer::poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  // Later ticks return here once answered_ is set, so at most one box is ever answered.
  if (answered_ || box == nullptr || !Exposed(*box)) return;
  xserver::Sync();
  if (!box->isActiveWindow() || !WmSaysActive(*box)) return;  // Return would go elsewhere
  constexpr int kLooks = 100;  // 2 s of polls
  // Only refusals count: with 20 ms ticks, the 100th refusal after the box got the keyboard falls
  // through, about 2 s on.
  if (readyToAnswer_ && !readyToAnswer_(*box) && ++looks_ < kLooks) return;
  // The texts are copied before Return is pressed, because Return closes the box.
  title_ = box->windowTitle();
  shownTitle_ = WmTitle(*box);
  text_ = box->text();
  answered_ = true;
  timer_->stop();
  PressKey(XK_Return);
}

}  // namespace desktop
