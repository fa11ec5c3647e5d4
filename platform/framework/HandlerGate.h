// Where the program's handlers start, and the one rule they keep: while an
// action's work runs (Work.h), no handler of the program starts, whatever
// asks for it: a click, a key, a shortcut, an accessibility action, a
// programmatic click() or trigger(). Such a request is dropped, never run
// afterwards. Two requests are kept instead and carried out once nothing is
// busy any more (no handler runs, no work runs): closing a window, and Quit.
#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

namespace fw::detail {

// False while an action's work runs.
bool MayStartHandler();

// Runs action (as a handler, _RunHandler) on each click of button. A click
// whose press began during a work, or which a work began or ended between its
// press and its release, is dropped too: an animated click (the accessibility
// "press") fires its click a moment after its press.
void OnButtonClick(QAbstractButton& button, std::function<void()> action);

// Remembers a window whose close was asked for while a work ran; it closes
// once nothing is busy.
void DeferClose(QWidget& window);

// Quits: every window closes as the user closes one (their Close events run)
// and the event loop ends, whatever a window says. Asked for while a handler
// or a work runs, it waits until nothing is busy, and then runs once however
// often it was asked for.
void RequestQuit();

// Carries out the closes and the Quit kept meanwhile, if nothing is busy any
// more; otherwise leaves them for later. Never throws.
void RunDeferredRequests();

}  // namespace fw::detail
