// MPFR keeps per-thread state: the exponent range, the flags, the default
// precision and rounding. Its functions widen the exponent range while they
// work and restore it on return, but an allocation failure (thrown through
// MPFR's frames) skips that, and the worker thread keeps the widened range
// for the rest of the run. A conversion holds one of these for its duration.
#pragma once

#include <mpfr.h>

namespace zq::detail {

class MpfrThreadState {
 public:
  MpfrThreadState() noexcept
      : emin_(mpfr_get_emin()),
        emax_(mpfr_get_emax()),
        flags_(mpfr_flags_save()),
        precision_(mpfr_get_default_prec()),
        rounding_(mpfr_get_default_rounding_mode()) {}
  ~MpfrThreadState() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
    mpfr_flags_restore(flags_, MPFR_FLAGS_ALL);
    mpfr_set_default_prec(precision_);
    mpfr_set_default_rounding_mode(rounding_);
  }
  MpfrThreadState(const MpfrThreadState&) = delete;
  MpfrThreadState& operator=(const MpfrThreadState&) = delete;

 private:
  mpfr_exp_t emin_;
  mpfr_exp_t emax_;
  mpfr_flags_t flags_;
  mpfr_prec_t precision_;
  mpfr_rnd_t rounding_;
};

}  // namespace zq::detail
