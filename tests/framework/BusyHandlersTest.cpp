// While an action's work runs no handler starts, whatever the route the
// request takes, and none runs afterwards; a Quit chosen meanwhile is kept
// and carried out once, after the action has written its results; work asked
// for inside another work's wait is neither lost nor overwritten.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>
#include <memory>

#include "ProbeWindow.h"
#include "framework/TestSupport.h"
#include "framework/Work.h"

namespace {

// Processes events until condition holds; false if it never did.
bool WaitUntil(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// The accessibility "press" on a widget or on a menu's item, as a screen
// reader or voice control sends it.
void AccessiblePress(QAccessibleInterface* target) {
  ASSERT_NE(target, nullptr);
  ASSERT_NE(target->actionInterface(), nullptr);
  target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}
void AccessiblePress(QWidget& widget) { AccessiblePress(QAccessible::queryAccessibleInterface(&widget)); }
void AccessiblePress(QMenu& menu, const QString& itemText) {
  QAccessibleInterface* m = QAccessible::queryAccessibleInterface(&menu);
  ASSERT_NE(m, nullptr);
  for (int i = 0; i < m->childCount(); ++i)
    if (QAccessibleInterface* item = m->child(i); item && item->text(QAccessible::Name) == itemText)
      return AccessiblePress(item);
  FAIL() << "no menu item " << itemText.toStdString();
}

std::unique_ptr<fw::MenuBar> BuildBar() {
  struct Row {
    const char* menu;
    const char* name;
    const char* text;
    const char* shortcut;
    bool quit;
  };
  const Row rows[] = {{"FileMenu", "FileQuit", "&Quit", "Cmd+Q", true},
                      {"FileMenu", "AboutItem", "About Morvessa...", "", false},
                      {"EditMenu", "EditSelectAll", "Select &All", "Cmd+A", false}};
  auto bar = std::make_unique<fw::MenuBar>();
  for (const char* menu : {"FileMenu", "EditMenu"}) {
    auto m = std::make_unique<fw::MenuItem>();
    m->SetName(menu);
    m->SetText(menu);
    bar->Append(std::move(m));
  }
  for (const Row& r : rows) {
    std::unique_ptr<fw::MenuItem> item =
        r.quit ? std::make_unique<fw::QuitMenuItem>() : std::make_unique<fw::MenuItem>();
    item->SetName(r.name);
    item->SetText(r.text);
    item->SetKeyboardShortcut(r.shortcut);
    bar->Child(r.menu)->Append(std::move(item));
  }
  return bar;
}

// The probe window's "Corner" button is the busy action: it works off the
// user-interface thread, then writes into the window. "Set DecPrec" and the
// About item count how often their handlers ran; Select All leaves its mark
// as a selection.
class BusyHandlers : public ::testing::Test {
 public:
  fw::PushButton& Button() { return window_->PushButton1(); }
  fw::PushButton& Busy() { return window_->ControlAs<fw::PushButton>("Corner"); }
  fw::TextArea& Area() { return window_->TextAreazq(); }
  QAction* Action(const char* name) { return fw::_FindMenuAction(window_, name); }
  QMenu& MenuOf(const char* name) { return *bar_->_Lookup(name)->_Menu(); }
  fw::Application& App() { return app_; }

 protected:
  void SetUp() override {
    fw::_DestroyAllWindows();
    probe::Log::events().clear();
    fw::test::ClearMessages();
    bar_ = BuildBar();
    app_.SetMenuBar(bar_.get());
    fw::_RuntimeRegisterAppObject(&app_);
    app_._AddMenuHandler("AboutItem", [this] { return ++aboutRuns_ > 0; });
    window_ = &probe::Get();
    ASSERT_TRUE(fw::test::ShowAndActivate(*window_));
    Button().AddActionHandler([this](fw::PushButton&) { ++buttonRuns_; });
    Busy().AddActionHandler([this](fw::PushButton&) {
      ++busyRuns_;
      fw::RunOffUIThread([] {});
      selectedByTheWorkEnd_ = Area().textCursor().hasSelection();
      Area().SetText("written");
      probe::Log::events() << "written";
    });
    Area().SetText("kept");
  }
  void TearDown() override {
    fw::_DestroyAllWindows();
    fw::_RuntimeRegisterAppObject(nullptr);
  }

  // Clicks the busy button and runs during() inside its wait. With
  // holdUntilButtonsUp the work goes on until no button is down any more,
  // so that an animated click fires while the work still runs.
  void WorkWhile(const std::function<void()>& during, bool holdUntilButtonsUp) {
    fw::test::WorkHold hold;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      if (!holdUntilButtonsUp || (!Button().isDown() && !Busy().isDown())) hold.Release();
    });
    fw::test::WorkWaitHook hook([&] {
      during();
      watcher.start(5);
    });
    QTest::mouseClick(&Busy(), Qt::LeftButton);
    EXPECT_FALSE(hold.TimedOut());
    // An animated click pressed during the work may fire only now.
    EXPECT_TRUE(WaitUntil([&] { return !Button().isDown() && !Busy().isDown(); }));
    QCoreApplication::processEvents();
  }

