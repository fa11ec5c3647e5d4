// The help and about windows: their designs as built, one window per class,
// and the stored texts coming back after a close.
#include <QFontInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "HelpFixture.h"
#include "shell/App.h"
#include "shell/WindowAbout.h"
#include "shell/WindowHelp.h"

namespace helptest {
namespace {

// Checks the help and about windows through the application's menu items. Each item must build its
// window with the designed title, content size, centred placement and text area, and that area
// keeps 20-point margins when the window grows. A second choice of the item shows the existing
// window. After a close the window is deleted, and the next choice builds a new one whose area
// holds the stored text again. The fixture closes both windows before and after each test, so
// every test starts with neither one alive.
const QString kHelpPath = QStringLiteral("WindowHelp.WindowHelp");
const QString kAboutPath = QStringLiteral("WindowAbout.WindowAbout");

class HelpWindows : public HelpFixture {
 protected:
  // Closing after the base set-up makes each test's menu choice build its window fresh instead of
  // finding one an earlier test left open.
  void SetUp() override {
    HelpFixture::SetUp();
    CloseWindow(kHelpPath);
    CloseWindow(kAboutPath);
  }
  void TearDown() override {
    CloseWindow(kHelpPath);
    CloseWindow(kAboutPath);
  }
};

// One window's design: the menu item that opens it, its class path, title, content size, text area
// name and geometry, read-only state and horizontal alignment.
struct WindowCase {
  const char* menuItem;
  QString classPath;
  QString title;
  QSize content;
  const char* areaName;
  QRect areaGeometry;
  bool readOnly;
  Qt::Alignment alignment;
};

const WindowCase kCases[] = {
    {"HelpItem", kHelpPath, "Morvessa Help", {600, 400}, "TextAreaHelp", {20, 20, 560, 360}, false, Qt::AlignLeft},
    {"AboutItem", kAboutPath, "About Morvessa", {304, 152}, "TextAreaAbout", {20, 20, 264, 112}, true, Qt::AlignHCenter},
};

// GoogleTest prints a failing parameter with this, so a case shows as its menu item instead of raw
// struct bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.menuItem; }

class HelpWindowDesigns : public HelpWindows, public ::testing::WithParamInterface<WindowCase> {};

fw::TextArea& AreaOf(fw::Window& w, const char* name) { return w.ControlAs<fw::TextArea>(name); }

TEST_P(HelpWindowDesigns, MenuItemBuildsTheWindowAsDesigned) {
  const WindowCase& c = GetParam();
  ASSERT_TRUE(get::App()._ChooseMenuItem(c.menuItem));
  fw::Window* w = fw::_GetImplicitWindow(c.classPath);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), c.title);
  EXPECT_EQ(w->_Content()->size(), c.content);

  // Placement 2: centred on the screen.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // A Manhattan tolerance of 4 absorbs rounding when centring: an offset of (2, 2) passes, (3, 2)
  // fails.
  const QPoint offset = w->frameGeometry().center() - screen.center();
  EXPECT_LE(offset.manhattanLength(), 4) << "window centre is off the screen centre";

  auto* area = w->findChild<fw::TextArea*>(c.areaName);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(&AreaOf(*w, c.areaName), area);
  EXPECT_EQ(area->geometry(), c.areaGeometry);
  EXPECT_EQ(area->isReadOnly(), c.readOnly);
  EXPECT_EQ(area->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, c.alignment);
  // No horizontal scroll bar: long lines wrap at the area's edge.
  EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::WidgetWidth);

  // Locked on all four sides: the area keeps its 20-point margins.
  w->resize(w->size() + QSize(100, 60));
  QCoreApplication::processEvents();
  const QSize content = w->_Content()->size();
  EXPECT_EQ(content, c.content + QSize(100, 60));
  EXPECT_EQ(area->geometry(), QRect(20, 20, content.width() - 40, content.height() - 40));
}

