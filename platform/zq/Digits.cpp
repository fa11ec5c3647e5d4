#include <cmath>

#include "zq/Impl.h"

namespace zq {
namespace {

// Decimal digits of |n|; 1 for 0. fmpz_sizeinbase may count one too many,
// which the comparison with 10^(s-1) settles.
std::int64_t DecimalDigits(const fmpz* n) {
  const auto s = static_cast<std::int64_t>(fmpz_sizeinbase(n, 10));
  if (s <= 1) return 1;
  detail::Fmpz power;
  fmpz_set_ui(power.get(), 10);
  fmpz_pow_ui(power.get(), power.get(), static_cast<ulong>(s - 1));
  return fmpz_cmpabs(n, power.get()) >= 0 ? s : s - 1;
}

// log10 |n| for n != 0, from its leading bits.
double Log10Abs(const fmpz* n) {
  slong exponent = 0;
  const double mantissa = std::fabs(fmpz_get_d_2exp(&exponent, n));
  return (static_cast<double>(exponent) + std::log2(mantissa)) * std::log10(2.0);
}

}  // namespace

std::int64_t zqDigits(const BigFraction& x) {
  const fmpq* v = x.impl().v.get();
  const std::int64_t numerator = DecimalDigits(fmpq_numref(v));
  return fmpz_is_one(fmpq_denref(v)) ? numerator : numerator + DecimalDigits(fmpq_denref(v));
}

double zqPowerDigitsAtLeast(const BigFraction& x, double e) {
  const fmpq* v = x.impl().v.get();
  if (fmpz_is_zero(fmpq_numref(v)) || !(e > 0)) return 1;
  // n^e has floor(e log10 n) + 1 > e log10 n digits for n >= 1. The margin
  // covers the rounding of the logarithms, so the bound stays below.
  double digits = e * Log10Abs(fmpq_numref(v));
  if (!fmpz_is_one(fmpq_denref(v))) digits += e * Log10Abs(fmpq_denref(v));
  return digits * (1 - 1e-12);
}

}  // namespace zq
