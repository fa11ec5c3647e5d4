#include "framework/PainterThreads.h"

#include <sys/mman.h>

#include <QSemaphore>
#include <QThreadPool>
#include <cstdio>
#include <memory>

namespace fw {
namespace {

// The painting jobs are flat loops over a few rows of pixels; Qt's own stack
// size default would take 8 MiB of address space a thread.
constexpr int kStackBytes = 1 << 20;
// Threads start in microseconds; this only ends the wait should one not.
constexpr int kStartTimeoutMs = 10000;

// Whether the address space has room for that many stacks now: a pool thread
// that fails to start is never given back, so none is started without room.
bool RoomForStacks(int count) {
  const std::size_t bytes = static_cast<std::size_t>(count) * (kStackBytes + (64 << 10));
  void* probe = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (probe == MAP_FAILED) return false;
  munmap(probe, bytes);
  return true;
}

}  // namespace

void _StartPainterThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  int count = pool->maxThreadCount();
  while (count > 1 && !RoomForStacks(count)) count /= 2;
  if (!RoomForStacks(count)) return;
  pool->setStackSize(kStackBytes);
  pool->setExpiryTimeout(-1);
  pool->setMaxThreadCount(count);
  // Each job holds its thread until every job has one, so that the pool
  // starts all its threads now. The state outlives this call in the jobs.
  struct Barrier {
    QSemaphore started, go;
  };
  const auto barrier = std::make_shared<Barrier>();
  for (int i = 0; i < count; ++i)
    pool->start([barrier] {
      barrier->started.release();
      barrier->go.acquire();
    });
  if (!barrier->started.tryAcquire(count, kStartTimeoutMs))
    std::fputs("Morvessa: the painter threads did not all start\n", stderr);
  barrier->go.release(count);
}

}  // namespace fw

#if defined(__SANITIZE_THREAD__)
// Qt is not instrumented: the pool's threads, started here in every program,
// synchronise on Qt's own futexes, which ThreadSanitizer cannot see, and it
// would report their bookkeeping in Qt's lists as races, even while a test
// program only lists its tests. What Qt does itself is left out.
extern "C" const char* __tsan_default_options() { return "ignore_noninstrumented_modules=1"; }
#endif
