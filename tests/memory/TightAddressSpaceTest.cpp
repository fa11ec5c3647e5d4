// With the address space all but used up, the windows still paint and a
// small system still solves. Normal builds only: the sanitizers cannot run
// under an address-space limit.
#include "MemoryLimit.h"
#include "tests/solve/SolveFixture.h"

namespace {

constexpr std::int64_t MiB = 1 << 20;

// Some 48 MiB of address space left, as under a 200 MB limit: a pasted 1 MB
// system is painted again and again, and a small system still solves.
// Painting never waits for a thread that cannot start (it hung in Qt's raster
// engine), and the memory budget keeps room only for the one thread still to
// come (a 2 x 2 system was refused).
class TightAddressSpace : public solve_test::SolveFixture {};

TEST_F(TightAddressSpace, PastingAndPaintingGoOnAndASmallSystemSolves) {
  if (MEMORY_TEST_SANITIZER) GTEST_SKIP() << "the sanitizers' allocators cannot run under an address-space limit";
  if (!memory_test::RunsHere()) return;
  QString system;
  for (int i = 0; i < 400; ++i) {
    for (int j = 0; j < 400; ++j)
      system += QString::number((i * 37 + j * 11) % 199 - 99) + QLatin1Char('/') +
                QString::number((i * 13 + j * 7) % 98 + 1) + QLatin1Char(j + 1 < 400 ? ' ' : '\n');
  }
  main_->show();
  QCoreApplication::processEvents();
  memory_test::LeaveAddressSpace(48 * MiB);
  for (int paste = 0; paste < 4; ++paste) {
    Coefficients().setPlainText(system);
    QCoreApplication::processEvents();
    main_->repaint();
  }
  Type(solve_test::Lines({"2 1", "1 3"}), solve_test::Lines({"3", "5"}));
  ClickSolve();
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
  EXPECT_EQ(Solution().toPlainText(), solve_test::Lines({"solution set:", "4/5", "7/5",
                                                          "Determinant of coefficient matrix =", "5"}));
}

}  // namespace
