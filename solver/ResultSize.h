// The sizes of a Solve's result texts, known from its result before they are
// made: upper bounds, for telling whether the memory to make and show them is
// there.
#pragma once

#include <cstdint>

#include "framework/ShowingCost.h"
#include "zq/zq.h"

namespace ResultSize {

// MatrixText::outMod2(m) and MatrixText::outModzq(m), at the output digits
// in force.
fw::TextShape ExactLayout(const zq::BigMatrix& m);
fw::TextShape FloatingLayout(const zq::BigMatrix& m);

// The text of x alone, exact and in floating point.
fw::TextShape Exact(const zq::BigFraction& x);
fw::TextShape Floating();

// a's text, then b's from a line of its own.
fw::TextShape Then(const fw::TextShape& a, const fw::TextShape& b);
// A line of message text.
fw::TextShape Line(std::int64_t characters);

}  // namespace ResultSize
