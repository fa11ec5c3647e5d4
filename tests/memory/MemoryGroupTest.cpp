// A Solve in a memory group with a limit (cgroup v1): on the group itself or
// on its parent. What does not fit ends with the memory message, at once,
// with nothing written; the kernel never has to kill the program.
#include "MemoryActions.h"
#include "MemoryGroup.h"

namespace {

using memory_test::LimitOn;

using memory_test::kSolveMessage;
using memory_test::LongRow;
using memory_test::MiB;

// A 60 x 60 system of fractions with 30 right-hand sides, whose solution
// needs some 8 MiB to compute.
QString FractionRows(int rows, int cols) {
  QString text;
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      text += QString::number((i * 37 + j * 11) % 199 - 99) + QLatin1Char('/') +
              QString::number((i * 13 + j * 7 + cols) % 98 + 1) + QLatin1Char(j + 1 < cols ? ' ' : '\n');
  return text;
}

struct Case {
  const char* name;
  LimitOn limitOn;
  QString coefficients, rhs;
  std::int64_t room;
  bool solved;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SolveInAMemoryGroup : public memory_test::MemorySolveTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SolveInAMemoryGroup, SolvesOrSaysSoWithoutBeingKilled) {
  if (const std::string why = memory_test::MemoryGroupsUnavailable(); !why.empty()) GTEST_SKIP() << why;
  const Case& c = GetParam();
  if (!memory_test::RunsInMemoryGroup(c.limitOn)) return;
  Type(solve_test::Lines({"2 1", "1 3"}), solve_test::Lines({"3", "5"}));
  ClickSolve();
  const QString firstSolution = Solution().toPlainText(), firstFloating = FloatingText();

  Type(c.coefficients, c.rhs);
  memory_test::LeaveGroupMemory(c.room);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt == 0 ? "first attempt" : "second attempt");
    fw::test::ClearMessages();
    ClickSolve();
    QCoreApplication::processEvents();
    if (c.solved) {
      EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
      EXPECT_TRUE(Solution().toPlainText().startsWith(QStringLiteral("solution set:")));
    } else {
      EXPECT_EQ(Messages(), QStringList{kSolveMessage});
      EXPECT_TRUE(Solution().toPlainText() == firstSolution) << Solution().toPlainText().size() << " characters";
      EXPECT_TRUE(FloatingText() == firstFloating) << FloatingText().size() << " characters";
    }
    EXPECT_TRUE(Coefficients().toPlainText() == c.coefficients && RightHandSide().toPlainText() == c.rhs);
  }

  ExpectASmallSystemSolves();
}

const Case kCases[] = {
    {"TextThatDoesNotFitTheGroup", LimitOn::TheGroup, "3e-100000", LongRow(), 40 * MiB, false},
    {"TextThatFitsTheGroup", LimitOn::TheGroup, "3e-100000", LongRow(), 240 * MiB, true},
    {"TextThatDoesNotFitTheParent", LimitOn::ItsParent, "3e-100000", LongRow(), 40 * MiB, false},
    {"ComputationThatDoesNotFitTheParent", LimitOn::ItsParent, FractionRows(60, 60), FractionRows(60, 30), 24 * MiB,
     false},
};

INSTANTIATE_TEST_SUITE_P(Table, SolveInAMemoryGroup, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
