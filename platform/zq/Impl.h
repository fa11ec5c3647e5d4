// The hidden state behind the public value classes.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "zq/FlintRaii.h"
#include "zq/Memory.h"
#include "zq/ScopeRelease.h"
#include "zq/zq.h"

namespace zq {

// Each value knows the computation scope it was made in (see ScopeHome).
struct BigInteger::Impl {
  detail::Fmpz v;
  detail::ScopeHome home;
};

struct BigFraction::Impl {
  detail::Fmpq v;  // always canonical (lowest terms, positive denominator)
  detail::ScopeHome home;
};

struct BigFloat::Impl {
  explicit Impl(mpfr_prec_t bits) : v(bits) {}
  detail::Mpfr v;
  detail::ScopeHome home;
};

// A matrix is either explicit (its entries are stored) or the inverse of an
// explicit square matrix, kept unevaluated: the product of such an inverse
// with a matrix is then one exact solve instead of an inversion and a product.
// Both kinds are immutable once shared; the caches below are filled at most
// once, under the lock.
struct BigMatrix::Impl {
  Impl(slong rows, slong cols) : rows(rows), cols(cols), entries(std::make_unique<detail::FmpqMat>(rows, cols)) {}
  explicit Impl(std::shared_ptr<const Impl> invertedMatrix);

  bool IsLazyInverse() const { return inverseOf != nullptr; }
  // The stored entries; for a lazy inverse the inverse, computed on first use.
  const fmpq_mat_struct* Entries() const;
  // The determinant, computed on first use.
  const fmpq* Determinant() const;
  // This matrix (with what it caches, and the matrix it is the inverse of)
  // is about to outlive the scope it was made in (see detail::LeaveScope).
  void LeaveScope() const noexcept;

  const slong rows;
  const slong cols;
  const std::shared_ptr<const Impl> inverseOf;  // set for a lazy inverse only

  // Filled by the maker of an explicit matrix before it is shared; for a lazy
  // inverse null until first read.
  mutable std::unique_ptr<detail::FmpqMat> entries;
  mutable detail::ScopeHome home;

 private:
  mutable std::mutex lock_;
  mutable std::optional<detail::Fmpq> det_;
  friend class BigMatrix;
};

namespace detail {

// An object holding `held` may outlive the innermost scope when its value
// was made outside it (or it holds none: moved from). A value stored into
// it must then leave the scope's ring, or the scope's end would free it.
template <class Impl>
bool MayOutliveScope(const Impl* held) noexcept {
  return !held || !held->home.IsInnermost();
}

// A value about to outlive the scope it was made in moves out of the
// scope's ring (see ScopeRelease). Only from a scope of this thread; a value
// of another thread's scope keeps that scope from freeing its ring (see
// ScopeHome), and so does one that could not be moved. For assignments,
// which must not fail half-way: it may pass the budget.
template <class Impl>
void LeaveScope(Impl& value) noexcept {
  if (!value.home.IsScopeOfThisThread()) return;
  const NoThrowAllocations noThrow;
  try {
    ScopeRelease().Move(value.v.get());
  } catch (...) {  // the standard allocator's bad_alloc: the value stays in the scope
    return;
  }
  value.home.Release();
}

}  // namespace detail
}  // namespace zq
