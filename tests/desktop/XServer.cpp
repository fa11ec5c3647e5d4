/*
 * Gives the tests their own Xlib connection, opened once on first use and kept for the whole
 * process. Through it they fake keyboard and pointer input with XTest, read the properties the
 * window manager sets (frame extents, WM_STATE, the active and stacking lists, names), and send
 * the window manager requests as client messages to the root window. Input functions end with
 * Sync, so the server has handled the events before the caller looks at the result. Ping and
 * PingAnswered work as a pair: Ping starts listening on the root window, and PingAnswered drains
 * the queue and stops listening once the answer has come.
 */
#include "XServer.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>
#include <vector>

namespace desktop::xserver {
namespace {

::Display* X() {
  // A static local is set up once; if XOpenDisplay fails and the lambda throws, the language
  // retries it on the next call.
  static ::Display* const dpy = [] {
    ::Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) throw std::runtime_error("desktop tests: cannot open the X display");
    return d;
  }();
  return dpy;
}

Atom AtomNamed(const char* name) { return XInternAtom(X(), name, False); }

// The 32-bit items of a window property (empty when it is absent).
std::vector<unsigned long> Items(Window window, const char* property, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  // The length is in 32-bit units, so up to 4096 items are asked for; a property of another format
  // leaves the list empty.
  if (XGetWindowProperty(X(), window, AtomNamed(property), 0, 4096, False, type, &actualType, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib returns format-32 data as an array of long, not of 32-bit ints, so the element width
    // matches on 64-bit systems.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    items.assign(values, values + count);
  }
  if (data) XFree(data);
  return items;
}

KeyCode KeyFor(unsigned long keysym) {
  const KeyCode key = XKeysymToKeycode(X(), keysym);
  // A keysym absent from the server's keyboard map gives keycode 0, which could not be pressed.
  if (key == 0) throw std::runtime_error("desktop tests: no key for keysym " + std::to_string(keysym));
  return key;
}

}  // namespace

void Sync() { XSync(X(), False); }

void Key(unsigned long keysym, bool shift) {
  const KeyCode shiftKey = KeyFor(XK_Shift_L);
  const KeyCode key = KeyFor(keysym);
  // Shift goes down before the key and comes up after it, so the key's press and release both
  // carry the shift modifier.
  if (shift) XTestFakeKeyEvent(X(), shiftKey, True, CurrentTime);
  XTestFakeKeyEvent(X(), key, True, CurrentTime);
  XTestFakeKeyEvent(X(), key, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(X(), shiftKey, False, CurrentTime);
  Sync();
}

void KeyWith(unsigned long modifierKeysym, unsigned long keysym) {
  const KeyCode modifier = KeyFor(modifierKeysym);
  const KeyCode key = KeyFor(keysym);
  XTestFakeKeyEvent(X(), modifier, True, CurrentTime);
  XTestFakeKeyEvent(X(), key, True, CurrentTime);
  XTestFakeKeyEvent(X(), key, False, CurrentTime);
  XTestFakeKeyEvent(X(), modifier, False, CurrentTime);
  Sync();
}

// Compares the unshifted symbol (group 0, level 0) of the key that carries keysym: for XK_A on a
// key whose plain symbol is XK_a they differ, so Shift is needed.
bool NeedsShift(unsigned long keysym) { return XkbKeycodeToKeysym(X(), KeyFor(keysym), 0, 0) != keysym; }

void MovePointer(int x, int y) {
  // Screen -1 means the screen the pointer is on now.
  XTestFakeMotionEvent(X(), -1, x, y, CurrentTime);
  Sync();
}

void ClickLeftButton() {
  // Press and release come with no motion between them, so the click lands where MovePointer left
  // the pointer.
  XTestFakeButtonEvent(X(), 1, True, CurrentTime);
  XTestFakeButtonEvent(X(), 1, False, CurrentTime);
  Sync();
}

void OriginOf(unsigned long window, int& x, int& y) {
  Window child = None;
  x = y = 0;
  // Asks the server to map the window's (0,0) into root coordinates; x and y stay 0 if the call
  // fails.
  XTranslateCoordinates(X(), window, DefaultRootWindow(X()), 0, 0, &x, &y, &child);
}

Extents FrameExtents(unsigned long window) {
  const std::vector<unsigned long> e = Items(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  // Any list other than exactly four items counts as unframed; the items come in the order left,
  // right, top, bottom, matching the struct's fields.
  if (e.size() != 4) return {};
  return {static_cast<int>(e[0]), static_cast<int>(e[1]), static_cast<int>(e[2]), static_cast<int>(e[3])};
}

State WmStateOf(unsigned long window) {
  const std::vector<unsigned long> state = Items(window, "WM_STATE", AtomNamed("WM_STATE"));
  // A missing property, or a state other than NormalState and IconicState, counts as Withdrawn.
  if (state.empty()) return State::Withdrawn;
  if (state[0] == NormalState) return State::Normal;
  if (state[0] == IconicState) return State::Iconic;
  return State::Withdrawn;
}

unsigned long ActiveWindow() {
  const std::vector<unsigned long> active = Items(DefaultRootWindow(X()), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return active.empty() ? 0 : active[0];
}

unsigned long TopmostWindow() {
  const std::vector<unsigned long> stack = Items(DefaultRootWindow(X()), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
  return stack.empty() ? 0 : stack.back();  // bottom to top
}

std::string NetWmName(unsigned long window) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string name;
  // The 1024 units are 32-bit, so a name longer than 4096 bytes is cut; for format 8, count is the
  // number of bytes.
  if (XGetWindowProperty(X(), window, AtomNamed("_NET_WM_NAME"), 0, 1024, False, AtomNamed("UTF8_STRING"),
                         &actualType, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 8)
    name.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return name;
}

unsigned long FocusedWindow() {
  Window focus = None;
  int revertTo = 0;
  XGetInputFocus(X(), &focus, &revertTo);
  return focus;
}

namespace {

// A client message to the root window, where the window manager listens.
void TellWindowManager(Window window, const char* type, long l0, long l1 = 0, long l2 = 0) {
  // The event is zeroed, so the unused data slots go out as 0.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = AtomNamed(type);
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  // The event goes to the root window with the substructure masks, where the window manager
  // receives it; the window field names the target window, not the destination.
  XSendEvent(X(), DefaultRootWindow(X()), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(X());
}

}  // namespace

// WM_CHANGE_STATE carrying IconicState is the ICCCM request to iconify.
void AskWmToIconify(unsigned long window) { TellWindowManager(window, "WM_CHANGE_STATE", IconicState); }

void AskWmToActivate(unsigned long window) {
  TellWindowManager(window, "_NET_ACTIVE_WINDOW", /*source: a pager, the user's request*/ 2, CurrentTime);
}

void AskWmToClose(unsigned long window) {
  TellWindowManager(window, "_NET_CLOSE_WINDOW", CurrentTime, /*source: the user*/ 2);
}

void Ping(unsigned long window, unsigned long stamp) {
  // The answer goes to the root window (with one of these masks, depending on
  // the toolkit): listen there first.
  XSelectInput(X(), DefaultRootWindow(X()), StructureNotifyMask | SubstructureNotifyMask);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = AtomNamed("WM_PROTOCOLS");
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(AtomNamed("_NET_WM_PING"));
  e.xclient.data.l[1] = static_cast<long>(stamp);
  e.xclient.data.l[2] = static_cast<long>(window);
  // With an empty mask, the event goes only to the client that created the window; l[2] carries
  // the window itself, which the client returns in its reply to the root window.
  XSendEvent(X(), window, False, NoEventMask, &e);
  XFlush(X());
}

bool PingAnswered(unsigned long stamp) {
  const Atom protocols = AtomNamed("WM_PROTOCOLS");
  const Atom ping = AtomNamed("_NET_WM_PING");
  bool answered = false;
  // Every queued event is consumed without blocking, and events that are not the answer are
  // dropped. Because the stamp must match, a late reply to an earlier ping does not count.
  while (XPending(X()) > 0) {
    XEvent e;
    XNextEvent(X(), &e);
    if (e.type == ClientMessage && e.xclient.message_type == protocols &&
        static_cast<Atom>(e.xclient.data.l[0]) == ping && static_cast<unsigned long>(e.xclient.data.l[1]) == stamp)
      answered = true;
  }
  // Listening stops only after the answer, so a later call can still catch a reply that had not
  // yet arrived.
  if (answered) XSelectInput(X(), DefaultRootWindow(X()), NoEventMask);
  return answered;
}

}  // namespace desktop::xserver
