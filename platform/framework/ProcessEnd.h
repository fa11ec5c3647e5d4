// How the process ends other than by Quit, from RuntimeInit until RuntimeExit.
//
// An exit() called from inside the running program (Qt calls exit(1) when the
// connection to the X server breaks: the desktop went away; a write to the
// broken connection fails instead of raising SIGPIPE) ends the process at
// once with that status: the static destructors and the libraries' exit
// handlers would tear down the application while it is still inside its event
// loop, and maybe a computation on the worker thread, and crash.
//
// SIGTERM and SIGHUP (a logout, a closed terminal, kill) quit as File > Quit
// does when nothing is busy, and the program exits with status 0. While a
// handler runs (an action's work, or a message box it shows), the process ends
// at once instead, with status 128 + the signal's number: a computation
// cannot be interrupted, and waiting for it or for the user could outlast the
// patience of whoever sent the signal. Nothing persists in this program, so
// nothing is lost by ending at once.
#pragma once

namespace fw::detail {

void GuardEndOfProcess();    // RuntimeInit, once the QApplication exists
void ReleaseEndOfProcess();  // RuntimeExit, last: exit() and the signals act as usual again

}  // namespace fw::detail
