/*
 * Checks that text areas, text fields and labels set up from a ControlDesign through
 * _SetProperties take the design's font, wrapping, scrolling, read-only, tab and alignment
 * settings into the Qt widget. It also checks that text reads back unchanged, apart from line ends
 * becoming "\n", and that several megabytes pass through quickly. Design font sizes are logical
 * pixels, whatever the desktop's point size. Most tests build a fresh widget without showing it;
 * only the typing test shows and activates one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QTest>

#include "framework/Controls.h"
#include "framework/TestSupport.h"

namespace {

// horizontalBar true maps to no wrapping, false to wrapping at the widget's width with the
// horizontal bar off.
fw::ControlDesign area(bool horizontalBar = true) {
  return {.Name = "TextAreasol", .Class = fw::ControlClass::TextArea, .Left = 20, .Top = 414, .Width = 685,
          .Height = 293, .TabIndex = 5, .ScrollbarHorizontal = horizontalBar};
}

TEST(TextAreaTest, CourierGivesAFixedPitchFontForTheWholeAreaAndLaterText) {
  fw::TextArea a;
  a._SetProperties(area());
  a.SetSelTextFont("Courier");
  a.SetSelTextSize(16);
  a.SetText("solution set:\n7/3\n");
  // Asking for "Courier" must give a fixed-pitch font, whatever family actually resolves; the
  // family is printed if it does not.
  EXPECT_TRUE(QFontInfo(a.font()).fixedPitch()) << QFontInfo(a.font()).family().toStdString();
  EXPECT_EQ(QFontInfo(a.font()).pixelSize(), 16);  // the designs' unit is the logical pixel
  // The document's default font is changed too, so text inserted later is also fixed pitch.
  EXPECT_TRUE(QFontInfo(a.document()->defaultFont()).fixedPitch());
  // Equal advances for narrow and wide letters show that the pitch really is fixed.
  EXPECT_EQ(a.fontMetrics().horizontalAdvance("iiii"), a.fontMetrics().horizontalAdvance("MMMM"));
}

// The designs give font sizes in the unit of their positions and sizes.
TEST(DesignFontSizeTest, IsTheSameNumberOfLogicalPixelsWhateverTheDesktopsPointSize) {
  const struct {
    double designSize;
    int pixels;
  } cases[] = {{16, 16}, {13, 13}, {15.6, 16}, {9, 9}};
  // Two desktop sizes, so a result that depended on the point-to-pixel scale would differ between
  // them.
  for (double desktopPoints : {9.0, 12.0}) {
    fw::test::DesktopFont desktop(QStringLiteral("DejaVu Sans"), desktopPoints);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "design " << c.designSize << " at a " << desktopPoints << " pt desktop");
      fw::Label label;
      label._SetProperties({.Name = "Label1", .Left = 0, .Top = 0, .Width = 400, .Height = 40, .Text = "x:",
                            .TextSize = c.designSize});
      EXPECT_EQ(QFontInfo(label.font()).pixelSize(), c.pixels);
      fw::TextArea area;
      area.SetSelTextSize(static_cast<float>(c.designSize));
      EXPECT_EQ(QFontInfo(area.font()).pixelSize(), c.pixels);
    }
  }
}

TEST(TextAreaTest, SizeZeroKeepsTheSizeAndOtherFamiliesAreUsedAsGiven) {
  fw::TextArea a;
  const double before = a.font().pointSizeF();
  // A size of 0 leaves the current size untouched.
  a.SetSelTextSize(0);
  EXPECT_DOUBLE_EQ(a.font().pointSizeF(), before);
  a.SetSelTextFont("DejaVu Sans");
  EXPECT_EQ(QFontInfo(a.font()).family(), "DejaVu Sans");
}

TEST(TextAreaTest, DesignFlagsMapToTheWidget) {
  fw::TextArea noWrap, wraps;
  // ScrollbarHorizontal true turns wrapping off; false wraps at the widget's width and keeps the
  // horizontal bar off.
  noWrap._SetProperties(area(true));
  wraps._SetProperties(area(false));
  EXPECT_EQ(noWrap.lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(wraps.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(wraps.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(noWrap.tabChangesFocus());
  EXPECT_FALSE(noWrap.isReadOnly());

  // Copies the design, so the name stays "TextAreasol" and only these fields change.
  auto about = area(false);
  about.ReadOnly = true;
  about.Alignment = 2;
  about.AcceptTabs = true;
  about.Text = "\rMorvessa";
  fw::TextArea a;
  a._SetProperties(about);
  EXPECT_TRUE(a.isReadOnly());
  // AcceptTabs lets Tab go into the text instead of moving the focus.
  EXPECT_FALSE(a.tabChangesFocus());
  EXPECT_EQ(a.document()->defaultTextOption().alignment(), Qt::AlignHCenter);
  EXPECT_EQ(a.Text(), "\nMorvessa");  // a carriage return reads back as the platform's line end
  EXPECT_EQ(a.objectName(), "TextAreasol");
}

TEST(TextAreaTest, WholeTextRoundTripsAndMegabytesAreFast) {
  fw::TextArea a;
  a._SetProperties(area());
  const QString lines = "2 1 -5\n-3 -1 2\n-3 1 -2\n";
  a.SetText(lines);
  EXPECT_EQ(a.Text(), lines);
  // Markup is stored as plain characters and is not interpreted.
  a.SetText("<b>not rich</b>");
  EXPECT_EQ(a.Text(), "<b>not rich</b>");

  QString big;
  // Each row is 20 times 21 characters plus a newline, 421 in all; rows are added until there are
  // at least 4 Mi UTF-16 units.
  const QString row = QString("123456789/987654321  ").repeated(20) + "\n";
  while (big.size() < 4 * 1024 * 1024) big += row;
  QElapsedTimer timer;
  timer.start();
  a.SetText(big);
  const QString back = a.Text();
  EXPECT_EQ(back.size(), big.size());
  EXPECT_LT(timer.elapsed(), 5000) << "4 MB set and read back in " << timer.elapsed() << " ms";
}

// What the user pastes or types reads back as it stands: a no-break space
// stays one, and every kind of line break reads as "\n".
TEST(TextAreaTest, PastedAndTypedTextReadsBackAsItStands) {
  struct Case {
    const char* name;
    QString pasted, read;
  };
  const Case cases[] = {
      {"no-break spaces", QString::fromUtf8("1\u00a0500 2\n\u00a03"), QString::fromUtf8("1\u00a0500 2\n\u00a03")},
      {"Windows line ends", "1 2\r\n3 4\r\n", "1 2\n3 4\n"},
      {"old Mac line ends", "1 2\r3 4\r", "1 2\n3 4\n"},
      {"tab and blanks", "\t1  2 \n", "\t1  2 \n"},
  };
  for (const Case& c : cases) {
    fw::TextArea a;
    a._SetProperties(area());
    // Pasting through the clipboard takes the same path as a user's paste.
    QApplication::clipboard()->setText(c.pasted);
    a.paste();
    EXPECT_EQ(a.Text(), c.read) << c.name;
  }

  fw::TextArea typed;
  typed._SetProperties(area());
  ASSERT_TRUE(fw::test::ShowAndActivate(typed));
  QTest::keyClicks(&typed, "1 2");
  // Shift+Return breaks the line inside the current block, yet Text() still reads it as "\n".
  QTest::keyClick(&typed, Qt::Key_Return, Qt::ShiftModifier);  // a line break inside the block
  QTest::keyClicks(&typed, "3 4");
  QTest::keyClick(&typed, Qt::Key_Return);
  EXPECT_EQ(typed.Text(), "1 2\n3 4\n");
}

TEST(TextFieldTest, AlignmentAndText) {
  fw::TextField f;
  f._SetProperties({.Name = "TextFieldDecPrec", .Class = fw::ControlClass::TextField, .Left = 199, .Top = 19,
                    .Width = 80, .Height = 22, .TabIndex = 1, .Alignment = 2});
  EXPECT_TRUE(f.alignment() & Qt::AlignHCenter);
  f.SetText("15");
  EXPECT_EQ(f.Text(), "15");
  EXPECT_EQ(f.Name(), "TextFieldDecPrec");
}

TEST(LabelTest, CaptionIsPlainText) {
  fw::Label l;
  l._SetProperties({.Name = "Label1", .Class = fw::ControlClass::Label, .Left = 20, .Top = 20, .Width = 128,
                    .Height = 23, .TabIndex = 0, .Text = "Coefficient matrix:"});
  EXPECT_EQ(l.text(), "Coefficient matrix:");
  EXPECT_EQ(l.textFormat(), Qt::PlainText);
  EXPECT_EQ(l.geometry(), QRect(20, 20, 128, 23));
}

}  // namespace
