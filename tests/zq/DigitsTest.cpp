// The sizes of results, known without their texts: the exact digit count of
// Str, and the lower bound of a power's digits that refuses a power before it
// is computed.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "zq/zq.h"

namespace {

using zq::BigFraction;

// Digits of a text that Str wrote: everything but the sign and the "/".
std::int64_t DigitsOfText(const std::string& text) {
  std::int64_t digits = 0;
  for (const char c : text) digits += c >= '0' && c <= '9';
  return digits;
}

std::string Nines(int count) { return std::string(static_cast<std::size_t>(count), '9'); }
std::string PowerOfTen(int exponent) {
  std::string text(static_cast<std::size_t>(exponent) + 1, '0');
  text[0] = '1';
  return text;
}
// The texts one after the other (joined without operator+, which GCC 12
// warns about wrongly at -O3).
std::string Join(std::initializer_list<std::string> parts) {
  std::string text;
  for (const std::string& part : parts) text += part;
  return text;
}

// Around the powers of ten, where a count from the bit length alone is one too
// many, and with the denominator counted only where Str writes it.
TEST(Digits, CountsWhatStrWritesExactly) {
  const std::string texts[] = {
      "0", "1", "-1", "9", "10", "-10", "99", "100", "7/3", "-8640/4313", "1/1000", "4/2", "1e-10",
      Nines(19), PowerOfTen(19), Nines(20), PowerOfTen(20), Join({"-", Nines(1000)}), PowerOfTen(1000),
      Join({"1/", Nines(5000)}), Join({"-", PowerOfTen(4999), "/", Nines(333)}), Nines(100000), PowerOfTen(100000),
  };
  for (const std::string& text : texts) {
    const BigFraction x(text);
    EXPECT_EQ(zq::zqDigits(x), DigitsOfText(x.Str())) << text.substr(0, 40);
  }
}

// Never above the digits the power has, and less than a digit below them for
// the numerator and for the denominator each.
TEST(Digits, APowerHasAtLeastTheDigitsEstimated) {
  const struct {
    const char* base;
    double exponent;
  } cases[] = {
      {"2", 1000000}, {"2/3", 12345},   {"-3/7", 100001}, {"10", 99999},  {"99", 50000}, {"1/10", 77777},
      {"7", 0},       {"0", 0},         {"0", 5},         {"1", 1e9},     {"-1", 3},     {"123456789/1000", 999},
  };
  for (const auto& c : cases) {
    const BigFraction x(c.base);
    const std::int64_t actual = zq::zqDigits(x.Operator_Power(c.exponent));
    const double estimate = zq::zqPowerDigitsAtLeast(x, c.exponent);
    EXPECT_LE(estimate, static_cast<double>(actual)) << c.base << "^" << c.exponent;
    EXPECT_LT(static_cast<double>(actual) - estimate, 2.01) << c.base << "^" << c.exponent;
  }
  // Far too large to compute, told at once.
  EXPECT_GT(zq::zqPowerDigitsAtLeast(BigFraction("3/7"), 2147483647), 1e9);
}

}  // namespace
