#include "solver/ResultSize.h"

#include <algorithm>
#include <vector>

namespace ResultSize {
namespace {

// Besides its digits a fraction's text has at most a sign and a "/"; a
// floating-point one a sign, a point and an exponent of up to 20 digits.
constexpr std::int64_t kFractionMarks = 2;
constexpr std::int64_t kFloatingMarks = 32;

// The table layout: every column but the last as wide as its longest cell and
// two blanks, every row ended by a line end.
template <class CellLength>
fw::TextShape Layout(const zq::BigMatrix& m, CellLength cellLength) {
  const std::int64_t rows = m.NumRows(), cols = m.NumColumns();
  std::vector<std::int64_t> longest(static_cast<std::size_t>(std::max<std::int64_t>(cols, 0)), 0);
  for (std::int64_t i = 0; i < rows; ++i)
    for (std::int64_t j = 0; j < cols; ++j)
      longest[static_cast<std::size_t>(j)] = std::max(longest[static_cast<std::size_t>(j)], cellLength(i, j));
  std::int64_t line = 0;
  for (const std::int64_t width : longest) line += width + 2;
  return {rows * (line + 1), std::max<std::int64_t>(rows, 1), line};
}

std::int64_t FloatingLength() { return zq::zqGetOutputPrecision() + kFloatingMarks; }

}  // namespace

fw::TextShape ExactLayout(const zq::BigMatrix& m) {
  return Layout(m, [&m](std::int64_t i, std::int64_t j) { return zq::zqDigits(m.GetElement(i, j)) + kFractionMarks; });
}

fw::TextShape FloatingLayout(const zq::BigMatrix& m) {
  return Layout(m, [](std::int64_t, std::int64_t) { return FloatingLength(); });
}

fw::TextShape Exact(const zq::BigFraction& x) { return Line(zq::zqDigits(x) + kFractionMarks); }

fw::TextShape Floating() { return Line(FloatingLength()); }

fw::TextShape Then(const fw::TextShape& a, const fw::TextShape& b) {
  return {a.characters + 1 + b.characters, a.lines + b.lines, std::max(a.longestLine, b.longestLine)};
}

fw::TextShape Line(std::int64_t characters) { return {characters, 1, characters}; }

}  // namespace ResultSize
