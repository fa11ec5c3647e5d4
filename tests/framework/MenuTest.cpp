/*
 * Builds a menu model of File, Edit and Window from a table, installs it on an application object
 * registered with the runtime, and checks the menu bar it becomes on the probe window. Tests cover
 * item order, names and shortcut mapping, handlers reached by trigger and by _ChooseMenuItem,
 * reported exceptions, and Edit items acting on and enabled by the focused text control. They also
 * cover Quit ending the event loop and the File menu's About-first, Quit-last order. Each test
 * gets a new bar in SetUp, and TearDown destroys all windows and unregisters the application
 * object, so no window or menu is carried over.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "ProbeWindow.h"
#include "framework/TestSupport.h"

namespace {

struct ItemRow {
  // Menus of the bar appear in the table before their items, because items find their parent with
  // Child.
  const char* parent;  // nullptr: a menu of the bar
  const char* name;
  const char* text;
  // An empty string is still assigned, with no keys; nullptr leaves the item without a shortcut.
  const char* shortcut;  // nullptr: not assigned
  // Selects the subclass built for the row, which decides the item's place and role in the
  // presented File menu.
  enum Kind { Plain, Quit, Apple } kind = Plain;
};

// A text of "-" makes the item a separator, as PresentedAsAQtMenuBarFoundByName checks.
const ItemRow kRows[] = {
    {nullptr, "FileMenu", "&File", ""},
    {"FileMenu", "FileQuit", "&Quit", "Cmd+Q", ItemRow::Quit},
    {"FileMenu", "AboutItem", "About Morvessa...", "", ItemRow::Apple},
    {nullptr, "EditMenu", "&Edit", ""},
    {"EditMenu", "EditUndo", "&Undo", "Cmd+Z"},
    {"EditMenu", "EditSeparator1", "-", nullptr},
    {"EditMenu", "EditCut", "Cu&t", "Cmd+X"},
    {"EditMenu", "EditCopy", "&Copy", "Cmd+C"},
    {"EditMenu", "EditPaste", "&Paste", "Cmd+V"},
    {"EditMenu", "EditClear", "&Delete", ""},
    {"EditMenu", "EditSeparator2", "-", nullptr},
    {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A"},
    {nullptr, "WindowMenu", "Window", ""},
    {"WindowMenu", "WindowWindowzq", "floating point output", ""},
};

std::unique_ptr<fw::MenuBar> buildBar() {
  auto bar = std::make_unique<fw::MenuBar>();
  for (const ItemRow& r : kRows) {
    std::unique_ptr<fw::MenuItem> item = r.kind == ItemRow::Quit    ? std::make_unique<fw::QuitMenuItem>()
                                         : r.kind == ItemRow::Apple ? std::make_unique<fw::AppleMenuItem>()
                                                                    : std::make_unique<fw::MenuItem>();
    item->SetName(r.name);
    item->SetAutoEnable(true);
    item->SetText(r.text);
    item->SetVisible(true);
    if (r.shortcut) item->SetKeyboardShortcut(r.shortcut);
    (r.parent ? bar->Child(r.parent) : bar.get())->Append(std::move(item));
  }
  return bar;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fw::test::ClearMessages();
    bar_ = buildBar();
    // The bar is installed before the application object is registered, and before any window
    // exists, so the probe window gets this bar when it is made.
    app_.SetMenuBar(bar_.get());
    fw::_RuntimeRegisterAppObject(&app_);
  }
  void TearDown() override {
    fw::_DestroyAllWindows();
    fw::_RuntimeRegisterAppObject(nullptr);
  }
  // The action is looked up by its object name, the item's Name, in the window's menu bar.
  QAction* action(const char* name) { return fw::_FindMenuAction(&window(), name); }
  probe::ProbeWindow& window() { return probe::Get(); }
  // The window must be shown and active for setFocus to take; the focus check turns a failure here
  // into a clear message.
  fw::TextArea& focusedArea() {
    fw::TextArea& a = window().TextAreazq();
    EXPECT_TRUE(fw::test::ShowAndActivate(window()));
    a.setFocus();
    EXPECT_EQ(QApplication::focusWidget(), &a);
    return a;
  }

  fw::Application app_;
  std::unique_ptr<fw::MenuBar> bar_;
};

TEST_F(MenuTest, ModelKeepsOrderNamesAndShortcutAssignment) {
  // Three menus; the Edit menu's 8 items include both separators.
  ASSERT_EQ(bar_->Count(), 3);
  EXPECT_EQ(bar_->Item(1)->Name(), "EditMenu");
  fw::MenuItem* edit = bar_->Child("EditMenu");
  ASSERT_EQ(edit->Count(), 8);
  EXPECT_EQ(edit->Item(2)->Name(), "EditCut");
  EXPECT_EQ(bar_->Child("EditCut"), nullptr);  // Child looks one level down only
  EXPECT_EQ(bar_->_Lookup("EditCut"), edit->Item(2));
  EXPECT_EQ(bar_->_Lookup("Nothing"), nullptr);
  EXPECT_FALSE(bar_->_Lookup("EditSeparator1")->KeyboardShortcutAssigned());
  EXPECT_TRUE(bar_->_Lookup("EditClear")->KeyboardShortcutAssigned());
  EXPECT_NE(dynamic_cast<fw::QuitMenuItem*>(bar_->_Lookup("FileQuit")), nullptr);
  EXPECT_NE(dynamic_cast<fw::AppleMenuItem*>(bar_->_Lookup("AboutItem")), nullptr);
}

TEST_F(MenuTest, PresentedAsAQtMenuBarFoundByName) {
  auto* qbar = qobject_cast<QMenuBar*>(window().menuWidget());
  ASSERT_NE(qbar, nullptr);
  QStringList titles;
  for (QAction* a : qbar->actions()) titles << a->text();
  // The titles keep their & mnemonic markers as given.
  EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "Window"}));
  struct Expect { const char* name; const char* text; QKeySequence keys; };
  for (const Expect& e : {Expect{"FileQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                          Expect{"EditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
                          Expect{"EditSelectAll", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
                          Expect{"EditClear", "&Delete", QKeySequence()},
                          Expect{"WindowWindowzq", "floating point output", QKeySequence()}}) {
    QAction* a = action(e.name);
    ASSERT_NE(a, nullptr) << e.name;
    EXPECT_EQ(a->text(), e.text) << e.name;
    EXPECT_EQ(a->shortcut(), e.keys) << e.name;
  }
  EXPECT_TRUE(action("EditSeparator1")->isSeparator());
  // A menu of the bar is presented as an action that carries a QMenu.
  QMenu* editMenu = action("EditMenu")->menu<QMenu*>();
  ASSERT_NE(editMenu, nullptr);
  EXPECT_EQ(editMenu->actions().size(), 8);
  EXPECT_EQ(editMenu->actions().at(6), action("EditSeparator2"));
}

TEST_F(MenuTest, ShortcutTextsMapToThePlatform) {
  const std::pair<const char*, const char*> cases[] = {
      {"Cmd+Q", "Ctrl+Q"}, {"Cmd+Shift+Z", "Ctrl+Shift+Z"}, {"Option+Cmd+H", "Alt+Ctrl+H"}, {"", ""}, {"F1", "F1"}};
  for (const auto& [given, expected] : cases) EXPECT_EQ(fw::_PortableShortcut(given), expected) << given;
}

TEST_F(MenuTest, BoundHandlerRunsWhenTheItemIsChosen) {
  int calls = 0;
  // The handler's return value is what _ChooseMenuItem returns.
  app_._AddMenuHandler("WindowWindowzq", [&] {
    ++calls;
    return true;
  });
  action("WindowWindowzq")->trigger();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(app_._ChooseMenuItem("WindowWindowzq"));
  EXPECT_EQ(calls, 2);
  // With no handler and no built-in behaviour, choosing returns false.
  EXPECT_FALSE(app_._ChooseMenuItem("AboutItem"));  // nothing bound, no built-in behaviour
}

TEST_F(MenuTest, ExceptionInAMenuHandlerIsReportedAndTheProgramGoesOn) {
  // Both the trigger and the call throw; each exception is caught, reported as a message, and the
  // program goes on.
  app_._AddMenuHandler("AboutItem", []() -> bool { throw std::runtime_error("about failed"); });
  action("AboutItem")->trigger();
  EXPECT_FALSE(app_._ChooseMenuItem("AboutItem"));
  ASSERT_EQ(fw::test::Messages().size(), 2);
  EXPECT_EQ(fw::test::Messages()[0], "An unexpected error occurred: about failed (std::runtime_error)");
  // No override cursor may be left in place after the handler failed.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MenuTest, EditItemsActOnTheFocusedArea) {
  fw::TextArea& a = focusedArea();
  a.SetText("2 1 -5");
  EXPECT_TRUE(app_._ChooseMenuItem("EditSelectAll"));
  EXPECT_EQ(a.textCursor().selectedText(), "2 1 -5");
  EXPECT_TRUE(action("EditCopy")->isEnabled());
  action("EditCopy")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "2 1 -5");
  // Delete removes only the selection, and here everything was selected.
  action("EditClear")->trigger();
  EXPECT_EQ(a.Text(), "");
  EXPECT_FALSE(action("EditCopy")->isEnabled());  // nothing selected any more
  action("EditPaste")->trigger();
  action("EditPaste")->trigger();
  // Two pastes put the clipboard text in twice, and a single Undo takes back one of them.
  EXPECT_EQ(a.Text(), "2 1 -52 1 -5");
  action("EditUndo")->trigger();
  EXPECT_EQ(a.Text(), "2 1 -5");
  app_._ChooseMenuItem("EditSelectAll");
  action("EditCut")->trigger();
  EXPECT_EQ(a.Text(), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "2 1 -5");
}

TEST_F(MenuTest, EditItemsActOnAFocusedField) {
  auto& field = window().ControlAs<fw::TextField>("TextFieldDecPrec");
  ASSERT_TRUE(fw::test::ShowAndActivate(window()));
  field.setFocus();
  field.SetText("15");
  app_._ChooseMenuItem("EditSelectAll");
  EXPECT_EQ(field.selectedText(), "15");
  app_._ChooseMenuItem("EditClear");
  EXPECT_EQ(field.Text(), "");
}

TEST_F(MenuTest, EditItemsAreEnabledAsFocusAndSelectionAllow) {
  fw::TextArea& a = focusedArea();
  a.SetText("abc");
  // Lets the queued updates that set the items' enabled state run.
  QTest::qWait(0);
  EXPECT_FALSE(action("EditCut")->isEnabled());
  EXPECT_TRUE(action("EditSelectAll")->isEnabled());
  a.selectAll();
  EXPECT_TRUE(action("EditCut")->isEnabled());
  // In a read-only area Cut and Paste are disabled but Copy is not; the clipboard is filled so
  // that Paste is not disabled just for lack of text.
  a.setReadOnly(true);
  QGuiApplication::clipboard()->setText("x");
  EXPECT_FALSE(action("EditCut")->isEnabled());
  EXPECT_FALSE(action("EditPaste")->isEnabled());
  EXPECT_TRUE(action("EditCopy")->isEnabled());
  window().PushButton1().setFocus();  // no text control focused
  EXPECT_FALSE(action("EditCopy")->isEnabled());
  // With no text control focused, Select All does nothing and reports false.
  EXPECT_FALSE(app_._ChooseMenuItem("EditSelectAll"));
}

TEST_F(MenuTest, QuitClosesTheWindowsAndEndsTheEventLoop) {
  probe::Log::events().clear();
  // Creates the window, so there is one for Quit to close.
  window();
  // Queued, so Quit runs only once exec has started its loop; it must close the window and end the
  // loop with code 0.
  QTimer::singleShot(0, [] { fw::_GetAppObject()->_ChooseMenuItem("FileQuit"); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(probe::Log::events().back(), "Close");
  EXPECT_EQ(fw::_GetImplicitWindow(probe::ProbeWindow::kClassPath), nullptr);
}

// The model keeps the order the items were appended in; the menu shows About
// first and Quit last, each set apart by a separator, as Linux programs do.
TEST_F(MenuTest, AboutComesFirstAndQuitLastInThePresentedMenu) {
  fw::MenuItem* file = bar_->Child("FileMenu");
  ASSERT_EQ(file->Count(), 2);
  // The model keeps the order of appending, so Quit comes first here.
  EXPECT_EQ(file->Item(0)->Name(), "FileQuit");
  EXPECT_EQ(file->Item(1)->Name(), "AboutItem");
  const auto shown = [&] {
    QStringList names;
    for (QAction* a : action("FileMenu")->menu<QMenu*>()->actions()) names << (a->isSeparator() ? "-" : a->objectName());
    return names;
  };
  EXPECT_EQ(shown(), (QStringList{"AboutItem", "-", "FileQuit"}));

  auto open = std::make_unique<fw::MenuItem>();
  open->SetName("FileOpen");
  open->SetText("&Open...");
  // A new File item goes between About and Quit, with a separator on each side.
  file->Append(std::move(open));
  EXPECT_EQ(file->Item(2)->Name(), "FileOpen");
  EXPECT_EQ(shown(), (QStringList{"AboutItem", "-", "FileOpen", "-", "FileQuit"}));

  // Elsewhere nothing moves and no separator is added.
  QStringList edit;
  for (QAction* a : action("EditMenu")->menu<QMenu*>()->actions()) edit << a->objectName();
  EXPECT_EQ(edit, (QStringList{"EditUndo", "EditSeparator1", "EditCut", "EditCopy", "EditPaste", "EditClear",
                               "EditSeparator2", "EditSelectAll"}));
}

TEST_F(MenuTest, ModelChangesReachThePresentedActions) {
  fw::MenuItem* item = bar_->_Lookup("WindowWindowzq");
  // Changing text and visibility on the model reaches the action that already exists, without the
  // menu being built again.
  item->SetText("renamed");
  item->SetVisible(false);
  EXPECT_EQ(action("WindowWindowzq")->text(), "renamed");
  EXPECT_FALSE(action("WindowWindowzq")->isVisible());
}

}  // namespace
