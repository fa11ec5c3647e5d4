// Every allocation of an operation fails in turn (the component's test hook
// makes the N-th one fail as if memory had run out there). After each
// failure, whatever outlives the failed computation must be intact: the
// thread's MPFR state, objects made outside the scope (a matrix whose Det
// was cached inside it, a fraction assigned inside it), and the libraries'
// thread caches, which the same computation and a different one then use.
// ASan and UBSan see every block that a damaged state would touch.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "MemoryTestSupport.h"
#include "Outcome.h"

namespace {

using namespace zqtest;
using zq::BigFraction;
using zq::BigMatrix;

struct MpfrState {
  mpfr_exp_t emin = mpfr_get_emin();
  mpfr_exp_t emax = mpfr_get_emax();
  mpfr_flags_t flags = mpfr_flags_save();
  mpfr_prec_t precision = mpfr_get_default_prec();
  mpfr_rnd_t rounding = mpfr_get_default_rounding_mode();
  bool operator==(const MpfrState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MpfrState& s) {
  return out << "emin " << s.emin << ", emax " << s.emax << ", flags " << s.flags << ", precision " << s.precision
             << ", rounding " << s.rounding;
}

// One operation of the component. Its operands are made by run itself, or
// by before, outside any scope, ahead of each run.
struct Operation {
  const char* name;
  std::function<std::string()> run;
  std::function<void()> before = [] {};
};

std::string Digest(const std::string& text) { return std::to_string(text.size()) + ":" + text.substr(0, 40); }

const std::string& LiftingText(int rows, int cols, unsigned seed) {
  static std::map<std::tuple<int, int, unsigned>, std::string> texts;
  auto& text = texts[{rows, cols, seed}];
  if (text.empty()) text = MatrixText(rows, cols, 2, seed);
  return text;
}

// Small operands that still take the interesting roads: the fraction-free
// routines below 25 rows, p-adic lifting from 25 rows on, integers beyond
// one word (GMP's integers inside FLINT's) everywhere.
std::vector<Operation> Operations() {
  const std::string big = Digits(45, 1), other = Digits(38, 2);
  const std::string x = "-" + big + "/" + other, y = other + "/" + Digits(20, 3);
  // Made outside the scope before each run; its Det is cached inside it.
  static BigMatrix fromOutside;
  return {
      {"Det, fraction-free", [] { return BigMatrix("2/3,-7,5;1e-3,4,9/7;3,1.5,-2;").Det().Str(); }},
      {"Det by lifting", [] { return Digest(BigMatrix(MatrixText(25, 25, 12, 5)).Det().Str()); }},
      {"Det cached on a matrix from outside the scope", [] { return fromOutside.Det().Str(); },
       [] { fromOutside = BigMatrix(MatrixText(3, 3, 25, 10)); }},
      {"solve, fraction-free",
       [] {
         return Rows(BigMatrix("2,1/3,-2/5;-2/3,0,-1;-2/7,5,-1/12;").Invert().Operator_Multiply(BigMatrix("1;2;3;")));
       }},
      {"solve by lifting",
       [] {
         const BigMatrix a(LiftingText(25, 25, 6)), b(LiftingText(25, 1, 7));
         return Digest(Rows(a.Invert().Operator_Multiply(b)));
       }},
      {"reduced row echelon form, fraction-free", [] { return Rows(BigMatrix("1,2,3,1;4,5,6,2;7,8,9,3;").ReduceRowEchelon()); }},
      {"reduced row echelon form by lifting",
       [] { return Digest(Rows(BigMatrix(LiftingText(25, 27, 8)).ColumnAugment(BigMatrix(LiftingText(25, 1, 9))).ReduceRowEchelon())); }},
      {"floating conversion and its text",
       [x] { return zq::Str(zq::zqEquateBF_BFR(BigFraction(x))) + " " + zq::Str(zq::zqEquateBF_BFR(BigFraction("21/4313"))); }},
      {"Add", [x, y] { return BigFraction(x).Operator_Add(BigFraction(y)).Str(); }},
      {"Sub", [x, y] { return BigFraction(x).Operator_Subtract(BigFraction(y)).Str(); }},
      {"Mul", [x, y] { return BigFraction(x).Operator_Multiply(BigFraction(y)).Str(); }},
      {"Div", [x, y] { return BigFraction(x).Operator_Divide(BigFraction(y)).Str(); }},
      {"Sqr", [x] { const BigFraction v(x); return v.Operator_Multiply(v).Str(); }},
      {"Power", [] { return Digest(BigFraction("-123456789/1000003").Operator_Power(37).Str()); }},
      {"fraction text", [] { return BigFraction("1.57e40/-2.5e-3").Str() + " " + BigFraction("  7.6/3 ").Str(); }},
      {"matrix text", [big] { return Rows(BigMatrix("1e-3,1/3,5.67;-2,0,7.6/3;2e4,-6," + big + "e4/2;")); }},
  };
}

// The points of an operation's `total` allocations that the sweep fails: all
// near its start and its end, and evenly spread between.
std::vector<std::int64_t> FailurePoints(std::int64_t total) {
  constexpr std::int64_t kDense = 100, kBetween = 100;
  std::vector<std::int64_t> points;
  for (std::int64_t n = 1; n <= total; ++n) {
    const bool dense = n <= kDense || n > total - kDense;
    const std::int64_t stride = std::max<std::int64_t>(1, (total - 2 * kDense) / kBetween);
    if (dense || (n - kDense) % stride == 0) points.push_back(n);
  }
  return points;
}

// Made outside the scope of each run, its Det (beyond one word) cached inside it.
constexpr const char* kOutsideMatrix = "2,1,-5e20;-3,-1e30,2;-3,1,-2;";
const std::string& OutsideDet() {
  static const std::string det = [] {
    const zq::ComputationScope scope;
    return BigMatrix(kOutsideMatrix).Det().Str();
  }();
  return det;
}

class AllocationFailureSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    zq::zqSetPrecision(zq::kInitialPrecision);
    zq::zqSetOutputPrecision(zq::kInitialOutputPrecision);
  }

