// The six buttons, driven through the real widgets: type x and y, click the
// button by its caption, read z and the recorded message boxes.
#include <chrono>

#include "ArithWindowFixture.h"

namespace {

// z is pre-filled with this text, which no button may read and a failure
// must leave in place.
constexpr const char* kSentinel = "untouched z";

struct Row {
  const char* name;
  const char* x;
  const char* y;
  const char* button;   // caption
  const char* z;        // expected z, or nullptr when a message is expected
  const char* message;  // the one message box, or nullptr
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

const Row kRows[] = {
    // The help text's example, and the other operations on the same operands.
    {"Example7Add", "2/3", "1e-10", "Add", "20000000003/30000000000", nullptr},
    {"SubIsXMinusY", "2/3", "1e-10", "Sub", "19999999997/30000000000", nullptr},
    {"MulExact", "2/3", "1e-10", "Mul", "1/15000000000", nullptr},
    {"DivIsXOverY", "2/3", "1e-10", "Div", "20000000000/3", nullptr},
    {"SubSmallFromLarge", "1", "3", "Sub", "-2", nullptr},
    {"DivSmallByLarge", "1", "3", "Div", "1/3", nullptr},
    {"ResultInLowestTerms", "1/6", "1/3", "Add", "1/2", nullptr},
    {"LongIntegersStayExact", "123456789012345678901234567890", "987654321098765432109876543210", "Mul",
     "121932631137021795226185032733622923332237463801111263526900", nullptr},
    // Sqr squares x; y is read all the same.
    {"SqrIgnoresY", "2/3", "3", "Sqr", "4/9", nullptr},
    {"SqrOfNegative", "-3/4", "100", "Sqr", "9/16", nullptr},
    {"SqrStillReadsBadY", "2/3", "abc", "Sqr", nullptr, "Bad entry number!"},
    {"SqrStillReadsZeroDenominatorY", "2/3", "1/0", "Sqr", nullptr, "Can't divide by zero!"},
    // Division by zero, by value and by a zero denominator in the text.
    {"DivByZero", "1", "0", "Div", nullptr, "Can't divide by zero!"},
    {"DivByZeroFraction", "5/7", "0/3", "Div", nullptr, "Can't divide by zero!"},
    {"ZeroDenominatorInX", "1/0", "2", "Add", nullptr, "Can't divide by zero!"},
    // Unreadable texts.
    {"BadX", "abc", "1", "Add", nullptr, "Bad entry number!"},
    {"BadY", "1", "2/3x", "Mul", nullptr, "Bad entry number!"},
    {"EmptyY", "1", "", "Add", nullptr, "Bad entry number!"},
    // The whole text is one number: a second line is not dropped.
    {"SecondLineInX", "1\n2", "1", "Add", nullptr, "Bad entry number!"},
    {"BlanksAroundX", " 1/2 \n", "1", "Add", "3/2", nullptr},
    // A failure of any other class while reading: "Bad entry".
    {"ExponentTooLargeInXText", "1e200000", "1", "Add", nullptr, "Bad entry"},
    // x is read before y: with both bad, x's failure is the one reported.
    {"XBeforeYBadThenZero", "abc", "1/0", "Add", nullptr, "Bad entry number!"},
    {"XBeforeYZeroThenBad", "1/0", "abc", "Add", nullptr, "Can't divide by zero!"},
    {"XReadBeforeExponentChecks", "abc", "-1", "x^y", nullptr, "Bad entry number!"},
    // x^y: the power, then the two checks in their order.
    {"PowerCube", "2/3", "3", "x^y", "8/27", nullptr},
    {"PowerZero", "2/3", "0", "x^y", "1", nullptr},
    {"PowerWholeFraction", "2/3", "4/2", "x^y", "4/9", nullptr},
    {"PowerOfNegativeBase", "-2", "3", "x^y", "-8", nullptr},
    {"PowerLarge", "2", "100", "x^y", "1267650600228229401496703205376", nullptr},
    {"PowerOfOneLargestExponent", "1", "2147483647", "x^y", "1", nullptr},
    {"PowerOfMinusOneOddExponent", "-1", "2147483647", "x^y", "-1", nullptr},
    {"PowerNegative", "2/3", "-1", "x^y", nullptr, "y can't be negative."},
    {"PowerNegativeFraction", "2/3", "-1/2", "x^y", nullptr, "y can't be negative."},
    {"PowerFraction", "2/3", "1/2", "x^y", nullptr, "y must be an integer."},
    {"PowerOfBadX", "1/0", "2", "x^y", nullptr, "Can't divide by zero!"},
    // Powers too long to show end in a message, quickly: 2,115,000 digits and more.
    {"PowerResultTooLarge", "3/7", "2000000000", "x^y", nullptr, "Not enough memory for this result."},
    {"PowerTooLongToShow", "3/7", "1600000", "x^y", nullptr, "Not enough memory for this result."},
    {"PowerLargestInt32", "2", "2147483647", "x^y", nullptr, "Not enough memory for this result."},
    // An exponent beyond the 32-bit range is a bad entry.
    {"PowerBeyondInt32", "2", "2147483648", "x^y", nullptr, "Bad entry"},
    {"PowerFarBeyondInt32", "3/7", "1e30", "x^y", nullptr, "Bad entry"},
};

class ArithmeticActions : public ArithWindowTest, public ::testing::WithParamInterface<Row> {};

TEST_P(ArithmeticActions, ClickGivesZOrOneMessage) {
  const Row& row = GetParam();
  fw::Window& w = open();
  QPlainTextEdit& x = area(w, "TextAreax");
  QPlainTextEdit& y = area(w, "TextAreay");
  QPlainTextEdit& z = area(w, "TextAreaz");
  x.setPlainText(QString::fromUtf8(row.x));
  y.setPlainText(QString::fromUtf8(row.y));
  z.setPlainText(QString::fromUtf8(kSentinel));

  const auto start = std::chrono::steady_clock::now();
  buttonCaptioned(w, QString::fromUtf8(row.button)).click();
  const auto elapsed = std::chrono::steady_clock::now() - start;

  if (row.z != nullptr) {
    EXPECT_EQ(z.toPlainText().toStdString(), row.z);
    EXPECT_TRUE(fw::test::Messages().isEmpty()) << fw::test::Messages().join(" | ").toStdString();
  } else {
    EXPECT_EQ(fw::test::Messages(), QStringList{QString::fromUtf8(row.message)});
    EXPECT_EQ(z.toPlainText().toStdString(), kSentinel);
  }
  // The operands are never rewritten.
  EXPECT_EQ(x.toPlainText().toStdString(), row.x);
  EXPECT_EQ(y.toPlainText().toStdString(), row.y);
  // A refused or failed power must not freeze the window.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Table, ArithmeticActions, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

// A second click with unchanged operands writes the same z; z itself is never
// an input.
TEST_F(ArithWindowTest, EditedZIsNotAnInput) {
  fw::Window& w = open();
  area(w, "TextAreax").setPlainText("5");
  area(w, "TextAreay").setPlainText("7");
  area(w, "TextAreaz").setPlainText("1000");
  buttonCaptioned(w, "Add").click();
  EXPECT_EQ(area(w, "TextAreaz").toPlainText(), "12");
  area(w, "TextAreaz").setPlainText("999/2");
  buttonCaptioned(w, "Add").click();
  EXPECT_EQ(area(w, "TextAreaz").toPlainText(), "12");
  EXPECT_TRUE(fw::test::Messages().isEmpty());
}

QString Repeated(char c, int count) { return QString(count, QLatin1Char(c)); }
QString Nines(int count) { return Repeated('9', count); }
QString PowerOfTen(int exponent) { return QLatin1Char('1') + Repeated('0', exponent); }
// (10^n - 1)^2 = 10^2n - 2 10^n + 1.
QString SquareOfNines(int n) { return Nines(n - 1) + QLatin1Char('8') + Repeated('0', n - 1) + QLatin1Char('1'); }

const QString kTooLong = QStringLiteral("Not enough memory for this result.");

// A power of a power: x^y squares what x^y showed, as Sqr does.
TEST_F(ArithWindowTest, ThePowerOfAShownPowerIsShownLikeItsSquare) {
  fw::Window& w = open();
  area(w, "TextAreax").setPlainText("2");
  area(w, "TextAreay").setPlainText("1000000");
  buttonCaptioned(w, "x^y").click();
  const QString power = area(w, "TextAreaz").toPlainText();
  ASSERT_EQ(power.size(), 301030);
  area(w, "TextAreax").setPlainText(power);
  buttonCaptioned(w, "Sqr").click();
  const QString square = area(w, "TextAreaz").toPlainText();
  ASSERT_EQ(square.size(), 602060);
  for (const char* y : {"2", "4/2"}) {
    area(w, "TextAreay").setPlainText(QString::fromLatin1(y));
    area(w, "TextAreaz").setPlainText(kSentinel);
    buttonCaptioned(w, "x^y").click();
    EXPECT_TRUE(area(w, "TextAreaz").toPlainText() == square) << "y " << y;
  }
  EXPECT_TRUE(fw::test::Messages().isEmpty()) << fw::test::Messages().join(" | ").toStdString();
}

// One bound for all six buttons: z shows up to 2,000,000 digits of numerator
// and denominator together. At the bound a result is shown whichever button
// made it; a digit more is refused as too large for memory, and z keeps its
// text.
struct LengthRow {
  const char* name;
  QString x, y;
  const char* button;
  QString z;  // empty: refused
};

void PrintTo(const LengthRow& r, std::ostream* os) { *os << r.name; }

class ResultLength : public ArithWindowTest, public ::testing::WithParamInterface<LengthRow> {};

TEST_P(ResultLength, IsBoundedAlikeForEveryButton) {
  const LengthRow& row = GetParam();
  fw::Window& w = open();
  area(w, "TextAreax").setPlainText(row.x);
  area(w, "TextAreay").setPlainText(row.y);
  area(w, "TextAreaz").setPlainText(kSentinel);
  buttonCaptioned(w, QString::fromLatin1(row.button)).click();
  // z's text can run to millions of digits: a failure shows how it starts.
  const QString z = area(w, "TextAreaz").toPlainText();
  const std::string shown = std::to_string(z.size()) + " characters: " + z.left(40).toStdString();
  if (!row.z.isEmpty()) {
    EXPECT_TRUE(z == row.z) << shown << "; expected " << row.z.size();
    EXPECT_TRUE(fw::test::Messages().isEmpty()) << fw::test::Messages().join(" | ").toStdString();
  } else {
    EXPECT_EQ(fw::test::Messages(), QStringList{kTooLong});
    EXPECT_TRUE(z == QLatin1String(kSentinel)) << shown;
  }
}

const LengthRow kLengthRows[] = {
    // (10^6 - 1)^2 has 2,000,000 digits, (10^6)^2 one more.
    {"SquareByPower", Nines(1000000), "2", "x^y", SquareOfNines(1000000)},
    {"SquareByPowerOfFourHalves", Nines(1000000), "4/2", "x^y", SquareOfNines(1000000)},
    {"SquareBySqr", Nines(1000000), "1", "Sqr", SquareOfNines(1000000)},
    {"SquareByMul", Nines(1000000), Nines(1000000), "Mul", SquareOfNines(1000000)},
    {"LongerSquareByPower", PowerOfTen(1000000), "2", "x^y", {}},
    {"LongerSquareBySqr", PowerOfTen(1000000), "1", "Sqr", {}},
    {"LongerSquareByMul", PowerOfTen(1000000), PowerOfTen(1000000), "Mul", {}},
    // A power that only its computed length shows to be too long.
    {"PowerOfTen", "10", "1999999", "x^y", PowerOfTen(1999999)},
    {"LongerPowerOfTen", "10", "2000000", "x^y", {}},
    // A power of 1 is x itself.
    {"PastedOperandToThePowerOne", Nines(600001), "1", "x^y", Nines(600001)},
    // The denominator's digits count too.
    {"FractionSquared", "2/" + Nines(999999), "1", "Sqr", "4/" + SquareOfNines(999999)},
    {"LongerFractionSquared", "2/" + Nines(1000000), "1", "Sqr", {}},
    // The others: an operand past the bound is fine, a result past it is not.
    {"Sub", PowerOfTen(2000000), "1", "Sub", Nines(2000000)},
    {"LongerSum", Nines(2000000), "1", "Add", {}},
    {"LongerQuotient", Nines(1000000), "1/" + PowerOfTen(1000001), "Div", {}},
};

INSTANTIATE_TEST_SUITE_P(Table, ResultLength, ::testing::ValuesIn(kLengthRows),
                         [](const ::testing::TestParamInfo<LengthRow>& info) { return std::string(info.param.name); });

}  // namespace
