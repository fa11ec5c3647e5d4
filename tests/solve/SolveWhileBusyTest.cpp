// What the user does while a Solve works: clicks, keys and accessibility
// presses start nothing, then or afterwards; a closed floating-point output
// window closes once the Solve has written it.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "SolveFixture.h"

namespace solve_test {
namespace {

const char* const Det = "Determinant of coefficient matrix =";

// The accessibility "press", as a screen reader or voice control sends it:
// the button clicks a moment later, from a timer.
void AccessiblePress(QAbstractButton& button) {
  QAccessibleInterface* target = QAccessible::queryAccessibleInterface(&button);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(target->actionInterface(), nullptr);
  target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

class SolveWhileBusy : public SolveFixture {
 protected:
  fw::PushButton& SolveButton() { return Find<fw::PushButton>(*main_, "PushButton1"); }

  // Clicks Solve and runs during() inside its wait; the work is held (before
  // or after its computation) until every button is up again, so that an
  // animated click fires while it runs. Returns how many Solves waited.
  int SolveWhile(const std::function<void()>& during, const std::function<bool()>& buttonsUp,
                 fw::test::WorkHold::Where where = fw::test::WorkHold::AfterTheWork) {
    int waits = 0;
    fw::test::WorkHold hold(20000, where);
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      if (buttonsUp()) hold.Release();
    });
    fw::test::WorkWaitHook hook([&] {
      if (++waits > 1) return;
      during();
      watcher.start(5);
    });
    ClickSolve();
    EXPECT_FALSE(hold.TimedOut());
    QElapsedTimer clock;
    clock.start();
    while (!buttonsUp() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    return waits;
  }
};

TEST_F(SolveWhileBusy, ASecondClickAndTypingDuringTheWorkChangeNothing) {
  Type(Lines({"2 1 -5", "-3 -1 2", "-3 1 -2"}), Lines({"8", "-11", "-3"}));
  ASSERT_TRUE(fw::test::ShowAndActivate(*main_));
  int waits = 0;
  {
    fw::test::WorkWaitHook hook([&] {
      ++waits;
      ClickSolve();
      Coefficients().setFocus();
      QTest::keyClicks(&Coefficients(), "9 9 9");
    });
    ClickSolve();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(waits, 1) << "the click made during the work ran another Solve";
  EXPECT_EQ(Coefficients().toPlainText(), Lines({"2 1 -5", "-3 -1 2", "-3 1 -2"}));
  EXPECT_EQ(Solution().toPlainText(), Lines({"solution set:", "7/3", "40/9", "2/9", Det, "18"}));
  EXPECT_TRUE(Messages().isEmpty());
}

// The hang found through the accessibility bus: two presses on Solve during
// its work ran a second Solve inside the first, then a third, and the second
// never ended.
TEST_F(SolveWhileBusy, PressesOnSolveThroughAccessibilityDuringTheWorkRunNoOtherSolve) {
  Type(Lines({"2 1 -5", "-3 -1 2", "-3 1 -2"}), Lines({"8", "-11", "-3"}));
  const int waits = SolveWhile(
      [&] {
        AccessiblePress(SolveButton());
        AccessiblePress(SolveButton());
      },
      [&] { return !SolveButton().isDown(); });
  EXPECT_EQ(waits, 1) << "a press during the work ran another Solve";
  EXPECT_EQ(Solution().toPlainText(), Lines({"solution set:", "7/3", "40/9", "2/9", Det, "18"}));
  EXPECT_TRUE(Messages().isEmpty());

  // Nothing is stuck: the next press solves again.
  Solution().clear();
  AccessiblePress(SolveButton());
  QElapsedTimer clock;
  clock.start();
  while (Solution().toPlainText().isEmpty() && clock.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_EQ(Solution().toPlainText(), Lines({"solution set:", "7/3", "40/9", "2/9", Det, "18"}));
}

// "Set DecPrec" asked for while a Solve works, by any route, neither changes
// that Solve's digits nor runs afterwards: the Solve converts at the digits
// in force when its click began, and they stay in force.
struct DigitsRoute {
  const char* name;
  std::function<void(QAbstractButton&)> press;
};
void PrintTo(const DigitsRoute& r, std::ostream* os) { *os << r.name; }

class SetDecPrecWhileSolving : public SolveWhileBusy, public ::testing::WithParamInterface<DigitsRoute> {};

TEST_P(SetDecPrecWhileSolving, LeavesTheSolvesDigitsAsAtItsClick) {
  ASSERT_TRUE(get::App()._ChooseMenuItem(QStringLiteral("WindowWindowzq")));
  ASSERT_EQ(DigitField().text(), QStringLiteral("15"));
  DigitField().setText(QStringLiteral("40"));  // typed, not applied
  Type(Lines({"2 1/3 -2/5", "-2/3 0 -1", "-2/7 5 -1/12"}), Lines({"1", "2", "3"}));
  fw::PushButton& setDecPrec = Find<fw::PushButton>(Windowzq(), "PushButton1");
  // The Solve converts only once the press is over.
  SolveWhile([&] { GetParam().press(setDecPrec); }, [&] { return !setDecPrec.isDown(); },
             fw::test::WorkHold::BeforeTheWork);

  EXPECT_EQ(FloatingText(), Lines({"solution set:", "0.00486900069557153", "0.566890795270114", "-2.00324600046371",
                                   Det, "11.4100529100529"}));
  EXPECT_EQ(DigitField().text(), QStringLiteral("40"));
  EXPECT_EQ(zq::zqGetOutputPrecision(), 15);
  EXPECT_EQ(zq::zqGetPrecision(), 60);
  EXPECT_TRUE(Messages().isEmpty());
}

const DigitsRoute kDigitsRoutes[] = {
    {"AccessibilityPress", [](QAbstractButton& b) { AccessiblePress(b); }},
    {"AnimateClick", [](QAbstractButton& b) { b.animateClick(); }},
    {"Click", [](QAbstractButton& b) { b.click(); }},
};
INSTANTIATE_TEST_SUITE_P(Routes, SetDecPrecWhileSolving, ::testing::ValuesIn(kDigitsRoutes),
                         [](const ::testing::TestParamInfo<DigitsRoute>& info) { return std::string(info.param.name); });

TEST_F(SolveWhileBusy, TheOpenFloatingWindowClosedDuringTheWorkIsWrittenThenCloses) {
  ASSERT_TRUE(get::App()._ChooseMenuItem(QStringLiteral("WindowWindowzq")));
  fw::Window* shown = LiveWindowzq();
  ASSERT_NE(shown, nullptr);
  Type(Lines({"4"}), Lines({"2"}));
  bool closedInTheWait = true;
  {
    fw::test::WorkWaitHook hook([&] {
      shown->close();
      closedInTheWait = LiveWindowzq() == nullptr || !get::App().WindowzqOpen;
    });
    ClickSolve();
  }
  fw::test::ProcessDeferredDeletes();
  EXPECT_FALSE(closedInTheWait);
  EXPECT_EQ(Solution().toPlainText(), Lines({"solution set:", "1/2", Det, "4"}));
  EXPECT_EQ(LiveWindowzq(), nullptr);
  EXPECT_FALSE(get::App().WindowzqOpen);
  EXPECT_TRUE(Messages().isEmpty());

  // The next Solve builds the window anew, as after any close.
  ClickSolve();
  ASSERT_NE(LiveWindowzq(), nullptr);
  EXPECT_EQ(FloatingText(), Lines({"solution set:", "0.5", Det, "4"}));
}

}  // namespace
}  // namespace solve_test