  fw::Application app_;
  std::unique_ptr<fw::MenuBar> bar_;
  probe::ProbeWindow* window_ = nullptr;
  int buttonRuns_ = 0, busyRuns_ = 0, aboutRuns_ = 0;
  bool selectedByTheWorkEnd_ = false;
};

// When a button's click fires, for the routes whose click comes later than
// the request (an animated click fires a moment after its press).
enum class Fires { AtOnce, DuringTheWork, AfterTheWork };

struct Route {
  const char* name;
  std::function<void(BusyHandlers&)> request;
  Fires fires = Fires::AtOnce;
};

const Route kRoutes[] = {
    {"AccessibilityPress", [](BusyHandlers& t) { AccessiblePress(t.Button()); }, Fires::DuringTheWork},
    {"AccessibilityPressClickingAfterTheWork", [](BusyHandlers& t) { AccessiblePress(t.Button()); },
     Fires::AfterTheWork},
    {"AccessibilityPressOnTheBusyButton", [](BusyHandlers& t) { AccessiblePress(t.Busy()); }},
    {"AnimateClickClickingAfterTheWork", [](BusyHandlers& t) { t.Button().animateClick(); }, Fires::AfterTheWork},
    {"Click", [](BusyHandlers& t) { t.Button().click(); }},
    {"ClickOnTheBusyButton", [](BusyHandlers& t) { t.Busy().click(); }},
    {"Mouse", [](BusyHandlers& t) { QTest::mouseClick(&t.Button(), Qt::LeftButton); }},
    {"SpaceKey",
     [](BusyHandlers& t) {
       t.Button().setFocus();
       QTest::keyClick(&t.Button(), Qt::Key_Space);
     }},
    {"MenuActionTrigger", [](BusyHandlers& t) { t.Action("AboutItem")->trigger(); }},
    {"MenuItemAccessibilityPress", [](BusyHandlers& t) { AccessiblePress(t.MenuOf("FileMenu"), "About Morvessa..."); }},
    {"ChooseMenuItem", [](BusyHandlers& t) { t.App()._ChooseMenuItem("AboutItem"); }},
    {"EditItemTrigger",
     [](BusyHandlers& t) {
       t.Area().setFocus();
       t.Action("EditSelectAll")->trigger();
     }},
    {"EditItemShortcut",
     [](BusyHandlers& t) {
       t.Area().setFocus();
       QTest::keyClick(&t.Area(), Qt::Key_A, Qt::ControlModifier);
     }},
};

void PrintTo(const Route& route, std::ostream* os) { *os << route.name; }

class BusyHandlersRoute : public BusyHandlers, public ::testing::WithParamInterface<Route> {};

