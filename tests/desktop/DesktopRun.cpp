/*
 * Starts the X session and, when asked, a session bus, points Qt's environment at them, runs the
 * gtests with message texts sent to the test recorder, then tears down in the reverse order: sink,
 * runtime, display.
 */
#include "DesktopRun.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdio>

#include "X11Session.h"
#include "framework/Application.h"
#include "framework/MsgBox.h"
#include "framework/TestSupport.h"

namespace fw::test {
void Record(const QString& text);
}

namespace desktop {

int RunDesktopTests(int argc, char** argv, DesktopOptions options) {
  ::testing::InitGoogleTest(&argc, argv);
  // With the list flag set, RUN_ALL_TESTS only prints the test names, so this returns before any X
  // server exists.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  X11Session session;
  std::string failure = session.Start();
  // The bus starts only once the display is up; either failure ends the run with exit code 1
  // before Qt is touched.
  if (failure.empty() && options.accessibility) failure = session.StartSessionBus();
  if (!failure.empty()) {
    std::fprintf(stderr, "desktop tests: %s\n", failure.c_str());
    return 1;
  }
  // Set before fw::RuntimeInit so Qt finds them when its platform starts.
  qputenv("DISPLAY", QByteArray::fromStdString(session.Display()));
  qputenv("QT_QPA_PLATFORM", "xcb");  // the suite's environment says offscreen
  if (options.accessibility) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray::fromStdString(session.SessionBusAddress()));
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(session.RuntimeDir()));
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  }
  fw::RuntimeInit(argc, argv);
  // Tests close every window, the main one too, to start afresh.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  fw::SetMessageSink([](const QString& text) { fw::test::Record(text); });
  // RUN_ALL_TESTS gives 0 when every test passed and 1 otherwise, and that becomes the exit code.
  const int failed = RUN_ALL_TESTS();
  fw::SetMessageSink({});
  fw::RuntimeExit();
  session.Stop();
  return failed;
}

}  // namespace desktop
