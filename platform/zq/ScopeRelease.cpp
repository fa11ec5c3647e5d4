#include "zq/ScopeRelease.h"

#include <unistd.h>

#include <cstdint>
#include <exception>

#include "zq/Memory.h"

// FLINT's: empties its thread cache of integer structs.
extern "C" void _fmpz_cleanup_mpz_content(void);

namespace zq::detail {
namespace {

// FLINT 2.9 hands out the structs of its big integers from blocks of 16
// pages that it allocates itself (fmpz/link/fmpz_single.c); the start of
// each page points at the start of its block.
const void* BlockOfIntegerStruct(const __mpz_struct* z) {
  static const std::uintptr_t pageMask = ~(static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) - 1);
  const auto* page = reinterpret_cast<const fmpz_block_header_s*>(reinterpret_cast<std::uintptr_t>(z) & pageMask);
  return page->address;
}

}  // namespace

ScopeRelease::ScopeRelease() : uncaughtAtStart_(std::uncaught_exceptions()) { _fmpz_cleanup_mpz_content(); }

ScopeRelease::~ScopeRelease() {
  NoThrowAllocations guard;
  _fmpz_cleanup_mpz_content();  // the fresh blocks' unused structs
  if (std::uncaught_exceptions() == uncaughtAtStart_) {
    for (const __mpz_struct* z : moved_) {
      ReleaseBlockFromScopes(z->_mp_d);
      ReleaseBlockFromScopes(BlockOfIntegerStruct(z));
    }
  }
  for (fmpz& old : replaced_) fmpz_clear(&old);
}

void ScopeRelease::Move(fmpz* z) {
  if (!COEFF_IS_MPZ(*z)) return;
  replaced_.reserve(replaced_.size() + 1);
  moved_.reserve(moved_.size() + 1);
  fmpz copy;
  fmpz_init(&copy);
  try {
    fmpz_set(&copy, z);
  } catch (...) {
    NoThrowAllocations guard;
    fmpz_clear(&copy);
    throw;
  }
  fmpz_swap(&copy, z);
  replaced_.push_back(copy);
  moved_.push_back(COEFF_TO_PTR(*z));
}

void ScopeRelease::Move(fmpq* q) {
  Move(fmpq_numref(q));
  Move(fmpq_denref(q));
}

void ScopeRelease::Move(fmpq_mat_struct* m) {
  ReleaseBlockFromScopes(m->rows);
  ReleaseBlockFromScopes(m->entries);
  for (slong i = 0; i < m->r; ++i)
    for (slong j = 0; j < m->c; ++j) Move(fmpq_mat_entry(m, i, j));
}

void ScopeRelease::Move(mpfr_ptr x) {
  // MPFR keeps the size of the mantissa's block in the limb before it.
  ReleaseBlockFromScopes(x->_mpfr_d - 1);
}

}  // namespace zq::detail
