/*
 * Exact rational matrices whose hidden state is shared by every copy and never changed once
 * shared; one empty instance serves every default-built and moved-from matrix. Invert computes
 * nothing: it makes a lazy inverse pointing at the original, whose entries and determinant are
 * worked out on first read and cached under that Impl's lock. A product with a lazy inverse
 * becomes one exact solve. Cached values of a matrix made outside the innermost scope leave the
 * scope's ring, and an assignment moves the shared storage out when the target may outlive the
 * scope.
 */
#include <utility>

#include "zq/ExactSolve.h"
#include "zq/FastRref.h"
#include "zq/Impl.h"
#include "zq/MatrixReader.h"

namespace zq {
namespace {

using detail::FmpqMat;

// Shared by every empty matrix, so that the default constructor and a move
// never allocate.
const std::shared_ptr<const BigMatrix::Impl> emptyMatrix = std::make_shared<const BigMatrix::Impl>(0, 0);

void CheckSquare(const BigMatrix::Impl& m, const char* what) {
  // For a 2 x 3 matrix the message reads "Det needs a square matrix, not 2 x 3".
  if (m.rows != m.cols)
    throw zqArithmeticException(std::string(what) + " needs a square matrix, not " + std::to_string(m.rows) +
                                " x " + std::to_string(m.cols));
}

// dst must already have the swapped shape: as many rows as src has columns.
void Transpose(fmpq_mat_struct* dst, const fmpq_mat_struct* src) {
  for (slong i = 0; i < fmpq_mat_nrows(src); ++i)
    for (slong j = 0; j < fmpq_mat_ncols(src); ++j)
      fmpq_set(fmpq_mat_entry(dst, j, i), fmpq_mat_entry(src, i, j));
}

// A false from SolveExact is reported as a singular A; X is then not to be used.
void Solve(fmpq_mat_struct* X, const fmpq_mat_struct* A, const fmpq_mat_struct* B) {
  if (!detail::SolveExact(X, A, B)) throw zqDivideByZeroException("the matrix is singular");
}

}  // namespace

// The shape is the original's; entries stay null until Entries first runs.
BigMatrix::Impl::Impl(std::shared_ptr<const Impl> invertedMatrix)
    : rows(invertedMatrix->rows), cols(invertedMatrix->cols), inverseOf(std::move(invertedMatrix)) {}

const fmpq_mat_struct* BigMatrix::Impl::Entries() const {
  // An explicit matrix filled its entries before being shared and never changes them, so it needs
  // no lock.
  if (!inverseOf) return entries->get();
  std::lock_guard guard(lock_);
  // The first reader computes under the lock; a reader that waited there finds the cache filled.
  if (!entries) {
    auto inverse = std::make_unique<FmpqMat>(rows, cols);
    // A 0 x 0 inverse is itself empty, with nothing to solve.
    if (rows > 0) {
      FmpqMat identity(rows, cols);
      fmpq_mat_one(identity.get());
      // Solving original times X = identity yields the inverse; Invert has already refused a zero
      // determinant.
      Solve(inverse->get(), inverseOf->Entries(), identity.get());
    }
    // Cached on a matrix made outside the innermost scope, the inverse
    // must outlive that scope.
    if (!home.IsInnermost()) detail::ScopeRelease().Move(inverse->get());
    entries = std::move(inverse);
  }
  return entries->get();
}

const fmpq* BigMatrix::Impl::Determinant() const {
  std::lock_guard guard(lock_);
  if (!det_) {
    detail::Fmpq d;
    if (inverseOf) {
      // The inverse's determinant is the reciprocal of the original's: 4 gives 1/4.
      fmpq_inv(d.get(), inverseOf->Determinant());
    } else if (rows == 0) {
      // The empty product: a 0 x 0 matrix has determinant 1.
      fmpq_one(d.get());
    } else {
      detail::DeterminantExact(d.get(), entries->get());
    }
    // As for the inverse above.
    if (!home.IsInnermost()) detail::ScopeRelease().Move(d.get());
    det_.emplace(std::move(d));
  }
  return det_->get();
}

void BigMatrix::Impl::LeaveScope() const noexcept {
  {
    std::lock_guard guard(lock_);
    // Only a scope of this thread is touched; otherwise the value stays and keeps that scope's
    // ring alive.
    if (home.IsScopeOfThisThread()) {
      const detail::NoThrowAllocations noThrow;
      try {
        detail::ScopeRelease release;
        if (entries) release.Move(entries->get());
        if (det_) release.Move(det_->get());
        home.Release();
      } catch (...) {  // the standard allocator's bad_alloc: the matrix stays in the scope
      }
    }
  }
  // Outside the lock, so each Impl's lock is held alone; Invert only ever points at an explicit
  // matrix, so this goes one level deep.
  if (inverseOf) inverseOf->LeaveScope();
}

BigMatrix::BigMatrix() : p_(emptyMatrix) {}
BigMatrix::BigMatrix(std::string_view inputString) : p_(detail::ReadMatrixText(inputString)) {}
BigMatrix::BigMatrix(std::shared_ptr<const Impl> p) : p_(std::move(p)) {}
BigMatrix::BigMatrix(const BigMatrix&) = default;
// The source is left holding the shared empty matrix, a valid 0 x 0 value, without allocating.
BigMatrix::BigMatrix(BigMatrix&& o) noexcept : p_(std::exchange(o.p_, emptyMatrix)) {}
// Matrices share their storage: one stored into an object that may outlive
// the innermost scope leaves that scope (see detail::MayOutliveScope).
BigMatrix& BigMatrix::operator=(const BigMatrix& o) {
  // Sharing the same storage needs nothing; otherwise the shared Impl leaves the scope for every
  // matrix that holds it.
  if (p_ != o.p_ && detail::MayOutliveScope(p_.get())) o.p_->LeaveScope();
  p_ = o.p_;
  return *this;
}
BigMatrix& BigMatrix::operator=(BigMatrix&& o) noexcept {
  if (p_ != o.p_ && detail::MayOutliveScope(p_.get())) o.p_->LeaveScope();
  // The swap hands the old storage to o, which releases it.
  p_.swap(o.p_);
  return *this;
}
BigMatrix::~BigMatrix() = default;

std::int64_t BigMatrix::NumRows() const { return p_->rows; }
std::int64_t BigMatrix::NumColumns() const { return p_->cols; }

BigFraction BigMatrix::GetElement(std::int64_t i, std::int64_t j) const {
  if (i < 0 || i >= p_->rows || j < 0 || j >= p_->cols)
    throw zqArithmeticException("element (" + std::to_string(i) + ", " + std::to_string(j) +
                                ") lies outside the " + std::to_string(p_->rows) + " x " +
                                std::to_string(p_->cols) + " matrix");
  const detail::OperationGuard guard;
  BigFraction r;
  // For a lazy inverse the first element read triggers the whole inversion.
  fmpq_set(r.p_->v.get(), fmpq_mat_entry(p_->Entries(), i, j));
  return r;
}

BigFraction BigMatrix::Det() const {
  CheckSquare(*p_, "Det");
  const detail::OperationGuard guard;
  BigFraction r;
  fmpq_set(r.p_->v.get(), p_->Determinant());
  return r;
}

BigMatrix BigMatrix::Invert() const {
  CheckSquare(*p_, "Invert");
  const detail::OperationGuard guard;
  // The inverse of a lazy inverse is the original itself, with no computation.
  if (p_->inverseOf) return BigMatrix(p_->inverseOf);
  // The determinant is computed and cached here, so a singular matrix is refused now, not at first
  // use of its inverse.
  if (fmpq_is_zero(p_->Determinant())) throw zqDivideByZeroException("the matrix is singular");
  return BigMatrix(std::make_shared<const Impl>(p_));
}

BigMatrix BigMatrix::Operator_Multiply(const BigMatrix& x) const {
  const Impl& a = *p_;
  const Impl& b = *x.p_;
  if (a.cols != b.rows)
    throw zqArithmeticException("cannot multiply a " + std::to_string(a.rows) + " x " + std::to_string(a.cols) +
                                " matrix by a " + std::to_string(b.rows) + " x " + std::to_string(b.cols) + " one");
  const detail::OperationGuard guard;
  auto r = std::make_shared<Impl>(a.rows, b.cols);
  if (a.rows == 0 || a.cols == 0 || b.cols == 0) return BigMatrix(std::move(r));  // all zero
  if (a.inverseOf) {
    // A^-1 B is one solve.
    Solve(r->entries->get(), a.inverseOf->Entries(), b.Entries());
  } else if (b.inverseOf) {
    // S C^-1 = (C^T^-1 S^T)^T, again one solve.
    const fmpq_mat_struct* c = b.inverseOf->Entries();
    // With a 2 x 3 S and C 3 x 3: C^T is 3 x 3, S^T and X^T are 3 x 2, and the result is 2 x 3.
    FmpqMat ct(b.cols, b.rows), st(a.cols, a.rows), xt(b.cols, a.rows);
    Transpose(ct.get(), c);
    Transpose(st.get(), a.Entries());
    Solve(xt.get(), ct.get(), st.get());
    Transpose(r->entries->get(), xt.get());
  } else {
    // Both sides explicit: an ordinary product.
    fmpq_mat_mul(r->entries->get(), a.Entries(), b.Entries());
  }
  return BigMatrix(std::move(r));
}

BigMatrix BigMatrix::ColumnAugment(const BigMatrix& y) const {
  const Impl& a = *p_;
  const Impl& b = *y.p_;
  if (a.rows != b.rows)
    throw zqArithmeticException("cannot augment a matrix of " + std::to_string(a.rows) + " rows with one of " +
                                std::to_string(b.rows));
  const detail::OperationGuard guard;
  // A 2 x 2 augmented with a 2 x 1 gives 2 x 3; y's columns start at offset a.cols.
  auto r = std::make_shared<Impl>(a.rows, a.cols + b.cols);
  fmpq_mat_struct* e = r->entries->get();
  const fmpq_mat_struct* ea = a.Entries();
  const fmpq_mat_struct* eb = b.Entries();
  for (slong i = 0; i < a.rows; ++i) {
    for (slong j = 0; j < a.cols; ++j) fmpq_set(fmpq_mat_entry(e, i, j), fmpq_mat_entry(ea, i, j));
    for (slong j = 0; j < b.cols; ++j) fmpq_set(fmpq_mat_entry(e, i, a.cols + j), fmpq_mat_entry(eb, i, j));
  }
  return BigMatrix(std::move(r));
}

BigMatrix BigMatrix::ReduceRowEchelon() const {
  const detail::OperationGuard guard;
  const Impl& a = *p_;
  auto r = std::make_shared<Impl>(a.rows, a.cols);
  // With no rows or columns there is nothing to reduce and the empty result is returned as made.
  if (a.rows > 0 && a.cols > 0) detail::ReducedRowEchelonExact(r->entries->get(), a.Entries());
  return BigMatrix(std::move(r));
}

}  // namespace zq
