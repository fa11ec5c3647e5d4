/*
 * Exact rational numbers on FLINT's fmpq, held behind a unique pointer to hidden state.
 * Constructors build the whole value in a helper before the object takes it. Each arithmetic
 * method writes a fresh result under an OperationGuard and leaves both operands as they were.
 * Power refuses exponents it cannot honour, bounds the size of the result and asks the memory
 * check for room before it computes. Assignments follow the same scope rules as BigFloat.
 */
#include <cmath>

#include "zq/Impl.h"
#include "zq/Memory.h"
#include "zq/NumberText.h"

namespace zq {
namespace {

// The largest power result: x * log2 max(|num|, den) (2 MiB of digits).
constexpr double kMaxPowerBits = 1 << 24;

// log2 |z| for z != 0.
double Log2Abs(const fmpz* z) {
  slong exponent = 0;
  // fmpz_get_d_2exp gives a mantissa of magnitude in [0.5, 1) and z equals it times 2^exponent;
  // for 12 that is 0.75 and 4, so 4 + log2 0.75 is about 3.585.
  const double mantissa = std::fabs(fmpz_get_d_2exp(&exponent, z));
  return static_cast<double>(exponent) + std::log2(mantissa);
}

// The value of a new fraction, made whole before an object holds it: a
// failure leaves no half-written fraction behind.
std::unique_ptr<BigFraction::Impl> FromInteger(std::int64_t v) {
  const detail::OperationGuard guard;
  auto p = std::make_unique<BigFraction::Impl>();
  fmpq_set_si(p->v.get(), v, 1);
  return p;
}

std::unique_ptr<BigFraction::Impl> FromText(std::string_view text) {
  const detail::OperationGuard guard;
  auto p = std::make_unique<BigFraction::Impl>();
  detail::NumberReader().Read(text, p->v.get());
  return p;
}

std::unique_ptr<BigFraction::Impl> Copy(const BigFraction::Impl& o) {
  const detail::OperationGuard guard;
  return std::make_unique<BigFraction::Impl>(o);
}

}  // namespace

BigFraction::BigFraction() : p_(std::make_unique<Impl>()) {}
BigFraction::BigFraction(std::int64_t v) : p_(FromInteger(v)) {}
BigFraction::BigFraction(std::string_view inputString) : p_(FromText(inputString)) {}
BigFraction::BigFraction(std::unique_ptr<Impl> p) : p_(std::move(p)) {}
BigFraction::BigFraction(const BigFraction& o) : p_(Copy(*o.p_)) {}
BigFraction::BigFraction(BigFraction&&) noexcept = default;
BigFraction& BigFraction::operator=(const BigFraction& o) {
  if (this == &o) return *this;
  auto copy = Copy(*o.p_);
  if (detail::MayOutliveScope(p_.get())) detail::LeaveScope(*copy);
  p_ = std::move(copy);
  return *this;
}
BigFraction& BigFraction::operator=(BigFraction&& o) noexcept {
  if (o.p_ && detail::MayOutliveScope(p_.get())) detail::LeaveScope(*o.p_);
  p_.swap(o.p_);
  return *this;
}
BigFraction::~BigFraction() = default;

BigFraction BigFraction::Operator_Add(const BigFraction& x) const {
  const detail::OperationGuard guard;
  BigFraction r;
  // The result goes into the new r, never into an operand, and fmpq_add leaves it in lowest terms.
  fmpq_add(r.p_->v.get(), p_->v.get(), x.p_->v.get());
  return r;
}

BigFraction BigFraction::Operator_Subtract(const BigFraction& x) const {
  const detail::OperationGuard guard;
  BigFraction r;
  fmpq_sub(r.p_->v.get(), p_->v.get(), x.p_->v.get());
  return r;
}

BigFraction BigFraction::Operator_Multiply(const BigFraction& x) const {
  const detail::OperationGuard guard;
  BigFraction r;
  fmpq_mul(r.p_->v.get(), p_->v.get(), x.p_->v.get());
  return r;
}

BigFraction BigFraction::Operator_Divide(const BigFraction& x) const {
  // Checked before the guard, so a zero divisor costs no allocation.
  if (fmpq_is_zero(x.p_->v.get())) throw zqDivideByZeroException("division by zero");
  const detail::OperationGuard guard;
  BigFraction r;
  fmpq_div(r.p_->v.get(), p_->v.get(), x.p_->v.get());
  return r;
}

BigFraction BigFraction::Operator_Power(double x) const {
  // The negated comparison also catches NaN; 2.5 fails the floor test and -1 the first one.
  if (!(x >= 0) || std::isinf(x) || x != std::floor(x))
    throw zqArithmeticException("the exponent must be a whole number not below 0");
  const detail::OperationGuard guard;
  const fmpq* v = p_->v.get();
  BigFraction r;
  // 0, 1 and -1 stay small for every exponent; 0^0 is 1.
  if (fmpz_is_zero(fmpq_numref(v))) {
    // 0^0 gives 1 and 0^5 gives 0, without the size check below.
    fmpq_set_si(r.p_->v.get(), x == 0 ? 1 : 0, 1);
    return r;
  }
  if (fmpz_is_pm1(fmpq_numref(v)) && fmpz_is_one(fmpq_denref(v))) {
    // For -1 and x = 3, fmod gives 1, so the result is -1; for x = 4 it is 1.
    const bool odd = std::fmod(x, 2.0) != 0;
    fmpq_set_si(r.p_->v.get(), fmpz_is_one(fmpq_numref(v)) || !odd ? 1 : -1, 1);
    return r;
  }
  // Otherwise the result has x * log2(max(|num|, den)) bits; bound that before computing.
  const double bits = std::max(Log2Abs(fmpq_numref(v)), Log2Abs(fmpq_denref(v)));
  // For 3/2 the base has about 1.585 bits: x = 10^7 asks for 15.85 million bits and passes, x = 2
  // * 10^7 asks for 31.7 million and throws.
  if (x * bits > kMaxPowerBits)
    throw zqArithmeticException("the power would exceed " + std::to_string(static_cast<long>(kMaxPowerBits)) +
                                " bits");
  // The numerator and the denominator of the result, each as long as its base to the x.
  detail::RefuseUnlessAvailable(x * (Log2Abs(fmpq_numref(v)) + Log2Abs(fmpq_denref(v))) / 8);
  // The cast is exact: past the special cases the base has at least one bit, so the check above
  // keeps x at or below 2^24.
  fmpq_pow_si(r.p_->v.get(), v, static_cast<slong>(x));
  return r;
}

int BigFraction::Operator_Compare(std::int32_t x) const {
  const detail::OperationGuard guard;
  const int c = fmpq_cmp_si(p_->v.get(), x);
  // fmpq_cmp_si promises only a sign, so the value is pulled to -1, 0 or 1.
  return (c > 0) - (c < 0);
}

std::string BigFraction::Str() const {
  const detail::OperationGuard guard;
  // FLINT allocates the string itself when given nullptr; TakeFlintString receives that buffer.
  return detail::TakeFlintString(fmpq_get_str(nullptr, 10, p_->v.get()));
}

// Values are canonical, so equal numbers have equal parts whatever they were built from.
bool operator==(const BigFraction& a, const BigFraction& b) { return fmpq_equal(a.p_->v.get(), b.p_->v.get()); }

std::string Str(const BigFraction& x) { return x.Str(); }

BigInteger zqNum(const BigFraction& x) {
  const detail::OperationGuard guard;
  auto p = std::make_unique<BigInteger::Impl>();
  fmpz_set(p->v.get(), fmpq_numref(x.p_->v.get()));
  return BigInteger(std::move(p));
}

BigInteger zqDen(const BigFraction& x) {
  const detail::OperationGuard guard;
  auto p = std::make_unique<BigInteger::Impl>();
  // Always at least 1, as the fraction is kept in lowest terms with a positive denominator.
  fmpz_set(p->v.get(), fmpq_denref(x.p_->v.get()));
  return BigInteger(std::move(p));
}

}  // namespace zq
