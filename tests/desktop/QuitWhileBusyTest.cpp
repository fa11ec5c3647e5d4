// Quit chosen during a Solve, the ways a user reaches it while the work
// runs: Ctrl+Q, the File menu by mouse, the File menu by keyboard (Alt+F,
// then the Q of "Quit"); each twice. The Solve writes its result, then every
// window closes, "Do Arithmetic" too, and the event loop ends, once. Any
// other menu item chosen meanwhile is dropped.
#include <X11/keysym.h>

#include <QApplication>
#include <QMainWindow>
#include <functional>
#include <ostream>

#include "BusySolveFixture.h"

namespace desktop {
namespace {

const QString WindowbfPath = QStringLiteral("Windowbf.Windowbf");
const QString Solution = QStringLiteral("solution set:\n7/3\n40/9\n2/9\nDeterminant of coefficient matrix =\n18\n");

// What the solution area held when the main window got its close.
class SolutionAtClose : public QObject {
 public:
  explicit SolutionAtClose(QWidget& window, const fw::TextArea& solution) : solution_(solution) {
    window.installEventFilter(this);
  }
  QString text;
  int closes = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      ++closes;
      text = solution_.toPlainText();
    }
    return false;
  }

 private:
  const fw::TextArea& solution_;
};

class QuitWhileBusyTest : public BusySolveTest {
 protected:
  static int VisibleWindows() {
    int n = 0;
    for (fw::Window* w : fw::_LiveWindows()) n += w->isVisible() ? 1 : 0;
    return n;
  }
};

struct QuitRoute {
  const char* name;
  std::function<void(QMainWindow&)> choose;
};
void PrintTo(const QuitRoute& r, std::ostream* os) { *os << r.name; }

const QuitRoute kQuitRoutes[] = {
    {"CtrlQ", [](QMainWindow&) { PressKeyWith(XK_Control_L, XK_q); }},
    {"FileMenuByMouse", [](QMainWindow& w) { ChooseMenuItem(w, "FileMenu", "FileQuit"); }},
    {"FileMenuByKeyboard",
     [](QMainWindow&) {
       PressKeyWith(XK_Alt_L, XK_f);
       Settle();
       PressKey(XK_q);
     }},
};

class QuitRoutes : public QuitWhileBusyTest, public ::testing::WithParamInterface<QuitRoute> {};

TEST_P(QuitRoutes, QuitOnceTheSolveHasWritten) {
  OpenDoArithmetic();
  SolutionAtClose atClose(Main(), Area("TextAreasol"));
  int windowsDuringTheWork = 0;
  const int status = SolveInTheEventLoopWhile([&] {
    GetParam().choose(Main());
    Settle();
    GetParam().choose(Main());
    Settle();
    windowsDuringTheWork = VisibleWindows();
  });
  EXPECT_EQ(status, 0) << "the Quit did not end the event loop";
  fw::test::ProcessDeferredDeletes();
  EXPECT_EQ(windowsDuringTheWork, 2) << "a window closed before the Solve had written";
  EXPECT_EQ(atClose.closes, 1);
  EXPECT_EQ(atClose.text, Solution);
  EXPECT_EQ(VisibleWindows(), 0) << "a window stayed open";

  // Nothing of the Quit is left over to end the next event loop.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QApplication::exec(), 7);
}

INSTANTIATE_TEST_SUITE_P(Routes, QuitRoutes, ::testing::ValuesIn(kQuitRoutes),
                         [](const ::testing::TestParamInfo<QuitRoute>& info) { return std::string(info.param.name); });

TEST_F(QuitWhileBusyTest, OtherMenuItemsChosenDuringTheWorkAreDropped) {
  const int waits = SolveWhile([&] {
    ChooseMenuItem(Main(), "FileMenu", "AboutItem");
    ChooseMenuItem(Main(), "WindowMenu", "bfItem");
    Settle();
  });
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(Area("TextAreasol").toPlainText(), Solution);
  EXPECT_EQ(fw::_GetImplicitWindow(QStringLiteral("WindowAbout.WindowAbout")), nullptr);
  EXPECT_EQ(fw::_GetImplicitWindow(WindowbfPath), nullptr);
  EXPECT_TRUE(Main().isVisible());
}

}  // namespace
}  // namespace desktop
