/*
 * Arbitrary-size integers on FLINT's fmpz, held behind a unique pointer to hidden state, built and
 * copied in helpers before an object takes them, with scope-aware assignments as for the other
 * value classes, a sign comparison, decimal text and a checked narrowing to 32 bits.
 */
#include <climits>

#include "zq/Impl.h"

namespace zq {
namespace {

// Made whole before an object holds it (see BigFraction.cpp).
std::unique_ptr<BigInteger::Impl> FromInteger(std::int64_t v) {
  const detail::OperationGuard guard;
  auto p = std::make_unique<BigInteger::Impl>();
  fmpz_set_si(p->v.get(), v);
  return p;
}

std::unique_ptr<BigInteger::Impl> Copy(const BigInteger::Impl& o) {
  const detail::OperationGuard guard;
  return std::make_unique<BigInteger::Impl>(o);
}

}  // namespace

BigInteger::BigInteger() : p_(std::make_unique<Impl>()) {}
BigInteger::BigInteger(std::int64_t v) : p_(FromInteger(v)) {}
BigInteger::BigInteger(std::unique_ptr<Impl> p) : p_(std::move(p)) {}
BigInteger::BigInteger(const BigInteger& o) : p_(Copy(*o.p_)) {}
BigInteger::BigInteger(BigInteger&&) noexcept = default;
BigInteger& BigInteger::operator=(const BigInteger& o) {
  if (this == &o) return *this;
  auto copy = Copy(*o.p_);
  if (detail::MayOutliveScope(p_.get())) detail::LeaveScope(*copy);
  p_ = std::move(copy);
  return *this;
}
BigInteger& BigInteger::operator=(BigInteger&& o) noexcept {
  if (o.p_ && detail::MayOutliveScope(p_.get())) detail::LeaveScope(*o.p_);
  p_.swap(o.p_);
  return *this;
}
BigInteger::~BigInteger() = default;

int BigInteger::Operator_Compare(std::int32_t x) const {
  const int c = fmpz_cmp_si(p_->v.get(), x);
  // fmpz_cmp_si promises only a sign, so the value is pulled to -1, 0 or 1.
  return (c > 0) - (c < 0);
}

std::string BigInteger::Str() const {
  const detail::OperationGuard guard;
  return detail::TakeFlintString(fmpz_get_str(nullptr, 10, p_->v.get()));
}

std::int32_t zqEquateINT32_BI(const BigInteger& x) {
  const fmpz* v = x.impl().v.get();
  // 2^31 is one past INT32_MAX and throws; -2^31 passes.
  if (fmpz_cmp_si(v, INT32_MIN) < 0 || fmpz_cmp_si(v, INT32_MAX) > 0)
    throw zqArithmeticException("integer outside the 32-bit range");
  // Within the 32-bit range the value fits an slong, so fmpz_get_si returns it exactly.
  return static_cast<std::int32_t>(fmpz_get_si(v));
}

}  // namespace zq