// Each request twice, as the hang was found: the second nested Solve's job
// was overwritten by the third.
TEST_P(BusyHandlersRoute, StartsNoHandlerThenOrAfterwards) {
  const Route& route = GetParam();
  int clicks = 0, clicksDuringTheWork = 0;
  QObject::connect(&Button(), &QAbstractButton::clicked, [&] {
    ++clicks;
    if (fw::_WorkInProgress()) ++clicksDuringTheWork;
  });
  WorkWhile(
      [&] {
        route.request(*this);
        route.request(*this);
      },
      route.fires == Fires::DuringTheWork);

  if (route.fires == Fires::DuringTheWork) {
    EXPECT_GT(clicksDuringTheWork, 0) << "the click was to fire during the work";
  }
  if (route.fires == Fires::AfterTheWork) {
    EXPECT_GT(clicks, 0);
    EXPECT_EQ(clicksDuringTheWork, 0) << "the click was to fire once the work was over";
  }
  EXPECT_EQ(busyRuns_, 1);
  EXPECT_EQ(buttonRuns_, 0);
  EXPECT_EQ(aboutRuns_, 0);
  EXPECT_FALSE(selectedByTheWorkEnd_);
  EXPECT_FALSE(Area().textCursor().hasSelection());
  EXPECT_EQ(Area().Text(), QStringLiteral("written"));
  EXPECT_TRUE(fw::test::Messages().isEmpty());

  // Nothing is stuck: the same requests work once the work is over.
  Button().click();
  Action("AboutItem")->trigger();
  EXPECT_EQ(buttonRuns_, 1);
  EXPECT_EQ(aboutRuns_, 1);
}

INSTANTIATE_TEST_SUITE_P(Routes, BusyHandlersRoute, ::testing::ValuesIn(kRoutes),
                         [](const ::testing::TestParamInfo<Route>& info) { return std::string(info.param.name); });

// Quit, by its shortcut's action, by the accessibility press on its item and
// by the framework's call, several times during the work: the windows stay
// until the action has written, then all of them close, the other window
// too, and the event loop ends; a second event loop is not ended by any
// leftover of these Quits.
TEST_F(BusyHandlers, AQuitChosenDuringTheWorkRunsOnceAfterTheActionHasWritten) {
  probe::OtherWindow& other = fw::ImplicitWindow<probe::OtherWindow>(probe::OtherWindow::kClassPath);
  other.Show();
  int windowsDuringTheWork = 0;
  bool writtenDuringTheWork = true;
  fw::test::WorkWaitHook hook([&] {
    Action("FileQuit")->trigger();
    AccessiblePress(MenuOf("FileMenu"), "Quit");
    fw::_Quit();
    QCoreApplication::processEvents();
    windowsDuringTheWork = static_cast<int>(fw::_LiveWindows().size());
    writtenDuringTheWork = probe::Log::events().contains("written");
  });
  QTimer::singleShot(0, [&] { QTest::mouseClick(&Busy(), Qt::LeftButton); });
  QTimer lost;  // ends the loop only if the Quit was lost
  lost.setSingleShot(true);
  QObject::connect(&lost, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  lost.start(30000);
  EXPECT_EQ(QApplication::exec(), 0);
  fw::test::ProcessDeferredDeletes();

  EXPECT_EQ(windowsDuringTheWork, 2);
  EXPECT_FALSE(writtenDuringTheWork);
  EXPECT_EQ(probe::Log::events().filter("Close").size(), 1);
  EXPECT_LT(probe::Log::events().indexOf("written"), probe::Log::events().indexOf("Close"));
  EXPECT_TRUE(fw::_LiveWindows().empty());

  QTimer::singleShot(0, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QApplication::exec(), 7);
}

// Work asked for from inside the wait of another work, and again inside that
// one's wait: each comes back with its own result, the innermost first.
TEST_F(BusyHandlers, WorkAskedForDuringAnotherWorksWaitIsNeitherLostNorOverwritten) {
  fw::test::WorkHold hold;  // the outer work is still running when the others are asked for
  int depth = 0;
  QStringList finished;
  fw::test::WorkWaitHook hook([&] {
    ++depth;
    if (depth == 3) {
      QTimer::singleShot(0, [&] { hold.Release(); });
      return;
    }
    const int inner = fw::RunOffUIThread([depth = depth] { return depth + 1; });
    finished << QString::number(inner);
  });
  finished << QString::number(fw::RunOffUIThread([] { return 1; }));
  EXPECT_EQ(finished, QStringList({"3", "2", "1"}));
  EXPECT_FALSE(hold.TimedOut());
  EXPECT_FALSE(fw::_WorkInProgress());
}

}  // namespace
