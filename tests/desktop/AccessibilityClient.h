// An assistive client of the program under test, on the desktop's
// accessibility bus (AT-SPI). Needs the session bus and the bridge that
// DesktopOptions::accessibility brings up.
#pragma once

#include <QString>
#include <string>

namespace desktop {

// Presses the control of that role and name (as AT-SPI says them: "push
// button", "menu item") in the program's window of that title, times times,
// and returns once the client is done; events are processed meanwhile, since
// only the program's own event loop answers the client. The client is a
// child process: a synchronous D-Bus call from the program to itself would
// wait for an answer that only its blocked event loop can give. Returns an
// empty text, or what went wrong.
std::string PressThroughAccessibilityBus(const QString& windowTitle, const QString& role, const QString& name,
                                         int times = 1);

}  // namespace desktop