  // Runs op, failing its failAt-th allocation (0: none), inside a scope as
  // the program does; the failure is caught inside the scope (then the same
  // computation runs again in it, on the thread's caches as the failure
  // left them) or, as in the program, ends the scope. Checks what outlives it.
  // Returns the count of allocations op made, or -1 when it failed.
  std::int64_t RunFailing(const Operation& op, const std::string& expected, std::int64_t failAt, bool catchInside) {
    const MpfrState mpfrBefore;
    // Made outside the scope, of small integers only: FLINT's thread cache
    // of integer structs is empty when each scope begins, so that every run
    // makes the same allocations.
    const BigMatrix outside(kOutsideMatrix);
    BigFraction kept(5);
    op.before();
    std::int64_t counted = -1;
    bool failed = false;
    try {
      const zq::ComputationScope scope;
      (void)outside.Det();  // cached inside the scope, on a matrix made outside it
      kept = BigFraction(KeptText());
      {
        // FLINT's block of integer structs for the scope, made before the
        // count: TheFirstBigIntegerOfAScope sweeps making it.
        const BigFraction warm(Digits(30, 13));
      }
      try {
        AllocationCount count(failAt);
        const std::string outcome = op.run();
        counted = count.Counted();
        EXPECT_EQ(outcome, expected);
      } catch (const zq::zqOutOfMemoryException&) {
        failed = true;
        if (!catchInside) throw;
      }
      EXPECT_EQ(op.run(), expected) << "again, in the scope of the failure";
      kept = BigFraction(KeptText()).Operator_Multiply(BigFraction(2));
    } catch (const zq::zqOutOfMemoryException&) {
      failed = true;
    }
    EXPECT_EQ(failed, failAt > 0 && counted < 0);
    EXPECT_EQ(MpfrState(), mpfrBefore);
    // Read in a scope of their own, as the next computation would.
    const zq::ComputationScope reading;
    EXPECT_EQ(outside.Det().Str(), OutsideDet());
    EXPECT_EQ(Rows(outside), "2 1 -500000000000000000000 / -3 -1000000000000000000000000000000 2 / -3 1 -2");
    const std::string keptNow = kept.Str();
    if (catchInside) EXPECT_EQ(keptNow, KeptDoubled());
    else EXPECT_TRUE(keptNow == KeptText() || keptNow == KeptDoubled()) << keptNow;
    return counted;
  }

