// What the main() of a desktop test binary runs: a private Xvfb display with
// openbox, the program on Qt's xcb platform, message box texts recorded (as
// in the headless GUI tests) unless a test asks for real boxes, every gtest,
// then the windows, the QApplication and the display torn down. ctest's
// discovery (--gtest_list_tests) starts nothing.
#pragma once

namespace desktop {

struct DesktopOptions {
  // A private session bus, and Qt's accessibility bridge (AT-SPI) on it
  // whether or not the desktop asks for one: assistive clients can then
  // find and drive the program as a screen reader does.
  bool accessibility = false;
};

int RunDesktopTests(int argc, char** argv, DesktopOptions options);

}  // namespace desktop
