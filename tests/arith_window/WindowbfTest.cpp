// The arithmetic window as the user meets it: its design, its single
// instance and its life from the menu item to closing.
#include <QAbstractButton>
#include <QFontInfo>

#include "ArithWindowFixture.h"

namespace {

// One control's designed rectangle, in the coordinates of its parent content area, and the text it
// shows right after opening.
struct Place {
  const char* name;
  int left, top, width, height;
  const char* text;  // caption of a label or button; empty for the areas
};

// Twelve controls: three labels, three areas and six buttons. The areas expect empty text because
// opening writes none; the resize test reuses the same rectangles.
const Place kPlaces[] = {
    {"Label1", 20, 20, 100, 20, "x:"},          {"TextAreax", 20, 52, 239, 151, ""},
    {"Label2", 284, 16, 100, 28, "y:"},         {"TextAreay", 284, 52, 239, 151, ""},
    {"PushButton1", 70, 226, 80, 20, "Add"},    {"TextAreaz", 132, 316, 239, 151, ""},
    {"Label3", 132, 284, 100, 20, "z ="},       {"PushButton2", 162, 226, 80, 20, "Sub"},
    {"PushButton3", 254, 226, 80, 20, "Mul"},   {"PushButton4", 346, 226, 80, 20, "Div"},
    {"PushButton5", 162, 258, 80, 20, "Sqr"},   {"PushButton6", 254, 258, 80, 20, "x^y"},
};

QWidget& control(const fw::Window& w, const char* name) { return ArithWindowTest::child<QWidget>(w, name); }

// A label or button gives its caption and an area its plain text. Any other widget class gives a
// marker that matches no text in kPlaces, so the text check fails rather than passing by accident.
QString textOf(QWidget& c) {
  if (auto* l = qobject_cast<QLabel*>(&c)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(&c)) return b->text();
  if (auto* a = qobject_cast<QPlainTextEdit*>(&c)) return a->toPlainText();
  return QStringLiteral("<unknown control>");
}

// Each control must sit exactly at its designed rectangle, show its designed text, and be visible
// within the window and enabled. SCOPED_TRACE names the control that fails.
void expectEveryControlInPlace(const fw::Window& w) {
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.name);
    QWidget& c = control(w, p.name);
    EXPECT_EQ(c.geometry(), QRect(p.left, p.top, p.width, p.height));
    EXPECT_EQ(textOf(c), QString::fromUtf8(p.text));
    // isVisibleTo takes a non-const pointer; it only reads the window.
    EXPECT_TRUE(c.isVisibleTo(&const_cast<fw::Window&>(w)));
    EXPECT_TRUE(c.isEnabled());
  }
}

// Each test starts with no window of the class, neither registered under its path nor counted.
TEST_F(ArithWindowTest, NothingBuildsTheWindowBeforeTheMenuChoice) {
  EXPECT_EQ(fw::_GetImplicitWindow(kWindowbfPath), nullptr);
  EXPECT_EQ(windowsOfClass(), 0);
}

TEST_F(ArithWindowTest, MenuOpensTheDesignedWindow) {
  fw::Window& w = open();
  EXPECT_NE(dynamic_cast<Windowbf*>(&w), nullptr);
  EXPECT_EQ(w.ClassPath(), kWindowbfPath);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.windowTitle(), "Do Arithmetic");
  // The design sizes the area the controls live in; the menu bar sits above it.
  const QSize content = w._Content()->size();
  EXPECT_EQ(content, QSize(543, 487));
  // The minimum is 64 by 64 for the content plus whatever the frame and menu bar add, which is the
  // difference between the window and content sizes.
  EXPECT_EQ(w.minimumSize(), QSize(64, 64) + (w.size() - content));
  expectEveryControlInPlace(w);
  for (const char* name : {"TextAreax", "TextAreay", "TextAreaz"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(area(w, name).isReadOnly());  // z is editable like x and y
  }
  EXPECT_TRUE(fw::test::Messages().isEmpty());
}

// QRect::right() is left + width - 1, so a strictly smaller right edge only rules out overlap. For
// example, Add ends at 149 and Sub starts at 162. Sqr's top of 258 lies below Sub's bottom of 245.
TEST_F(ArithWindowTest, ButtonsStandInTwoRows) {
  fw::Window& w = open();
  const QRect add = buttonCaptioned(w, "Add").geometry(), sub = buttonCaptioned(w, "Sub").geometry(),
              mul = buttonCaptioned(w, "Mul").geometry(), div = buttonCaptioned(w, "Div").geometry(),
              sqr = buttonCaptioned(w, "Sqr").geometry(), pow = buttonCaptioned(w, "x^y").geometry();
  // Upper row, left to right, without overlap.
  EXPECT_EQ(add.top(), sub.top());
  EXPECT_EQ(sub.top(), mul.top());
  EXPECT_EQ(mul.top(), div.top());
  EXPECT_LT(add.right(), sub.left());
  EXPECT_LT(sub.right(), mul.left());
  EXPECT_LT(mul.right(), div.left());
  // Lower row: "Sqr" under "Sub", "x^y" under "Mul".
  EXPECT_EQ(sqr.left(), sub.left());
  EXPECT_EQ(pow.left(), mul.left());
  EXPECT_EQ(sqr.top(), pow.top());
  EXPECT_GT(sqr.top(), sub.bottom());
}