  static const std::string& KeptText() {
    static const std::string text = Digits(50, 11) + "/" + Digits(30, 12);
    return text;
  }
  static const std::string& KeptDoubled() {
    static const std::string text = [] {
      const zq::ComputationScope scope;
      return BigFraction(KeptText()).Operator_Multiply(BigFraction(2)).Str();
    }();
    return text;
  }

  // A different computation, in a scope of its own.
  static void CheckAnotherComputation() {
    const zq::ComputationScope scope;
    const BigMatrix a("2,1,-5;-3,-1,2;-3,1,-2;"), b("8;-11;-3;");
    EXPECT_EQ(Rows(a.Invert().Operator_Multiply(b)), "7/3 / 40/9 / 2/9");
    EXPECT_EQ(zq::Str(zq::zqEquateBF_BFR(BigFraction("4313/378"))), "11.4100529100529");
  }

  void Sweep(const Operation& op) {
    SCOPED_TRACE(op.name);
    std::string expected;
    op.before();
    {
      const zq::ComputationScope scope;
      expected = op.run();
    }
    const std::int64_t total = RunFailing(op, expected, 0, true);
    ASSERT_GT(total, 0);
    const std::vector<std::int64_t> points = FailurePoints(total);
    for (const std::int64_t n : points) {
      SCOPED_TRACE("failing allocation " + std::to_string(n) + " of " + std::to_string(total));
      EXPECT_EQ(RunFailing(op, expected, n, n % 2 == 0), -1);
      CheckAnotherComputation();
      if (HasFailure()) return;
    }
    // Past the last allocation nothing fails.
    EXPECT_EQ(RunFailing(op, expected, total + 1, true), total);
    std::printf("[ sweep    ] %s: %lld allocations, %zu failed in turn\n", op.name, static_cast<long long>(total),
                points.size());
  }
};

TEST_F(AllocationFailureSweep, EveryOperationLeavesWhatOutlivesItIntact) {
  for (const Operation& op : Operations()) Sweep(op);
}

// The first big integer of a scope makes FLINT's block of integer structs
// and grows FLINT's cache of them by doubling: every allocation of that is
// failed, the cache's reallocations among them.
TEST_F(AllocationFailureSweep, TheFirstBigIntegerOfAScope) {
  const Operation first{"first big integer of a scope", [] { return BigFraction(Digits(30, 14) + "/7").Str(); }};
  std::string expected;
  {
    const zq::ComputationScope scope;
    expected = first.run();
  }
  std::int64_t total = 0;
  {
    const zq::ComputationScope scope;
    AllocationCount count(0);
    EXPECT_EQ(first.run(), expected);
    total = count.Counted();
  }
  ASSERT_GT(total, 4000);  // the block's structs are initialised one by one
  for (std::int64_t n = 1; n <= total; ++n) {
    const MpfrState mpfrBefore;
    const BigMatrix outside("2,1,-5;-3,-1,2;-3,1,-2;");
    bool failed = false;
    {
      const zq::ComputationScope scope;
      (void)outside.Det();
      try {
        AllocationCount count(n);
        (void)first.run();
      } catch (const zq::zqOutOfMemoryException&) {
        failed = true;
      }
      EXPECT_EQ(first.run(), expected);
    }
    ASSERT_TRUE(failed) << "allocation " << n << " of " << total;
    EXPECT_EQ(MpfrState(), mpfrBefore);
    EXPECT_EQ(outside.Det().Str(), "18");
    if (HasFailure()) return;
  }
  std::printf("[ sweep    ] %s: %lld allocations, all failed in turn\n", first.name, static_cast<long long>(total));
}

}  // namespace
