/*
 * Holds floating-point values from the MPFR library behind a pointer to hidden state, with a
 * working precision in decimal digits that sets the bit size of new values and an output precision
 * used when writing them. Operations that allocate run under an OperationGuard, and those that
 * call MPFR also under an MpfrThreadState. Each assignment copies first, so a failing copy leaves
 * the target unchanged. When the target may outlive the innermost scope, the new value then leaves
 * the scope's ring before the target takes it.
 */
#include <algorithm>
#include <atomic>
#include <cmath>

#include "zq/Impl.h"
#include "zq/MpfrThreadState.h"

namespace zq {
namespace {

// Read without a lock by each operation and written by zqSetPrecision; a change reaches only
// values made afterwards by Zero and zqEquateBF_BFR.
std::atomic<std::int32_t> workingDigits{kInitialPrecision};
std::atomic<std::int32_t> outputDigits{kInitialOutputPrecision};

// Decimal digits to bits, with a few guard bits.
mpfr_prec_t BitsFor(std::int32_t digits) {
  // The factor is log2 10; for 50 digits, 50 times it is 166.096, rounded up to 167, plus 8 gives
  // 175 bits.
  return static_cast<mpfr_prec_t>(std::ceil(digits * 3.321928094887362)) + 8;
}

// Frees a string that mpfr_asprintf allocated.
struct MpfrStringFree {
  void operator()(char* s) const { mpfr_free_str(s); }
};

std::unique_ptr<BigFloat::Impl> Zero() {
  const detail::OperationGuard guard;
  return std::make_unique<BigFloat::Impl>(BitsFor(workingDigits.load()));
}

std::unique_ptr<BigFloat::Impl> Copy(const BigFloat::Impl& o) {
  const detail::OperationGuard guard;
  const detail::MpfrThreadState mpfrState;
  return std::make_unique<BigFloat::Impl>(o);
}

}  // namespace

BigFloat::BigFloat() : p_(Zero()) {}
BigFloat::BigFloat(std::unique_ptr<Impl> p) : p_(std::move(p)) {}
BigFloat::BigFloat(const BigFloat& o) : p_(Copy(*o.p_)) {}
BigFloat::BigFloat(BigFloat&&) noexcept = default;
BigFloat& BigFloat::operator=(const BigFloat& o) {
  if (this == &o) return *this;
  auto copy = Copy(*o.p_);
  // Either the target held a value made outside the innermost scope, or it held none after a move.
  if (detail::MayOutliveScope(p_.get())) detail::LeaveScope(*copy);
  p_ = std::move(copy);
  return *this;
}
BigFloat& BigFloat::operator=(BigFloat&& o) noexcept {
  // A moved-from source holds no value and has nothing to move out; the swap hands the old value
  // to o, which frees it.
  if (o.p_ && detail::MayOutliveScope(p_.get())) detail::LeaveScope(*o.p_);
  p_.swap(o.p_);
  return *this;
}
BigFloat::~BigFloat() = default;

// An out-of-range request is pulled to the nearest bound rather than refused.
void zqSetPrecision(std::int32_t prec) { workingDigits = std::clamp(prec, kMinPrecision, kMaxPrecision); }
void zqSetOutputPrecision(std::int32_t prec) {
  outputDigits = std::clamp(prec, kMinPrecision, kMaxOutputPrecision);
}
std::int32_t zqGetPrecision() { return workingDigits; }
std::int32_t zqGetOutputPrecision() { return outputDigits; }

BigFloat zqEquateBF_BFR(const BigFraction& x) {
  const detail::OperationGuard guard;
  const detail::MpfrThreadState mpfrState;
  auto p = std::make_unique<BigFloat::Impl>(BitsFor(workingDigits.load()));
  detail::Mpq q;
  fmpq_get_mpq(q.get(), x.impl().v.get());
  // MPFR takes a GMP rational, hence the copy into q; the result is rounded to nearest at the
  // working precision.
  mpfr_set_q(p->v.get(), q.get(), MPFR_RNDN);
  // A fraction too large for the exponent range turns into an infinity, which mpfr_number_p
  // rejects.
  if (!mpfr_number_p(p->v.get())) throw zqArithmeticException("the fraction lies outside the floating-point range");
  return BigFloat(std::move(p));
}

std::string Str(const BigFloat& x) {
  const detail::OperationGuard guard;
  const detail::MpfrThreadState mpfrState;
  char* raw = nullptr;
  // Writes outputDigits significant digits in the style of %g, rounded to nearest; a negative
  // count means the write failed.
  if (mpfr_asprintf(&raw, "%.*RNg", static_cast<int>(outputDigits.load()), x.impl().v.get()) < 0 || !raw)
    throw zqArithmeticException("cannot write the floating-point number");
  // The owner frees the buffer also when building the std::string throws.
  std::unique_ptr<char, MpfrStringFree> owner(raw);
  return std::string(raw);
}

}  // namespace zq
