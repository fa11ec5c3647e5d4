// What it costs to show a result: writes a text of N characters into the
// arithmetic window's z (one line of digits) or into the main window's
// solution area (rows of fractions, as a Solve writes them), then paints the
// window, headless; prints the time of each step and the heap and address
// space it took. Run by hand, one size a process, e.g. under heaptrack:
//   build-perf/bench/e2e/show_cost z 10000000
//   heaptrack build-perf/bench/e2e/show_cost sol 13500000
#include <malloc.h>

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Measure.h"
#include "arithmetic/Windowbf.h"
#include "framework/Framework.h"
#include "shell/App.h"
#include "shell/Startup.h"
#include "solver/Window1.h"

namespace {

double MiB(double bytes) { return bytes / 1048576.0; }

// Bytes the heap hands out now (small blocks and mmapped ones).
double HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// n characters of digits on one line.
QString Digits(long long n) {
  QString s(static_cast<qsizetype>(n), QLatin1Char('7'));
  for (long long i = 0; i < n; i += 7) s[static_cast<qsizetype>(i)] = QLatin1Char('0' + static_cast<char>(i % 10));
  return s;
}

// About n characters in rows of a Solve's solution: 400 rows of fractions.
QString Rows(long long n) {
  const long long perRow = n / 400;
  const long long half = perRow / 2 - 2;
  QString s;
  s.reserve(static_cast<qsizetype>(n + 800));
  s += QStringLiteral("solution set:\n");
  for (int r = 0; r < 400; ++r) {
    s += QLatin1Char('-') + Digits(half) + QLatin1Char('/') + Digits(half) + QLatin1Char('\n');
  }
  return s;
}

// About n characters in short lines of nine digits.
QString ShortLines(long long n) {
  QString s;
  s.reserve(static_cast<qsizetype>(n));
  for (long long i = 0; i + 10 <= n; i += 10) s += QStringLiteral("123456789\n");
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: show_cost z|sol|lines N\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const bool inZ = std::strcmp(argv[1], "z") == 0;
  const bool shortLines = std::strcmp(argv[1], "lines") == 0;
  const long long n = std::atoll(argv[2]);
  fw::RuntimeInit(argc, argv);
  StartForTests();
  fw::TextArea* area = nullptr;
  if (inZ) {
    get::App()._ChooseMenuItem(QStringLiteral("bfItem"));
    area = &get::Windowbf().TextAreaz();
  } else {
    area = &get::Window1().TextAreasol();
  }
  area->window()->show();
  QCoreApplication::processEvents();

  const QString text = inZ ? Digits(n) : shortLines ? ShortLines(n) : Rows(n);
  const double heap0 = HeapInUse();
  const long long vm0 = bench::StatusKiB("VmSize");
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  area->SetText(text);
  const auto t1 = Clock::now();
  const double heap1 = HeapInUse();
  QCoreApplication::processEvents();
  area->viewport()->repaint();
  const auto t2 = Clock::now();
  const double heap2 = HeapInUse();
  // The end of the line, as the user scrolls there.
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  area->viewport()->repaint();
  const auto t3 = Clock::now();
  const double heap3 = HeapInUse();
  const auto secs = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
  std::printf("%s %lld chars: setText %.2f s (+%.1f MiB heap), first paint %.2f s (+%.1f MiB), "
              "scrolled to the end %.2f s (+%.1f MiB); heap over the text %.1f MiB = %.1f bytes/char; "
              "VmSize +%.1f MiB, VmHWM %.1f MiB; h-scroll max %d\n",
              argv[1], static_cast<long long>(text.size()), secs(t0, t1), MiB(heap1 - heap0),
              secs(t1, t2), MiB(heap2 - heap1), secs(t2, t3), MiB(heap3 - heap2), MiB(heap3 - heap0),
              (heap3 - heap0) / static_cast<double>(text.size()), static_cast<double>(bench::StatusKiB("VmSize") - vm0) / 1024,
              static_cast<double>(bench::StatusKiB("VmHWM")) / 1024, area->horizontalScrollBar()->maximum());
  StopForTests();
  fw::RuntimeExit();
  return 0;
}
