// The program driven through the desktop's accessibility bus (AT-SPI), as a
// screen reader or voice control drives it, while a Solve works: presses on
// Solve and on "Set DecPrec" start nothing, then or afterwards, and File >
// Quit ends the program once the Solve has written, "Do Arithmetic" open or
// not.
#include <QApplication>

#include "AccessibilityClient.h"
#include "BusySolveFixture.h"
#include "zq/zq.h"

namespace desktop {
namespace {

const QString Solution = QStringLiteral("solution set:\n7/3\n40/9\n2/9\nDeterminant of coefficient matrix =\n18\n");

using AccessibleBusySolve = BusySolveTest;

// The hang as it was found: the second press ran a Solve inside the first,
// the third one's job overwrote the second's, and the program ignored all
// input for good.
TEST_F(AccessibleBusySolve, PressesOnSolveDuringTheWorkRunNoOtherSolve) {
  const int waits = SolveWhile([&] {
    EXPECT_EQ(PressThroughAccessibilityBus("Morvessa", "push button", "Solve", 2), "");
    EXPECT_TRUE(WaitUntil([&] { return !SolveButton().isDown(); }));
  });
  EXPECT_EQ(waits, 1) << "a press during the work ran another Solve";
  EXPECT_EQ(Area("TextAreasol").toPlainText(), Solution);
  // The program goes on taking input.
  Click(Area("TextAreacm"));
  TypeText(QStringLiteral("7"));
  EXPECT_TRUE(WaitUntil([&] { return Area("TextAreacm").toPlainText().contains(QLatin1Char('7')); }));
}

TEST_F(AccessibleBusySolve, SetDecPrecPressedDuringTheWorkLeavesThatSolvesDigits) {
  ChooseMenuItem(Main(), "WindowMenu", "WindowWindowzq");
  fw::Window& floating = LiveWindow(QStringLiteral("Windowzq.Windowzq"));
  ASSERT_TRUE(WaitActive(floating));
  ASSERT_TRUE(MoveApart(Main(), floating));
  auto& digits = Find<fw::TextField>(floating, "TextFieldDecPrec");
  auto& setDecPrec = Find<fw::PushButton>(floating, "PushButton1");
  digits.setText(QStringLiteral("40"));  // typed, not applied
  Area("TextAreacm").setPlainText(QStringLiteral("2 1/3 -2/5\n-2/3 0 -1\n-2/7 5 -1/12\n"));
  Area("TextArearhs").setPlainText(QStringLiteral("1\n2\n3\n"));
  Click(Area("TextAreacm"));
  ASSERT_TRUE(WaitActive(Main()));

  // The Solve converts only once the press is over.
  SolveWhile(
      [&] {
        EXPECT_EQ(PressThroughAccessibilityBus("floating point output", "push button", "Set DecPrec"), "");
        EXPECT_TRUE(WaitUntil([&] { return !setDecPrec.isDown(); }));
      },
      fw::test::WorkHold::BeforeTheWork);
  EXPECT_EQ(Find<fw::TextArea>(floating, "TextAreazq").toPlainText(),
            QStringLiteral("solution set:\n0.00486900069557153\n0.566890795270114\n-2.00324600046371\n"
                           "Determinant of coefficient matrix =\n11.4100529100529\n"));
  EXPECT_EQ(digits.text(), QStringLiteral("40"));
  EXPECT_EQ(zq::zqGetOutputPrecision(), 15);
}

TEST_F(AccessibleBusySolve, QuitDuringTheWorkEndsTheProgramWithDoArithmeticOpen) {
  fw::Window& arithmetic = OpenDoArithmetic();
  bool bothOpenDuringTheWork = false;
  QString solutionDuringTheWork;
  const int status = SolveInTheEventLoopWhile([&] {
    EXPECT_EQ(PressThroughAccessibilityBus("Morvessa", "menu item", "Quit"), "");
    Settle();
    bothOpenDuringTheWork = Main().isVisible() && arithmetic.isVisible();
    solutionDuringTheWork = Area("TextAreasol").toPlainText();
  });
  EXPECT_EQ(status, 0) << "the Quit did not end the event loop";
  fw::test::ProcessDeferredDeletes();
  EXPECT_TRUE(bothOpenDuringTheWork);
  EXPECT_TRUE(solutionDuringTheWork.isEmpty());
  EXPECT_EQ(fw::_GetImplicitWindow(QStringLiteral("Window1.Window1")), nullptr) << "the main window stayed open";
  EXPECT_EQ(fw::_GetImplicitWindow(QStringLiteral("Windowbf.Windowbf")), nullptr) << "Do Arithmetic stayed open";
}

}  // namespace
}  // namespace desktop
