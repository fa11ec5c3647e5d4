// What the memory tests of the two actions share: their messages, a first
// result that a failed action must leave as it is, and the small computation
// that must still come out right afterwards.
#pragma once

#include <QPlainTextEdit>
#include <cstdint>

#include "tests/arith_window/ArithWindowFixture.h"
#include "tests/solve/SolveFixture.h"

namespace memory_test {

inline constexpr std::int64_t MiB = std::int64_t{1} << 20;
inline const QString kSolveMessage = QStringLiteral("Not enough memory to solve this system.");
inline const QString kArithmeticMessage = QStringLiteral("Not enough memory for this result.");

// A Solve whose arithmetic is small and whose text is long: a 1 x 10 system
// whose solution is one row of ten 200,000-digit numbers, some 2,100,000
// characters on one line.
inline QString LongRow() {
  QString row;
  for (int j = 2; j < 12; ++j) row += QString::number(j) + QStringLiteral("e99999 ");
  return row;
}

// The arithmetic window and its three areas.
struct ArithmeticWindow {
  fw::Window& window;
  QPlainTextEdit& x;
  QPlainTextEdit& y;
  QPlainTextEdit& z;
};

// Opens the arithmetic window and adds 1/2 and 1/3: z holds 5/6, a first
// result that a failed action must leave as it is.
inline ArithmeticWindow OpenWithAFirstSum() {
  fw::Window& w = ArithWindowTest::open();
  const ArithmeticWindow opened{w, ArithWindowTest::area(w, "TextAreax"), ArithWindowTest::area(w, "TextAreay"),
                                ArithWindowTest::area(w, "TextAreaz")};
  opened.x.setPlainText(QStringLiteral("1/2"));
  opened.y.setPlainText(QStringLiteral("1/3"));
  ArithWindowTest::buttonCaptioned(w, QStringLiteral("Add")).click();
  EXPECT_EQ(opened.z.toPlainText(), QStringLiteral("5/6"));
  return opened;
}

class MemorySolveTest : public solve_test::SolveFixture {
 protected:
  // 4x = 2 solves right, with memory as short as before.
  void ExpectASmallSystemSolves() {
    fw::test::ClearMessages();
    Type(solve_test::Lines({"4"}), solve_test::Lines({"2"}));
    ClickSolve();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
    EXPECT_EQ(Solution().toPlainText(),
              solve_test::Lines({"solution set:", "1/2", "Determinant of coefficient matrix =", "4"}));
  }
};

}  // namespace memory_test