TEST_F(ArithWindowTest, OpenSetsFixedPitchSixteenAndWritesNoText) {
  fw::Window& w = open();
  for (const char* name : {"TextAreax", "TextAreay", "TextAreaz"}) {
    SCOPED_TRACE(name);
    QPlainTextEdit& a = area(w, name);
    EXPECT_TRUE(a.toPlainText().isEmpty());
    // Setting text after opening shows the fixed-pitch default font survives new content.
    a.setPlainText("12/34");  // later text keeps the setting
    const QFont f = a.document()->defaultFont();
    EXPECT_TRUE(QFontInfo(f).fixedPitch()) << f.family().toStdString();
    EXPECT_EQ(QFontInfo(f).pixelSize(), 16) << "the design's 16 is 16 logical pixels";
  }
}

TEST_F(ArithWindowTest, AreasAreNamedByTheirLabels) {
  fw::Window& w = open();
  // Each area's accessible name is its label's caption, the name assistive tools announce.
  EXPECT_EQ(area(w, "TextAreax").accessibleName(), "x:");
  EXPECT_EQ(area(w, "TextAreay").accessibleName(), "y:");
  EXPECT_EQ(area(w, "TextAreaz").accessibleName(), "z =");
}

TEST_F(ArithWindowTest, ChoosingAgainKeepsTheOneWindowAndItsTexts) {
  fw::Window& first = open();
  area(first, "TextAreax").setPlainText("1/2");
  area(first, "TextAreay").setPlainText("3");
  area(first, "TextAreaz").setPlainText("kept");
  fw::Window& second = open();
  // A second menu choice returns the same object, not a copy, and leaves its texts as they were.
  EXPECT_EQ(&second, &first);
  EXPECT_EQ(windowsOfClass(), 1);
  EXPECT_EQ(&get::Windowbf(), dynamic_cast<Windowbf*>(&first));
  EXPECT_EQ(area(second, "TextAreax").toPlainText(), "1/2");
  EXPECT_EQ(area(second, "TextAreay").toPlainText(), "3");
  EXPECT_EQ(area(second, "TextAreaz").toPlainText(), "kept");
}

TEST_F(ArithWindowTest, ReopenAfterCloseGivesAFreshWindow) {
  fw::Window& first = open();
  area(first, "TextAreax").setPlainText("1/2");
  area(first, "TextAreay").setPlainText("3");
  area(first, "TextAreaz").setPlainText("old");
  EXPECT_TRUE(first.close());
  // Pending deletions are processed first, so the closed window is gone from the registry and the
  // count before they are checked.
  flushDeletes();
  EXPECT_EQ(fw::_GetImplicitWindow(kWindowbfPath), nullptr);
  EXPECT_EQ(windowsOfClass(), 0);

  fw::Window& again = open();
  EXPECT_EQ(windowsOfClass(), 1);
  for (const char* name : {"TextAreax", "TextAreay", "TextAreaz"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(area(again, name).toPlainText().isEmpty());
    EXPECT_TRUE(QFontInfo(area(again, name).document()->defaultFont()).fixedPitch());
  }
  // The new window's buttons work too.
  area(again, "TextAreax").setPlainText("1/2");
  area(again, "TextAreay").setPlainText("1/3");
  buttonCaptioned(again, "Add").click();
  // 1/2 + 1/3 = 3/6 + 2/6 = 5/6, shown in lowest terms.
  EXPECT_EQ(area(again, "TextAreaz").toPlainText(), "5/6");
}

TEST_F(ArithWindowTest, ResizingMovesAndStretchesNothing) {
  fw::Window& w = open();
  // Larger, smaller than the design, then back: controls are placed absolutely, so no size moves
  // or stretches them.
  for (const QSize s : {QSize(900, 700), QSize(300, 200), QSize(543, 487)}) {
    SCOPED_TRACE(s.width());
    w.resize(s);
    // Lets the resize events reach the window before geometries are read.
    QCoreApplication::processEvents();
    for (const Place& p : kPlaces) {
      SCOPED_TRACE(p.name);
      EXPECT_EQ(control(w, p.name).geometry(), QRect(p.left, p.top, p.width, p.height));
    }
  }
}

}  // namespace
