// The component's own memory functions for GMP, MPFR and FLINT: they count the
// component's live bytes, hold it to a budget and throw zqOutOfMemoryException
// instead of aborting (see Memory.cpp).
#pragma once

#include <cstdint>

#include "zq/zq.h"

namespace zq::detail {

// While one lives on a thread, the component's allocations there never throw:
// they may go beyond the budget, and a refused one falls back on the
// emergency reserve. For the clears in destructors, which can allocate
// (FLINT's integer cache grows with flint_realloc).
class NoThrowAllocations {
 public:
  NoThrowAllocations() noexcept;
  ~NoThrowAllocations();
  NoThrowAllocations(const NoThrowAllocations&) = delete;
  NoThrowAllocations& operator=(const NoThrowAllocations&) = delete;
};

// The first local of every operation of the component that calls into GMP,
// MPFR or FLINT: when an allocation failed inside the operation, it empties
// the thread's library caches once the operation has unwound (see
// Memory.cpp). Costs one thread-local test otherwise.
class OperationGuard {
 public:
  OperationGuard() noexcept = default;
  ~OperationGuard();
  OperationGuard(const OperationGuard&) = delete;
  OperationGuard& operator=(const OperationGuard&) = delete;
};

// The computation scope whose ring may hold a value's blocks: the calling
// thread's innermost scope when the value was made (none outside any
// scope). While a value lives, its scope knows that it must not free its
// ring when it ends. A copy is a new value, made where it is made.
class ScopeHome {
 public:
  ScopeHome() noexcept;
  ScopeHome(const ScopeHome&) noexcept : ScopeHome() {}
  ScopeHome& operator=(const ScopeHome&) = delete;
  ~ScopeHome();

  // True when the value was made in the calling thread's innermost scope,
  // or outside any scope with none open now.
  bool IsInnermost() const noexcept;
  // True when the value belongs to a scope of the calling thread: only
  // there may this thread move it out of the scope's ring.
  bool IsScopeOfThisThread() const noexcept;
  // Once the value has moved out of its scope's ring: it belongs to no
  // scope any more.
  void Release() noexcept;

 private:
  ComputationScope::State* scope_;
};

// Takes a block of GMP's or FLINT's out of the ring that holds it (one of the
// calling thread's): no scope frees it any more, only its owner.
void ReleaseBlockFromScopes(const void* p) noexcept;

// Bytes the component may still take: what is left of the budget of the open
// computation scope (or of a test budget), else what the process can get now.
std::int64_t AvailableBytes();

// Throws zqOutOfMemoryException at once when a computation needs more than
// AvailableBytes().
void RefuseUnlessAvailable(double neededBytes);

}  // namespace zq::detail
