// What a text costs in memory to show in a TextArea, so that an action can
// tell before it writes a result whether the memory is there: the toolkit
// does not survive every allocation that fails while it lays a text out, and
// under a cgroup's limit the kernel kills the program instead.
#pragma once

#include <QString>
#include <cstdint>

namespace fw {

// The size of a text as the text areas see it, in UTF-16 code units.
struct TextShape {
  std::int64_t characters = 0;
  std::int64_t lines = 1;        // paragraphs: line ends + 1
  std::int64_t longestLine = 0;  // characters of the longest one
};

TextShape ShapeOf(const QString& text);

// The most that TextArea::SetText of such a text takes, beyond the text
// itself: the document's copy of it, a block for each line, and the layout of
// the longest line, which the area builds whole (also on every repaint).
std::int64_t BytesToShow(const TextShape& shape);

}  // namespace fw
