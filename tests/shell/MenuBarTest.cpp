// The menu tree the application's bar is built with, and its one instance.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <set>

#include "framework/Framework.h"
#include "framework/TestSupport.h"
#include "shell/App.h"
#include "shell/MainMenuBar.h"
#include "shell/Startup.h"
#include "solver/Window1.h"

namespace {

enum class Kind { Plain, Quit, Apple };
// A shortcut of "" means a shortcut was assigned but is empty. This differs from nullptr, which
// marks one never assigned.
struct ExpectedItem {
  const char* name;
  Kind kind;
  const char* text;
  const char* shortcut;  // nullptr: never assigned (separators)
};
struct ExpectedMenu {
  const char* name;
  const char* text;
  std::vector<ExpectedItem> items;
};

// The tree is in the model's order, with FileQuit before AboutItem. Four menus and thirteen items
// give the 17 distinct names checked below.
const std::vector<ExpectedMenu> kExpectedTree = {
    {"FileMenu", "&File",
     {{"FileQuit", Kind::Quit, "&Quit", "Cmd+Q"}, {"AboutItem", Kind::Apple, "About Morvessa...", ""}}},
    {"EditMenu", "&Edit",
     {{"EditUndo", Kind::Plain, "&Undo", "Cmd+Z"},
      {"EditSeparator1", Kind::Plain, "-", nullptr},
      {"EditCut", Kind::Plain, "Cu&t", "Cmd+X"},
      {"EditCopy", Kind::Plain, "&Copy", "Cmd+C"},
      {"EditPaste", Kind::Plain, "&Paste", "Cmd+V"},
      {"EditClear", Kind::Plain, "&Delete", ""},
      {"EditSeparator2", Kind::Plain, "-", nullptr},
      {"EditSelectAll", Kind::Plain, "Select &All", "Cmd+A"}}},
    {"WindowMenu", "Window",
     {{"WindowWindowzq", Kind::Plain, "floating point output", ""}, {"bfItem", Kind::Plain, "do Arithmetic", ""}}},
    {"HelpMenu", "Help", {{"HelpItem", Kind::Plain, "Morvessa Help...", ""}}},
};

// Any item that is neither a QuitMenuItem nor an AppleMenuItem counts as Plain.
Kind KindOf(const fw::MenuItem& item) {
  if (dynamic_cast<const fw::QuitMenuItem*>(&item)) return Kind::Quit;
  if (dynamic_cast<const fw::AppleMenuItem*>(&item)) return Kind::Apple;
  return Kind::Plain;
}

void ExpectItem(const fw::MenuItem& item, const char* name, Kind kind, const char* text, const char* shortcut) {
  SCOPED_TRACE(name);
  EXPECT_EQ(item.Name(), QString::fromLatin1(name));
  EXPECT_EQ(KindOf(item), kind);
  EXPECT_EQ(item.Text(), QString::fromLatin1(text));
  // Every menu and item, separators included, must be auto-enabled and visible.
  EXPECT_TRUE(item.AutoEnable());
  EXPECT_TRUE(item.Visible());
  if (shortcut == nullptr) {
    EXPECT_FALSE(item.KeyboardShortcutAssigned());
  } else {
    EXPECT_TRUE(item.KeyboardShortcutAssigned());
    // Shortcuts are compared in the model's own notation, such as "Cmd+Q". The presentation test
    // checks what the platform shows instead.
    EXPECT_EQ(item.KeyboardShortcut(), QString::fromLatin1(shortcut));
  }
}

// A bar of its own, so the shared instance is left alone.
std::unique_ptr<MainMenuBar> BuiltBar() {
  auto bar = std::make_unique<MainMenuBar>();
  // Constructor fills the tree. The accessor test notes that a second build appends more menus, so
  // each bar here is built once.
  bar->Constructor();
  return bar;
}

}  // namespace

TEST(MainMenuBarTree, MenusAndItemsInOrderWithTextsAndShortcuts) {
  const auto bar = BuiltBar();
  // Asserting the counts first keeps kExpectedTree[m] and expected.items[i] in range.
  ASSERT_EQ(bar->Count(), static_cast<int>(kExpectedTree.size()));
  for (int m = 0; m < bar->Count(); ++m) {
    const ExpectedMenu& expected = kExpectedTree[m];
    const fw::MenuItem* menu = bar->Item(m);
    ASSERT_NE(menu, nullptr);
    // A menu title is a Plain item with a shortcut assigned but empty.
    ExpectItem(*menu, expected.name, Kind::Plain, expected.text, "");
    ASSERT_EQ(menu->Count(), static_cast<int>(expected.items.size())) << expected.name;
    for (int i = 0; i < menu->Count(); ++i) {
      const ExpectedItem& e = expected.items[i];
      ASSERT_NE(menu->Item(i), nullptr);
      ExpectItem(*menu->Item(i), e.name, e.kind, e.text, e.shortcut);
      // Every listed item is a leaf, with no submenu of its own.
      EXPECT_EQ(menu->Item(i)->Count(), 0) << e.name;
    }
  }
}

