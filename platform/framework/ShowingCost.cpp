#include "framework/ShowingCost.h"

#include <algorithm>
#include <bit>

namespace fw {
namespace {

// Measured with heaptrack and massif on Qt 6.4 (bench/e2e/show_cost), with
// some room to spare:
// - the document keeps the text, 2 bytes a character, in a buffer grown to
//   a power of two (20 MB of text take 32 MiB);
// - each line is a block of the document with a layout object of its own,
//   about 550 bytes (a text of 1,000,000 short lines);
// - a line is laid out whole, glyphs and all, about 34.5 bytes a character,
//   plus the block's own copy of the text, 2; counted as 40 for the
//   allocator's rounding (a line of 10,000,000 digits takes 399 MB in all
//   beyond the text).
// The text shaper's buffers and the glyph caches, up to some 250 KB kept from
// the first layouts on, are the program's, not the text's.
constexpr std::int64_t kBufferHeader = 64;
constexpr std::int64_t kBytesPerLine = 600;
constexpr std::int64_t kLayoutBytesPerCharacter = 40;

bool IsLineEnd(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

}  // namespace

TextShape ShapeOf(const QString& text) {
  TextShape shape;
  shape.characters = text.size();
  std::int64_t start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!IsLineEnd(text[i])) continue;
    shape.longestLine = std::max<std::int64_t>(shape.longestLine, i - start);
    ++shape.lines;
    start = i + 1;
  }
  shape.longestLine = std::max<std::int64_t>(shape.longestLine, text.size() - start);
  return shape;
}

std::int64_t BytesToShow(const TextShape& shape) {
  const auto document = std::bit_ceil(static_cast<std::uint64_t>(2 * shape.characters + kBufferHeader));
  return static_cast<std::int64_t>(document) + kBytesPerLine * shape.lines +
         kLayoutBytesPerCharacter * shape.longestLine;
}

}  // namespace fw