TEST_P(HelpWindowDesigns, SecondChoiceShowsTheSameWindow) {
  const WindowCase& c = GetParam();
  ASSERT_TRUE(get::App()._ChooseMenuItem(c.menuItem));
  fw::Window* first = fw::_GetImplicitWindow(c.classPath);
  ASSERT_NE(first, nullptr);
  // Hidden first, so the second choice must make the same window visible again, not merely find it
  // showing.
  first->Hide();
  ASSERT_TRUE(get::App()._ChooseMenuItem(c.menuItem));
  EXPECT_EQ(fw::_GetImplicitWindow(c.classPath), first);
  EXPECT_EQ(LiveWindowsOf(c.classPath), 1);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(fw::test::Messages().isEmpty());
}

TEST_P(HelpWindowDesigns, ClosedWindowComesBackWithTheStoredText) {
  const WindowCase& c = GetParam();
  const QString stored = c.classPath == kHelpPath ? WindowHelp::StoredText() : WindowAbout::StoredText();
  ASSERT_TRUE(get::App()._ChooseMenuItem(c.menuItem));
  QPointer<fw::Window> first = fw::_GetImplicitWindow(c.classPath);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(AreaOf(*first, c.areaName).Text(), stored);

  // The edit before closing proves that the reopened area's text comes from the stored text, not
  // from the old area.
  AreaOf(*first, c.areaName).SetText(QStringLiteral("changed"));
  CloseWindow(c.classPath);
  EXPECT_TRUE(first.isNull()) << "a closed window must be gone";
  EXPECT_EQ(LiveWindowsOf(c.classPath), 0);

  ASSERT_TRUE(get::App()._ChooseMenuItem(c.menuItem));
  fw::Window* again = fw::_GetImplicitWindow(c.classPath);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(AreaOf(*again, c.areaName).Text(), stored);
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpWindowDesigns, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.menuItem); });

TEST_F(HelpWindows, HelpAreaTakesTypingUntilTheWindowCloses) {
  WindowHelp& w = get::WindowHelp();
  fw::TextArea& area = w.TextAreaHelp();
  area.moveCursor(QTextCursor::Start);
  QTest::keyClicks(&area, "Note: ");
  EXPECT_TRUE(area.Text().startsWith("Note: "));
  // Choosing Help again must find the same window, with the typed note still at the start.
  ASSERT_TRUE(get::App()._ChooseMenuItem("HelpItem"));  // found again, nothing reset
  EXPECT_TRUE(get::WindowHelp().TextAreaHelp().Text().startsWith("Note: "));
}

TEST_F(HelpWindows, AboutAreaRefusesTyping) {
  fw::TextArea& area = get::WindowAbout().TextAreaAbout();
  const QString before = area.Text();
  area.moveCursor(QTextCursor::Start);
  QTest::keyClicks(&area, "typed");
  // Delete is tried too, since it removes text without typing a character.
  QTest::keyClick(&area, Qt::Key_Delete);
  EXPECT_EQ(area.Text(), before);
}

TEST_F(HelpWindows, HelpOpensInSixteenPixelFixedPitch) {
  fw::TextArea& area = get::WindowHelp().TextAreaHelp();
  EXPECT_EQ(QFontInfo(area.font()).pixelSize(), 16);
  EXPECT_TRUE(QFontInfo(area.font()).fixedPitch());
}

TEST_F(HelpWindows, AboutTextNamesTheProgramAndVersion) {
  const QString text = get::WindowAbout().TextAreaAbout().Text();
  const QStringList lines = text.split('\n');
  ASSERT_GE(lines.size(), 2);
  // The about text opens with an empty line, which centres the name below it.
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Morvessa 1.0");
  EXPECT_FALSE(text.endsWith('\n')) << "no line end after the last line";
  EXPECT_FALSE(text.contains('\r'));
}

}  // namespace
}  // namespace helptest
