// A private X display for one test process: Xvfb on a free display number
// with openbox managing its windows, and a session bus where asked for. Both die with the test process, also when
// it crashes.
#pragma once

#include <sys/types.h>

#include <string>

namespace desktop {

class X11Session {
 public:
  X11Session() = default;
  ~X11Session();  // Stop()
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  // Starts Xvfb, then openbox, and waits until openbox manages the screen.
  // Returns an empty text on success, else what went wrong.
  std::string Start();
  void Stop();
  // Ends the X server alone, as a logout or a dropped remote session does;
  // its clients lose their connection.
  void EndServer();
  std::string Display() const { return display_; }  // ":N"

  // Starts a private D-Bus session bus for the display, with a runtime
  // folder of its own: the accessibility bus (AT-SPI) that Qt's bridge and
  // an assistive client ask it for is started on it on demand, and leaves
  // with it. Returns an empty text on success, else what went wrong.
  std::string StartSessionBus();
  std::string SessionBusAddress() const { return busAddress_; }
  std::string RuntimeDir() const { return runtimeDir_; }

 private:
  pid_t server_ = -1;
  pid_t windowManager_ = -1;
  pid_t sessionBus_ = -1;
  std::string display_;
  std::string busAddress_;
  std::string runtimeDir_;
  std::string configHome_;  // empty XDG config folder: openbox reads only the system's settings
};

}  // namespace desktop
