// Moves a value out of the calling thread's computation scopes, so that no
// scope's end frees any of it: for a value that outlives the scope it was
// computed in (stored into an object made outside it, or cached on one).
// Only for values of the calling thread.
#pragma once

#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpz.h>
#include <mpfr.h>

#include <vector>

namespace zq::detail {

// The digits of an integer are blocks of their own, released from the ring.
// Its struct lies in one of FLINT's blocks of 4064 of them, shared with the
// scope's temporaries (a failure leaks some of those, which keep FLINT from
// ever freeing the block) and handed out again by FLINT's thread cache when
// cleared. So each big integer is copied into a struct of a fresh block:
// the cache is emptied before and after, so that the fresh block holds the
// copies only, and once all are made it is released from the ring too.
// FLINT frees it when the last copy is cleared. (A value of more than 4064
// big integers fills a block completely; such a block's structs go back to
// the cache when cleared, and a later failure may then keep it.)
//
// Allocates, so it may throw zqOutOfMemoryException (not under
// NoThrowAllocations); the value is then whole, partly moved, and the
// fresh blocks stay in the scope's ring.
class ScopeRelease {
 public:
  ScopeRelease();
  ~ScopeRelease();
  ScopeRelease(const ScopeRelease&) = delete;
  ScopeRelease& operator=(const ScopeRelease&) = delete;

  void Move(fmpz* z);
  void Move(fmpq* q);
  void Move(fmpq_mat_struct* m);
  void Move(mpfr_ptr x);

 private:
  std::vector<fmpz> replaced_;           // the integers' old structs, cleared last
  std::vector<const __mpz_struct*> moved_;  // the copies' structs
  int uncaughtAtStart_;
};

}  // namespace zq::detail
