// The whole program as main() runs it, for the tests of how its process ends.
// The first argument says what it does once the main window is up:
//   idle     prints READY;
//   solving  clicks Solve, whose work is held so that it goes on until the
//            process ends, and prints SOLVING from inside the Solve's wait;
//   quit     opens "Do Arithmetic", clicks Solve and, during its held work,
//            chooses File > Quit twice, then lets the work finish; prints
//            WRITTEN when the solution is written and CLOSED <title> as each
//            of the two windows closes.
// It prints EXIT <status> if main gets that far.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>

#include "framework/Framework.h"
#include "framework/TestSupport.h"
#include "shell/App.h"
#include "shell/Startup.h"

namespace {

enum class Mode { Idle, Solving, Quit };
Mode mode = Mode::Idle;
fw::test::WorkHold* hold = nullptr;

void Say(const QString& line) {
  std::printf("%s\n", line.toLocal8Bit().constData());
  std::fflush(stdout);
}

fw::Window* MainWindow() { return fw::_GetImplicitWindow(QStringLiteral("Window1.Window1")); }

// Reports the two windows that Quit must close, as they close.
class CloseWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close)
      if (auto* w = dynamic_cast<fw::Window*>(watched); w && w->windowTitle() != QLatin1String("floating point output"))
        Say(QStringLiteral("CLOSED ") + w->windowTitle());
    return false;
  }
};

void ChooseQuitTwiceThenFinish() {
  QAction* quit = fw::_FindMenuAction(MainWindow(), QStringLiteral("FileQuit"));
  quit->trigger();
  quit->trigger();
  Say(QStringLiteral("QUIT CHOSEN"));
  hold->Release();
}

void OnceTheMainWindowIsUp() {
  fw::Window& main = *MainWindow();
  if (mode == Mode::Idle) {
    Say(QStringLiteral("READY"));
    return;
  }
  if (mode == Mode::Quit) {
    get::App()._ChooseMenuItem(QStringLiteral("bfItem"));
    qApp->installEventFilter(new CloseWatcher(qApp));  // owned by the application
    auto* solution = main.findChild<fw::TextArea*>(QStringLiteral("TextAreasol"));
    QObject::connect(solution, &QPlainTextEdit::textChanged, [] { Say(QStringLiteral("WRITTEN")); });
  }
  main.findChild<fw::PushButton*>(QStringLiteral("PushButton1"))->click();
}

void Start() {
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, [poll] {
    if (MainWindow() == nullptr || !MainWindow()->isVisible()) return;
    poll->stop();
    OnceTheMainWindowIsUp();
  });
  poll->start(10);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "solving") == 0) mode = Mode::Solving;
  if (argc > 1 && std::strcmp(argv[1], "quit") == 0) mode = Mode::Quit;
  fw::test::WorkHold workHold(mode == Mode::Solving ? 600000 : 60000);
  hold = &workHold;
  fw::test::WorkWaitHook started([] {
    if (mode == Mode::Solving) Say(QStringLiteral("SOLVING"));
    if (mode == Mode::Quit) QTimer::singleShot(0, &ChooseQuitTwiceThenFinish);
  });
  const int status = RunMorvessa(argc, argv);
  Say(QStringLiteral("EXIT %1").arg(status));
  return status;
}
