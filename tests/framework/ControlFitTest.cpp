// Texts fitted to the rects the designs give them at the desktop's usual font
// sizes: labels grow into free room, captions and fixed texts shrink.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <optional>

#include "framework/Controls.h"
#include "framework/TestSupport.h"

namespace {

// The one family every desktop-font scope here uses, so the widths and pixel sizes the cases
// expect are all measured in it.
const QString kSans = QStringLiteral("DejaVu Sans");

// QFontInfo gives the pixel size the font actually resolved to, so fonts set in points and fonts
// set in pixels compare in one unit.
int PixelSize(const QWidget& w) { return QFontInfo(w.font()).pixelSize(); }

// The same font one pixel larger.
QFont OnePixelLarger(const QWidget& w) {
  // Used to show that a shrunk font is the largest that fits: if the text overflows its room in
  // this font, no larger font would have fitted either.
  QFont f = w.font();
  f.setPixelSize(PixelSize(w) + 1);
  return f;
}

// A label in a content area, with one other control that may stand in its way.
struct LabelCase {
  // Shown as the test's name in gtest output through PrintTo and the instantiation's name
  // generator.
  const char* name;
  // Width of the parent area; its height is always 200, so only the right edge can limit the
  // label.
  int contentWidth;
  std::optional<QRect> other;  // another control in the content area
  int expectedWidth;           // 0: the text's own width at the desktop's font
  // Whether the label's font is expected below 16 px, which is the pixel size a 12 pt desktop font
  // resolves to.
  bool smallerFont;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LabelFit : public testing::TestWithParam<LabelCase> {};

// "Coefficient matrix:" is 148 px wide at 12 pt; its design gives it 128.
TEST_P(LabelFit, GrowsIntoFreeRoomOnlyAndShrinksItsFontOnlyWhereItMust) {
  const LabelCase& c = GetParam();
  // The desktop font stays at 12 pt only while this object lives; the later test shows the label's
  // font going back once such a scope ends.
  fw::test::DesktopFont desktop(kSans, 12);
  QWidget content;
  content.resize(c.contentWidth, 200);
  if (c.other) {
    // Owned by content through its Qt parent and deleted with it; the button is built before the
    // label, so the label's fitting can already see it.
    auto& other = *new fw::PushButton(&content);
    other._SetProperties({.Name = "Other", .Class = fw::ControlClass::PushButton, .Left = c.other->left(),
                          .Top = c.other->top(), .Width = c.other->width(), .Height = c.other->height(),
                          .Text = "Go"});
  }
  // Designed at 20,20 with width 128, 20 px short of the text's 148 px at 12 pt, so each case must
  // either widen the label or shrink its font.
  auto& label = *new fw::Label(&content);
  label._SetProperties({.Name = "Label1", .Left = 20, .Top = 20, .Width = 128, .Height = 23,
                        .Text = "Coefficient matrix:", .Multiline = false});
  const QRect r = label.geometry();
  // Flags 0 measure the single line as it is drawn; this width is what the label grows to when
  // nothing stands in its way.
  const QSize text = label.fontMetrics().size(0, label.text());
  // Worked cases: with free room the width is 148 (the text's own). A button at x 150 allows 130,
  // right edge 149. A button at x 148 allows only the designed 128. A 150 px wide area allows
  // right edge 149, again 130.
  const int expectedWidth = c.expectedWidth ? c.expectedWidth : text.width();
  EXPECT_EQ(r, QRect(20, 20, expectedWidth, 23));
  // contentsRect leaves out the label's margins, so the text must fit inside those as well.
  EXPECT_LE(text.width(), label.contentsRect().width()) << "the text is cut";
  EXPECT_LE(text.height(), label.contentsRect().height());
  EXPECT_LE(r.right(), c.contentWidth - 1) << "past the content area";
  if (c.other) {
    // QRect::intersects is false for rects that only touch, so right edge 149 against left edge
    // 150 counts as clear.
    EXPECT_FALSE(r.intersects(*c.other)) << "over another control";
  }
  EXPECT_EQ(PixelSize(label) < 16, c.smallerFont);
  if (c.smallerFont) {
    // The text one pixel larger must exceed the label's width, otherwise the font was shrunk
    // further than the room required.
    EXPECT_GT(QFontMetrics(OnePixelLarger(label)).horizontalAdvance(label.text()), r.width())
        << "the font is smaller than it needs to be";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelFit,
    testing::Values(LabelCase{"FreeRightSide", 725, std::nullopt, 0, false},
                    LabelCase{"ControlFarRight", 725, QRect(435, 21, 187, 20), 0, false},
                    LabelCase{"ControlBelowIsNotInTheWay", 725, QRect(20, 55, 403, 293), 0, false},
                    LabelCase{"ControlRightBeside", 725, QRect(150, 30, 80, 20), 130, true},
                    LabelCase{"ControlTouchingTheDesignedEdge", 725, QRect(148, 20, 80, 20), 128, true},
                    LabelCase{"NarrowContentArea", 150, std::nullopt, 130, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps the designed 128 at 9 pt, widens to the text at 12 pt, and returns to 128 at 9 pt once the
// larger desktop font's scope ends, all without setting the label's properties again.
TEST(LabelFitTest, FollowsTheDesktopFontWhenItChanges) {
  fw::test::DesktopFont small(kSans, 9);
  QWidget content;
  content.resize(725, 200);
  auto& label = *new fw::Label(&content);
  label._SetProperties({.Name = "Label1", .Left = 20, .Top = 20, .Width = 128, .Height = 23,
                        .Text = "Coefficient matrix:", .Multiline = false});
  EXPECT_EQ(label.geometry(), QRect(20, 20, 128, 23));  // fits as designed
  {
    fw::test::DesktopFont large(kSans, 12);
    EXPECT_EQ(PixelSize(label), 16);
    // The label follows the desktop change without being set up again; its width equals the text's
    // width in the new font.
    EXPECT_EQ(label.width(), label.fontMetrics().size(0, label.text()).width());
  }
  EXPECT_EQ(label.font().pointSizeF(), 9.0);
  EXPECT_EQ(label.geometry(), QRect(20, 20, 128, 23)) << "back to the designed width";
}

// The caption fits the rect the style draws it in, in the largest font that
// does.
TEST(PushButtonFitTest, CaptionFitsTheStylesLabelRect) {
  const struct {
    const char* caption;
    int width;
  } buttons[] = {{"Solve", 80}, {"Set DecPrec", 106}, {"Add", 80}, {"x^y", 80}, {"Div", 80}};
  // Each caption is checked at every common desktop size, and each time with a freshly built
  // button.
  for (double points : {9.0, 10.0, 11.0, 12.0}) {
    fw::test::DesktopFont desktop(kSans, points);
    for (const auto& b : buttons) {
      SCOPED_TRACE(testing::Message() << '"' << b.caption << "\" at " << points << " pt");
      fw::PushButton button;
      button._SetProperties({.Name = "PushButton1", .Class = fw::ControlClass::PushButton, .Left = 10, .Top = 10,
                             .Width = b.width, .Height = 20, .Text = b.caption});
      EXPECT_EQ(button.geometry(), QRect(10, 10, b.width, 20));
      QStyleOptionButton option;
      option.initFrom(&button);
      option.text = button.text();
      // The rect the style draws the caption in, inside the frame and padding, not the whole
      // button.
      const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
      // TextShowMnemonic measures the caption as drawn, with any & marker hidden rather than
      // counted as a character.
      const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
      EXPECT_LE(text.width(), room.width());
      EXPECT_LE(text.height(), room.height());
      // Only a font that differs from the application's has been shrunk; for that font the next
      // pixel size up must fail to fit in width or height.
      if (button.font() != QApplication::font()) {
        const QSize larger = QFontMetrics(OnePixelLarger(button)).size(Qt::TextShowMnemonic, button.text());
        EXPECT_TRUE(larger.width() > room.width() || larger.height() > room.height()) << "shrunk more than needed";
      }
    }
  }
}

TEST(TextFieldFitTest, ItsLineFitsTheFieldsHeight) {
  for (double points : {9.0, 10.0, 11.0, 12.0}) {
    fw::test::DesktopFont desktop(kSans, points);
    SCOPED_TRACE(testing::Message() << points << " pt");
    fw::TextField field;
    field._SetProperties({.Name = "TextFieldDecPrec", .Class = fw::ControlClass::TextField, .Left = 199, .Top = 19,
                          .Width = 80, .Height = 22, .Alignment = 2});
    field.SetText("15");
    QStyleOptionFrame option;
    option.initFrom(&field);
    // Without lineWidth the style does not take the frame away, and the contents rect would come
    // out too large.
    option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
    const QRect room = field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    EXPECT_LE(field.fontMetrics().height(), room.height());
    EXPECT_LE(field.fontMetrics().horizontalAdvance("15"), room.width());
  }
}

// The about window's area: a fixed text in 264 x 112, wrapping, read-only.
fw::ControlDesign FixedTextArea(const QString& text, bool readOnly = true) {
  // Alignment 2 centres the lines horizontally; no horizontal bar, so the text wraps at 264 and
  // only its height can overflow.
  return {.Name = "TextAreaAbout", .Class = fw::ControlClass::TextArea, .Left = 20, .Top = 20, .Width = 264,
          .Height = 112, .Text = text, .LockRight = true, .LockBottom = true, .ReadOnly = readOnly,
          .Alignment = 2, .ScrollbarHorizontal = false};
}

// Lines are separated by carriage returns, which the area reads back as line ends.
const QString kAboutText =
    QStringLiteral("\rMorvessa 1.0\rExact solutions of linear systems\rwith fractions of unlimited length");

// Showing and processing events lays the text out, so the scroll bar ranges are real; a maximum of
// 0 on both means there is nothing to scroll.
bool ShowsWithoutScrolling(fw::TextArea& area) {
  area.show();
  QCoreApplication::processEvents();
  return area.verticalScrollBar()->maximum() == 0 && area.horizontalScrollBar()->maximum() == 0;
}

TEST(TextAreaFitTest, FixedTextShowsWholeWithoutScrolling) {
  for (double points : {9.0, 10.0, 11.0, 12.0}) {
    fw::test::DesktopFont desktop(kSans, points);
    SCOPED_TRACE(testing::Message() << points << " pt");
    fw::TextArea area;
    area._SetProperties(FixedTextArea(kAboutText));
    EXPECT_TRUE(ShowsWithoutScrolling(area));
  }
}

TEST(TextAreaFitTest, FixedTextTooLongForAnyFontKeepsItsFontAndScrolls) {
  QString text = QStringLiteral("line");
  // 41 lines, more than 112 px can hold in any readable size, so no fitting font exists.
  for (int i = 0; i < 40; ++i) text += QStringLiteral("\rline");
  fw::test::DesktopFont desktop(kSans, 11);
  fw::TextArea area;
  area._SetProperties(FixedTextArea(text));
  // When no size fits, the font is not shrunk at all and stays at the desktop's 11 pt.
  EXPECT_EQ(area.font().pointSizeF(), 11.0);
  EXPECT_FALSE(ShowsWithoutScrolling(area));
  EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << "a text that does not fit must scroll";
}

// Editable text is never fitted: the font stays at the desktop's 12 pt, and the area scrolls when
// the text grows.
TEST(TextAreaFitTest, TypedTextKeepsTheFont) {
  fw::test::DesktopFont desktop(kSans, 12);
  fw::TextArea area;
  area._SetProperties(FixedTextArea(kAboutText, /*readOnly=*/false));
  EXPECT_EQ(area.font().pointSizeF(), 12.0);
  EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

}  // namespace
