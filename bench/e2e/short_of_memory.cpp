// What the actions do when memory runs short, through the real windows,
// headless; run by hand under a limit, e.g.
//   prlimit --as=700000000 build-perf/bench/e2e/short_of_memory solve 400
//   prlimit --as=700000000 build-perf/bench/e2e/short_of_memory mul 5000000
//   prlimit --as=200000000 build-perf/bench/e2e/short_of_memory paste 400
// (or in a cgroup with a memory limit).
//   solve [n]      Solve of an n x n system of fractions, three times, then a
//                  2 x 2 one; for each attempt the time, the message, the
//                  address-space and resident sizes before and after, and
//                  the component's peak.
//   mul [digits]   "Mul" of two operands of that many digits, twice, then a
//                  small one.
//   paste [n]      the n x n system's text pasted into the coefficients six
//                  times, each time painted, then a 2 x 2 Solve.
#include <malloc.h>

#include <QCoreApplication>
#include <QStringList>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "Cases.h"
#include "Measure.h"
#include "arithmetic/Windowbf.h"
#include "framework/Framework.h"
#include "framework/MsgBox.h"
#include "shell/App.h"
#include "shell/Startup.h"
#include "solver/Window1.h"
#include "zq/ZqTesting.h"

namespace {

QStringList messages;

// A size field of /proc/self/status ("VmSize", "VmRSS", "VmHWM") in MiB, or -1.
long long StatusMiB(const char* field) {
  const long long kib = bench::StatusKiB(field);
  return kib < 0 ? -1 : kib / 1024;
}

double MiB(double bytes) { return bytes / 1048576.0; }

void PrintHeap() {
  const struct mallinfo2 heap = mallinfo2();
  std::printf("  before: arena %zu MiB, free %zu MiB, mmapped %zu MiB, avail %.1f MiB\n", heap.arena >> 20,
              heap.fordblks >> 20, heap.hblkhd >> 20, MiB(static_cast<double>(zq::testing::AvailableBytes())));
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SolveSmall(Window1& window) {
  messages.clear();
  window.TextAreacm().SetText("2 1\n1 3\n");
  window.TextArearhs().SetText("3\n5\n");
  window.PushButton1().click();
  std::printf("small: [%s] %s\n", messages.join("|").toStdString().c_str(),
              window.TextAreasol().Text().toStdString().c_str());
}

void Solve(int n) {
  Window1& window = get::Window1();
  const bench::TypedSystem typed = bench::MakeSystem(bench::Case{'F', n});
  window.TextAreacm().SetText(QString::fromStdString(typed.coefficients));
  window.TextArearhs().SetText(QString::fromStdString(typed.rhs));
  QCoreApplication::processEvents();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    messages.clear();
    const long long sizeBefore = StatusMiB("VmSize"), residentBefore = StatusMiB("VmRSS");
    PrintHeap();
    zq::testing::ResetPeakLiveBytes();
    const auto start = std::chrono::steady_clock::now();
    window.PushButton1().click();
    QCoreApplication::processEvents();
    std::printf(
        "attempt %d: %.2f s, message [%s], VmSize %lld -> %lld MiB, VmRSS %lld -> %lld MiB (peak RSS %lld), "
        "component peak %.1f MiB, live now %.1f MiB, solution %lld chars\n",
        attempt, SecondsSince(start), messages.join("|").toStdString().c_str(), sizeBefore, StatusMiB("VmSize"),
        residentBefore, StatusMiB("VmRSS"), StatusMiB("VmHWM"), MiB(static_cast<double>(zq::testing::PeakLiveBytes())),
        MiB(static_cast<double>(zq::testing::LiveBytes())), static_cast<long long>(window.TextAreasol().Text().size()));
  }
  SolveSmall(window);
  std::printf("texts kept: cm %lld chars\n", static_cast<long long>(window.TextAreacm().Text().size()));
}

void Multiply(int digits) {
  get::App()._ChooseMenuItem(QStringLiteral("bfItem"));
  Windowbf& window = get::Windowbf();
  QString x(digits, QLatin1Char('7')), y(digits, QLatin1Char('8'));
  x[0] = QLatin1Char('9');
  window.TextAreax().SetText(x);
  window.TextAreay().SetText(y);
  QCoreApplication::processEvents();
  for (int attempt = 1; attempt <= 2; ++attempt) {
    messages.clear();
    PrintHeap();
    const auto start = std::chrono::steady_clock::now();
    window.PushButton3().click();
    QCoreApplication::processEvents();
    std::printf("attempt %d: %.2f s, message [%s], z %lld chars, VmSize %lld MiB, peak RSS %lld MiB\n", attempt,
                SecondsSince(start), messages.join("|").toStdString().c_str(),
                static_cast<long long>(window.TextAreaz().Text().size()), StatusMiB("VmSize"), StatusMiB("VmHWM"));
  }
  messages.clear();
  window.TextAreax().SetText("1/2");
  window.TextAreay().SetText("1/3");
  window.PushButton3().click();
  std::printf("small: [%s] z %s\n", messages.join("|").toStdString().c_str(),
              window.TextAreaz().Text().toStdString().c_str());
}

void Paste(int n) {
  Window1& window = get::Window1();
  const QString text = QString::fromStdString(bench::MakeSystem(bench::Case{'F', n}).coefficients);
  for (int paste = 1; paste <= 6; ++paste) {
    window.TextAreacm().SetText(text);
    QCoreApplication::processEvents();
    window.repaint();
    std::printf("paste %d of %lld chars painted, VmSize %lld MiB\n", paste, static_cast<long long>(text.size()),
                StatusMiB("VmSize"));
  }
  SolveSmall(window);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const char* mode = argc > 1 && !std::isdigit(static_cast<unsigned char>(argv[1][0])) ? argv[1] : "solve";
  const char* size = argc > 1 && std::isdigit(static_cast<unsigned char>(argv[argc - 1][0])) ? argv[argc - 1] : nullptr;
  fw::RuntimeInit(argc, argv);
  fw::SetMessageSink([&](const QString& text) { messages << text; });
  StartForTests();
  get::Window1().show();
  QCoreApplication::processEvents();
  if (std::strcmp(mode, "mul") == 0) {
    Multiply(size ? std::atoi(size) : 5000000);
  } else if (std::strcmp(mode, "paste") == 0) {
    Paste(size ? std::atoi(size) : 400);
  } else {
    Solve(size ? std::atoi(size) : 400);
  }
  fw::SetMessageSink({});
  StopForTests();
  fw::RuntimeExit();
  return 0;
}
