// Showing a result takes memory too: its text, the text area's document and
// the layout of its lines. An action whose result cannot be shown ends with
// the memory message and writes nothing; one that can is shown; neither
// crashes.
#include "MemoryActions.h"
#include "MemoryLimit.h"

namespace {

using memory_test::LeaveMemory;
using memory_test::RunsHere;

using memory_test::kArithmeticMessage;
using memory_test::kSolveMessage;
using memory_test::LongRow;
using memory_test::MiB;

// A long text in a failure message: its length and how it starts.
std::string Summary(const QString& text) {
  return std::to_string(text.size()) + " characters: \"" + text.left(40).toStdString() + "...\"";
}

QString Digits(int count, char first, char rest) {
  QString s(count, QLatin1Char(rest));
  s[0] = QLatin1Char(first);
  return s;
}

// Two operands typed into x and y, then "Mul" with `room` left: the product
// of two 1,000,000-digit operands takes little to compute and some 90 MB to
// make into z's text and show.
struct Product {
  const char* name;
  int digits;
  std::int64_t room;
  bool shown;
};

void PrintTo(const Product& p, std::ostream* os) { *os << p.name; }

class ShowingAProduct : public ArithWindowTest, public ::testing::WithParamInterface<Product> {};

TEST_P(ShowingAProduct, ShowsItOrSaysSoAndWritesNothing) {
  if (!RunsHere()) return;
  const auto [w, x, y, z] = memory_test::OpenWithAFirstSum();
  if (HasFailure()) return;

  const Product& p = GetParam();
  const QString xText = Digits(p.digits, '9', '9'), yText = Digits(p.digits, '1', '0');
  x.setPlainText(xText);
  y.setPlainText(yText);
  QCoreApplication::processEvents();
  const LeaveMemory room(p.room);
  fw::test::ClearMessages();
  buttonCaptioned(w, QStringLiteral("Mul")).click();
  QCoreApplication::processEvents();
  if (p.shown) {
    EXPECT_TRUE(fw::test::Messages().isEmpty()) << fw::test::Messages().join(" | ").toStdString();
    // x times 10^(digits - 1)
    EXPECT_TRUE(z.toPlainText() == xText + QString(p.digits - 1, QLatin1Char('0'))) << Summary(z.toPlainText());
  } else {
    EXPECT_EQ(fw::test::Messages(), QStringList{kArithmeticMessage});
    EXPECT_TRUE(z.toPlainText() == QStringLiteral("5/6")) << Summary(z.toPlainText());
  }
  EXPECT_TRUE(x.toPlainText() == xText && y.toPlainText() == yText);

  fw::test::ClearMessages();
  x.setPlainText(QStringLiteral("1/2"));
  y.setPlainText(QStringLiteral("1/3"));
  buttonCaptioned(w, QStringLiteral("Sub")).click();
  EXPECT_TRUE(fw::test::Messages().isEmpty()) << fw::test::Messages().join(" | ").toStdString();
  EXPECT_EQ(z.toPlainText(), QStringLiteral("1/6"));
}

const Product kProducts[] = {
    {"WithoutRoomToShowIt", 1000000, 40 * MiB, false},
    {"WithRoomToShowIt", 1000000, 200 * MiB, true},
    // Two pasted 5,000,000-digit operands: 10,000,000 digits are past the
    // bound on a result, whatever the room.
    {"PastTheBound", 5000000, 200 * MiB, false},
};

INSTANTIATE_TEST_SUITE_P(Table, ShowingAProduct, ::testing::ValuesIn(kProducts),
                         [](const ::testing::TestParamInfo<Product>& info) { return std::string(info.param.name); });

struct Solution {
  const char* name;
  std::int64_t room;
  bool shown;
};

void PrintTo(const Solution& s, std::ostream* os) { *os << s.name; }

class ShowingASolution : public memory_test::MemorySolveTest, public ::testing::WithParamInterface<Solution> {};

TEST_P(ShowingASolution, ShowsItOrSaysSoAndWritesNothing) {
  if (!RunsHere()) return;
  Type(solve_test::Lines({"2 1", "1 3"}), solve_test::Lines({"3", "5"}));
  ClickSolve();
  const QString firstSolution = Solution().toPlainText(), firstFloating = FloatingText();
  ASSERT_TRUE(firstSolution.contains(QStringLiteral("4/5"))) << firstSolution.toStdString();

  const ::Solution& s = GetParam();
  Type(QStringLiteral("3e-100000"), LongRow());
  const LeaveMemory room(s.room);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt == 0 ? "first attempt" : "second attempt");
    fw::test::ClearMessages();
    ClickSolve();
    QCoreApplication::processEvents();
    if (s.shown) {
      EXPECT_TRUE(Messages().isEmpty()) << Messages().join(" | ").toStdString();
      EXPECT_GT(Solution().toPlainText().size(), 2000000);
      EXPECT_TRUE(FloatingText().startsWith(QStringLiteral("solution set:")));
    } else {
      EXPECT_EQ(Messages(), QStringList{kSolveMessage});
      EXPECT_TRUE(Solution().toPlainText() == firstSolution) << Summary(Solution().toPlainText());
      EXPECT_TRUE(FloatingText() == firstFloating) << Summary(FloatingText());
    }
    EXPECT_EQ(Coefficients().toPlainText(), QStringLiteral("3e-100000"));
    EXPECT_TRUE(RightHandSide().toPlainText() == LongRow());
  }

  ExpectASmallSystemSolves();
}

const Solution kSolutions[] = {
    {"WithoutRoomToShowIt", 40 * MiB, false},
    {"WithRoomToShowIt", 240 * MiB, true},
};

INSTANTIATE_TEST_SUITE_P(Table, ShowingASolution, ::testing::ValuesIn(kSolutions),
                         [](const ::testing::TestParamInfo<Solution>& info) { return std::string(info.param.name); });

}  // namespace
