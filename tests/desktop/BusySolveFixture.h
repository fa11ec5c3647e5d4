// A Solve clicked through the X server whose work is held while a test acts,
// so that the work is still running whatever the machine's speed.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

#include "DesktopFixture.h"

namespace desktop {

class BusySolveTest : public DesktopTest {
 protected:
  fw::TextArea& Area(const char* name) { return Find<fw::TextArea>(Main(), name); }
  fw::PushButton& SolveButton() { return Find<fw::PushButton>(Main(), "PushButton1"); }

  // "Do Arithmetic", opened from the Window menu, beside the main window,
  // which then has the keyboard again.
  fw::Window& OpenDoArithmetic() {
    ChooseMenuItem(Main(), "WindowMenu", "bfItem");
    fw::Window& arithmetic = LiveWindow(QStringLiteral("Windowbf.Windowbf"));
    EXPECT_TRUE(WaitActive(arithmetic));
    EXPECT_TRUE(MoveApart(Main(), arithmetic));
    Click(Area("TextAreacm"));
    EXPECT_TRUE(WaitActive(Main())) << KeyboardReport(Main());
    return arithmetic;
  }

  // Clicks Solve and holds its work (once done, or before it starts) until
  // during() has run. during() runs from a timer, which only the Solve's own
  // wait can fire while the work is held. Returns once the solution is
  // written, with how many Solves waited for work.
  int SolveWhile(const std::function<void()>& during,
                 fw::test::WorkHold::Where where = fw::test::WorkHold::AfterTheWork) {
    Area("TextAreasol").clear();
    int waits = 0;
    fw::test::WorkHold hold(20000, where);
    fw::test::WorkWaitHook started([&] {
      ++waits;
      QTimer::singleShot(0, qApp, [&] {
        during();
        hold.Release();
      });
    });
    Click(SolveButton());
    WaitUntil([&] { return !Area("TextAreasol").toPlainText().isEmpty(); });
    EXPECT_FALSE(hold.TimedOut()) << "the Solve's wait ran no timer while the work ran";
    Settle();
    return waits;
  }

  // The same inside the application's event loop, as the program runs it.
  // Returns what the event loop returned once something ended it (0: Quit),
  // or -1 when nothing did within a minute.
  int SolveInTheEventLoopWhile(const std::function<void()>& during) {
    Area("TextAreasol").clear();
    fw::test::WorkHold hold;
    fw::test::WorkWaitHook started([&] {
      QTimer::singleShot(0, qApp, [&] {
        during();
        hold.Release();
      });
    });
    QTimer::singleShot(0, qApp, [this] { Click(SolveButton()); });
    QTimer nothingEndedIt;
    nothingEndedIt.setSingleShot(true);
    QObject::connect(&nothingEndedIt, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    nothingEndedIt.start(60000);
    const int status = QApplication::exec();
    EXPECT_FALSE(hold.TimedOut()) << "the Solve's wait ran no timer while the work ran";
    return status;
  }
};

}  // namespace desktop
