// Every window at the desktop font sizes of the usual Linux desktops: each
// label, caption, the digit field's line and the about text show in full;
// labels grow only into free room, and nothing else moves.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <functional>
#include <string>
#include <vector>

#include "arithmetic/Windowbf.h"
#include "framework/Framework.h"
#include "framework/TestSupport.h"
#include "shell/Startup.h"
#include "shell/WindowAbout.h"
#include "solver/Window1.h"
#include "solver/Windowzq.h"

namespace {

struct WindowCase {
  const char* name;
  std::function<fw::Window&()> open;
};

const WindowCase kWindows[] = {
    {"Window1", [] { return std::ref<fw::Window>(get::Window1()); }},
    {"Windowzq", [] { return std::ref<fw::Window>(get::Windowzq()); }},
    {"Windowbf", [] { return std::ref<fw::Window>(get::Windowbf()); }},
    {"WindowAbout", [] { return std::ref<fw::Window>(get::WindowAbout()); }},
};

std::vector<fw::Control*> ControlsOf(fw::Window& w) {
  std::vector<fw::Control*> controls;
  // Only direct children of the content widget are taken, so the widgets a control is built from
  // inside itself are not checked on their own. Controls without a design are skipped, which keeps
  // the dereference in DesignedRect valid.
  for (QWidget* child : w._Content()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (auto* c = dynamic_cast<fw::Control*>(child); c && c->_Design()) controls.push_back(c);
  return controls;
}

// The rect the design places the control at, in content coordinates. It needs a non-null _Design,
// which ControlsOf ensures.
QRect DesignedRect(const fw::Control& c) {
  const fw::ControlDesign& d = *c._Design();
  return {d.Left, d.Top, d.Width, d.Height};
}

void ExpectLabelShowsWhole(const fw::Label& label, const fw::Window& w, const std::vector<fw::Control*>& all) {
  // Flags 0 measure the text as written, and contentsRect is the room left inside the label's
  // frame and margins.
  const QSize text = label.fontMetrics().size(0, label.text());
  EXPECT_LE(text.width(), label.contentsRect().width()) << "cut";
  EXPECT_LE(text.height(), label.contentsRect().height()) << "cut";
  // A label may only widen to the right. Its top-left and height stay as designed, and its width
  // is never below the design's.
  const QRect designed = DesignedRect(label), shown = label.geometry();
  EXPECT_EQ(shown.topLeft(), designed.topLeft());
  EXPECT_EQ(shown.height(), designed.height());
  EXPECT_GE(shown.width(), designed.width());
  // QRect::right() is left + width - 1. Label2 at 435 with width 187 has right 621, and the
  // design's content width of 725 sets the limit at 724.
  EXPECT_LE(shown.right(), w._Design()->Width - 1) << "past the content area";
  // The widened label may cover no other control. For example, Label1 at x 20 may grow only until
  // it would reach Label2 at 435.
  for (const fw::Control* other : all) {
    if (other == &label) continue;
    EXPECT_FALSE(shown.intersects(other->widget()->geometry())) << "over " << other->Name().toStdString();
  }
}

void ExpectCaptionShowsWhole(const fw::PushButton& button) {
  QStyleOptionButton option;
  // The option is filled as the button paints itself, so the style returns the room it actually
  // gives the caption.
  option.initFrom(&button);
  option.text = button.text();
  const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  // With TextShowMnemonic, the '&' of a caption is taken as a mnemonic marker and not measured as
  // a glyph.
  const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
  EXPECT_LE(text.width(), room.width()) << "cut";
  EXPECT_LE(text.height(), room.height()) << "cut";
}

// The rect a line edit clips its line to, and the margin it keeps inside it.
void ExpectFieldLineShowsWhole(const fw::TextField& field) {
  QStyleOptionFrame option;
  option.initFrom(&field);
  // A frameless field has lineWidth 0, so the style subtracts no frame from the rect.
  option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
  const QRect clip =
      field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field).marginsRemoved(field.textMargins());
  constexpr int kLineEditHorizontalMargin = 2;
  EXPECT_LE(field.fontMetrics().height(), clip.height()) << "cut";
  // The margin is kept on both sides. A clip 100 wide leaves 96 for the text.
  EXPECT_LE(field.fontMetrics().horizontalAdvance(field.text()), clip.width() - 2 * kLineEditHorizontalMargin);
}

void ExpectFixedTextShowsWhole(fw::TextArea& area) {
  QCoreApplication::processEvents();  // the area lays its text out
  // A maximum of 0 means the scroll bar has no range, so the whole text fits in that direction.
  EXPECT_EQ(area.verticalScrollBar()->maximum(), 0) << "the text needs scrolling";
  EXPECT_EQ(area.horizontalScrollBar()->maximum(), 0) << "the text needs scrolling";
}

class DesktopFontSizes : public testing::TestWithParam<double> {
 protected:
  static void SetUpTestSuite() { StartForTests(); }
  // Destroying every window lets the next test's getters build fresh windows under that test's
  // font.
  void TearDown() override { fw::_DestroyAllWindows(); }
};

TEST_P(DesktopFontSizes, EveryCaptionLabelAndFixedTextShowsInFull) {
  // The font is in force for this object's scope. DesktopFontChange expects the earlier font back
  // once such an object ends.
  fw::test::DesktopFont desktop(QStringLiteral("DejaVu Sans"), GetParam());
  for (const WindowCase& wc : kWindows) {
    SCOPED_TRACE(wc.name);
    fw::Window& w = wc.open();
    w.Show();
    const std::vector<fw::Control*> controls = ControlsOf(w);
    // An empty list would let every check below pass without testing anything.
    ASSERT_FALSE(controls.empty());
    for (fw::Control* c : controls) {
      SCOPED_TRACE(c->Name().toStdString());
      // Labels are the only controls allowed to differ from their design, so they skip the
      // exact-geometry check below.
      if (auto* label = dynamic_cast<fw::Label*>(c)) {
        ExpectLabelShowsWhole(*label, w, controls);
        continue;
      }
      EXPECT_EQ(c->widget()->geometry(), DesignedRect(*c)) << "only labels may grow";
      if (auto* button = dynamic_cast<fw::PushButton*>(c)) ExpectCaptionShowsWhole(*button);
      if (auto* field = dynamic_cast<fw::TextField*>(c)) ExpectFieldLineShowsWhole(*field);
      // Only read-only areas must show their whole text. Editable areas may scroll.
      if (auto* area = dynamic_cast<fw::TextArea*>(c); area && area->isReadOnly()) ExpectFixedTextShowsWhole(*area);
    }
  }
}

// Grown to "Coefficient matrix:" where the design's 128 is too narrow, in the
// desktop's own font: the room up to "r.h.s. vector or matrix:" is free.
TEST_P(DesktopFontSizes, MainWindowLabelsKeepTheDesktopsFont) {
  fw::test::DesktopFont desktop(QStringLiteral("DejaVu Sans"), GetParam());
  Window1& w = get::Window1();
  for (fw::Label* label : {&w.Label1(), &w.Label2(), &w.Label3()}) {
    SCOPED_TRACE(label->Name().toStdString());
    // The comparison is exact: a label must carry the desktop's point size, not a size of its own.
    EXPECT_EQ(label->font().pointSizeF(), GetParam());
  }
}

// The name truncates the size to an integer, giving 9pt to 12pt. A value such as 10.5 would give
// "10pt" again, and gtest would reject the duplicate name.
INSTANTIATE_TEST_SUITE_P(Points, DesktopFontSizes, testing::Values(9.0, 10.0, 11.0, 12.0),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param)) + "pt"; });

// The window is open when the desktop's font changes: its texts fit again.
TEST(DesktopFontChange, OpenWindowsFitAgain) {
  // This test has no fixture, so it starts the application and destroys its windows itself.
  StartForTests();
  fw::test::DesktopFont small(QStringLiteral("DejaVu Sans"), 9);
  Window1& w = get::Window1();
  EXPECT_EQ(w.Label1().geometry(), QRect(20, 20, 128, 23));
  {
    fw::test::DesktopFont large(QStringLiteral("DejaVu Sans"), 12);
    // The label is already open when the font grows, and it must widen in place.
    EXPECT_GT(w.Label1().width(), 128);
    EXPECT_LE(w.Label1().fontMetrics().size(0, w.Label1().text()).width(), w.Label1().width());
  }
  // Back at 9 pt, the label is expected at its design rect again.
  EXPECT_EQ(w.Label1().geometry(), QRect(20, 20, 128, 23));
  fw::_DestroyAllWindows();
}

}  // namespace