TEST(MainMenuBarTree, EveryNameOccursOnceAndIsFoundByLookup) {
  const auto bar = BuiltBar();
  std::set<QString> names;
  for (const ExpectedMenu& menu : kExpectedTree) {
    names.insert(QString::fromLatin1(menu.name));
    for (const ExpectedItem& item : menu.items) names.insert(QString::fromLatin1(item.name));
  }
  // The set drops duplicates, so 17 proves that the table's names are all distinct.
  EXPECT_EQ(names.size(), 17u);
  for (const QString& name : names) {
    const fw::MenuItem* found = bar->_Lookup(name);
    ASSERT_NE(found, nullptr) << name.toStdString();
    EXPECT_EQ(found->Name(), name);
  }
}

TEST(MainMenuBarAccessor, BuildsOnceAndIsSharedByApplicationAndMainWindow) {
  StartForTests();
  MainMenuBar& first = get::MainMenuBar();
  EXPECT_EQ(&get::MainMenuBar(), &first);
  // The accessor builds the bar once and keeps it in _implicitInstance. The application and the
  // main window both point at that same object.
  EXPECT_EQ(MainMenuBar::_implicitInstance.get(), &first);
  EXPECT_EQ(get::App().GetMenuBar(), &first);
  Window1& window = get::Window1();
  EXPECT_EQ(window.GetMenuBar(), &first);
  EXPECT_EQ(first.Count(), 4);  // a second build would have appended more menus
  fw::_DestroyAllWindows();
}

// What the user sees: the bar on the main window, its titles, and Ctrl for Cmd.
TEST(MainMenuBarPresentation, MainWindowShowsMenusItemsAndShortcuts) {
  StartForTests();
  Window1& window = get::Window1();
  QMenuBar* shown = window.menuBar();
  ASSERT_NE(shown, nullptr);
  QStringList titles;
  for (QAction* action : shown->actions()) titles << action->text();
  // The titles keep their '&' mnemonic markers.
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "Window", "Help"}));

  // The model's Cmd shortcuts appear here as Qt::CTRL. Items whose model shortcut is empty have an
  // empty QKeySequence.
  const struct {
    const char* name;
    const char* text;
    QKeySequence keys;
  } shortcuts[] = {
      {"FileQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {"AboutItem", "About Morvessa...", QKeySequence()},
      {"EditUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
      {"EditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {"EditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
      {"EditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
      {"EditClear", "&Delete", QKeySequence()},
      {"EditSelectAll", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
      {"WindowWindowzq", "floating point output", QKeySequence()},
      {"bfItem", "do Arithmetic", QKeySequence()},
      {"HelpItem", "Morvessa Help...", QKeySequence()},
  };
  for (const auto& s : shortcuts) {
    SCOPED_TRACE(s.name);
    QAction* action = fw::_FindMenuAction(&window, QString::fromLatin1(s.name));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromLatin1(s.text));
    EXPECT_EQ(action->shortcut(), s.keys);
  }
  for (const char* separator : {"EditSeparator1", "EditSeparator2"}) {
    QAction* action = fw::_FindMenuAction(&window, QString::fromLatin1(separator));
    ASSERT_NE(action, nullptr) << separator;
    EXPECT_TRUE(action->isSeparator()) << separator;
    // Separators are still found by name, shown as separators with no text.
    EXPECT_TRUE(action->text().isEmpty()) << separator;  // the model's "-" is not drawn
  }
  fw::_DestroyAllWindows();
}

// Opened from the keyboard, the File menu highlights its first item, and
// Return chooses it: that is About, and Quit comes last after a separator.
TEST(MainMenuBarPresentation, AltFThenReturnShowsAboutInsteadOfQuitting) {
  StartForTests();
  Window1& window = get::Window1();
  ASSERT_TRUE(fw::test::ShowAndActivate(window));
  QAction* about = fw::_FindMenuAction(&window, "AboutItem");
  QAction* quit = fw::_FindMenuAction(&window, "FileQuit");
  QMenu* file = fw::_FindMenuAction(&window, "FileMenu")->menu<QMenu*>();
  ASSERT_NE(file, nullptr);
  // The shown menu puts About first, then a separator, then Quit. The model keeps the reverse
  // order, which the next lines check.
  ASSERT_EQ(file->actions().size(), 3);
  EXPECT_EQ(file->actions().at(0), about);
  EXPECT_TRUE(file->actions().at(1)->isSeparator());
  EXPECT_EQ(file->actions().at(2), quit);
  const fw::MenuItem* fileMenu = get::MainMenuBar().Child("FileMenu");
  EXPECT_EQ(fileMenu->Item(0)->Name(), "FileQuit");  // the model keeps its order
  EXPECT_EQ(fileMenu->Item(1)->Name(), "AboutItem");

  QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(file->isVisible()) << "Alt+F did not open the File menu";
  // Alt+F opens the menu with its first action, About, active.
  EXPECT_EQ(file->activeAction(), about);
  QTest::keyClick(file, Qt::Key_Return);
  EXPECT_FALSE(file->isVisible());
  // Return chose About, so its window exists while the main window stays registered and visible.
  EXPECT_NE(fw::_GetImplicitWindow("WindowAbout.WindowAbout"), nullptr);
  EXPECT_EQ(fw::_GetImplicitWindow("Window1.Window1"), &window);
  EXPECT_TRUE(window.isVisible()) << "the program quit";
  fw::_DestroyAllWindows();
}
