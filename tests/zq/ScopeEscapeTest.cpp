// Values that outlive the computation scope they were computed in: stored
// into objects made outside it, cached on them, or handed out of it. The
// scope's end must not free their memory (ASan sees any read of it).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "MemoryTestSupport.h"
#include "Outcome.h"

namespace {

using namespace zqtest;
using zq::BigFraction;
using zq::BigMatrix;

// Numbers beyond one machine word, so that their digits are blocks of the scope.
const std::string& Big() {
  static const std::string text = Digits(60, 41) + "/" + Digits(40, 42);
  return text;
}

std::string Expected(const std::function<std::string()>& f) {
  const zq::ComputationScope scope;
  return f();
}

TEST(ScopeEscape, ValuesStoredIntoObjectsFromOutsideStayReadable) {
  const std::string sum = Expected([] { return (BigFraction(Big()) + BigFraction(Big())).Str(); });
  const std::string product = Expected([] { return Rows(BigMatrix(MatrixText(3, 3, 30, 43)).Operator_Multiply(BigMatrix(MatrixText(3, 1, 30, 44)))); });
  const std::string floating = Expected([] { return zq::Str(zq::zqEquateBF_BFR(BigFraction(Big()))); });

  BigFraction moved, copied;
  zq::BigInteger numerator;
  zq::BigFloat converted;
  BigMatrix matrix;
  std::optional<BigFraction> emplaced;
  std::vector<BigFraction> pushed;
  {
    const zq::ComputationScope scope;
    const BigFraction s = BigFraction(Big()) + BigFraction(Big());
    moved = BigFraction(Big()) + BigFraction(Big());
    copied = s;
    numerator = zq::zqNum(s);
    converted = zq::zqEquateBF_BFR(BigFraction(Big()));
    matrix = BigMatrix(MatrixText(3, 3, 30, 43)).Operator_Multiply(BigMatrix(MatrixText(3, 1, 30, 44)));
    emplaced.emplace(s);
    pushed.push_back(s);
    pushed.push_back(BigFraction(Big()) + BigFraction(Big()));
  }
  const zq::ComputationScope next;  // whose blocks may reuse the freed ones
  const BigFraction noise(Digits(400, 45));
  EXPECT_EQ(moved.Str(), sum);
  EXPECT_EQ(copied.Str(), sum);
  EXPECT_EQ(numerator.Str() + "/" + zq::zqDen(BigFraction(sum)).Str(), sum);
  EXPECT_EQ(zq::Str(converted), floating);
  EXPECT_EQ(Rows(matrix), product);
  EXPECT_EQ(emplaced->Str(), sum);
  EXPECT_EQ(pushed[0].Str(), sum);
  EXPECT_EQ(pushed[1].Str(), sum);
}

// A value returned out of the function whose scope computed it.
BigFraction ComputedInItsOwnScope() {
  const zq::ComputationScope scope;
  return BigFraction(Big()) * BigFraction(Big());
}

TEST(ScopeEscape, AValueReturnedOutOfItsScopeStaysReadable) {
  const std::string square = Expected([] { return (BigFraction(Big()) * BigFraction(Big())).Str(); });
  const BigFraction returned = ComputedInItsOwnScope();
  const zq::ComputationScope next;
  const BigFraction noise(Digits(400, 46));
  EXPECT_EQ(returned.Str(), square);
}

// The matrix's caches: its determinant, and the entries of an inverse, first
// computed inside a scope that the matrix outlives.
TEST(ScopeEscape, CachesFilledInsideAScopeOutliveIt) {
  const std::string text = MatrixText(4, 4, 25, 47);
  const std::string det = Expected([&] { return BigMatrix(text).Det().Str(); });
  const std::string inverse = Expected([&] { return Rows(BigMatrix(text).Invert()); });

  const BigMatrix a(text);
  const BigMatrix inv = a.Invert();  // its Det is computed here, outside any scope
  const BigMatrix b(text);
  {
    const zq::ComputationScope scope;
    (void)inv.GetElement(0, 0);  // the inverse's entries
    (void)b.Det();
  }
  {
    const zq::ComputationScope failed;
    const Budget none(0);
    EXPECT_THROW((void)BigMatrix(MatrixText(30, 30, 40, 48)).Det(), zq::zqOutOfMemoryException);
  }
  const zq::ComputationScope next;
  const BigFraction noise(Digits(400, 49));
  EXPECT_EQ(Rows(inv), inverse);
  EXPECT_EQ(b.Det().Str(), det);
  EXPECT_EQ(inv.Det().Str(), Expected([&] { return (BigFraction(1) / BigFraction(det)).Str(); }));
}

}  // namespace
