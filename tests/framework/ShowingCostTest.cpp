// What showing a text costs: the shape the estimate starts from, and the
// estimate held against what Qt really takes when a text area shows a text.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QCoreApplication>
#include <algorithm>

#include "framework/Controls.h"
#include "framework/ShowingCost.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SHOWING_COST_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SHOWING_COST_SANITIZER 1
#endif
#endif
#ifndef SHOWING_COST_SANITIZER
#define SHOWING_COST_SANITIZER 0
#endif

namespace {

// Every line end that starts a new block of the document counts.
TEST(ShowingCost, ShapeCountsLinesAndTheLongestOne) {
  const struct {
    QString text;
    fw::TextShape shape;
  } cases[] = {
      {"", {0, 1, 0}},
      {"12345", {5, 1, 5}},
      {"1\n22\n333", {8, 3, 3}},
      {"333\n", {4, 2, 3}},
      {"1\r\n4444\r55", {10, 4, 4}},
      {QStringLiteral("22") + QChar::ParagraphSeparator + "1", {4, 2, 2}},
  };
  for (const auto& c : cases) {
    const fw::TextShape shape = fw::ShapeOf(c.text);
    EXPECT_EQ(shape.characters, c.shape.characters) << c.text.toStdString();
    EXPECT_EQ(shape.lines, c.shape.lines) << c.text.toStdString();
    EXPECT_EQ(shape.longestLine, c.shape.longestLine) << c.text.toStdString();
  }
}

QString Line(int characters) {
  QString s(characters, QLatin1Char('7'));
  for (int i = 0; i < characters; i += 3) s[i] = QLatin1Char('0' + i % 10);
  return s;
}

// The estimate must cover what the area takes, else a result the program
// thinks it can show still exhausts the memory; and be no more than some
// two and a half times that, else results that fit are refused. The heap is
// read after writing, when the area holds the layout of the text's lines,
// and after painting, when it holds a layout object for every line.
class ShownText : public ::testing::TestWithParam<const char*> {};

TEST_P(ShownText, TakesNoMoreThanEstimatedNorMuchLess) {
  if (SHOWING_COST_SANITIZER) GTEST_SKIP() << "the sanitizers' allocators do not report the heap through mallinfo2";
  const std::string kind = GetParam();
  QString text;
  if (kind == "one long line") text = Line(400000);
  if (kind == "rows") {
    for (int i = 0; i < 40; ++i) text += Line(10000) + QLatin1Char('\n');
  }
  if (kind == "short lines") {
    for (int i = 0; i < 40000; ++i) text += Line(9) + QLatin1Char('\n');
  }
  fw::TextArea area;
  area.resize(400, 300);
  area.show();
  // Shown once before: the font, the glyph caches and the text shaper's
  // buffers, which the first layouts of a program fill and keep, are not
  // what this text costs.
  area.SetText(text);
  QCoreApplication::processEvents();
  area.viewport()->repaint();
  area.SetText(QString());
  QCoreApplication::processEvents();
  const auto heap = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
  const double before = heap();
  area.SetText(text);
  const double written = heap();
  QCoreApplication::processEvents();
  area.viewport()->repaint();
  const double taken = std::max(written, heap()) - before;
  const auto estimate = static_cast<double>(fw::BytesToShow(fw::ShapeOf(text)));
  EXPECT_LE(taken, estimate);
  EXPECT_GE(taken * 2.5, estimate);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShownText, ::testing::Values("one long line", "rows", "short lines"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
