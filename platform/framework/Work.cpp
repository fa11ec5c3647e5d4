#include "framework/Work.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "framework/BusyInput.h"
#include "framework/Exceptions.h"
#include "framework/HandlerGate.h"
#include "framework/RunOwned.h"

namespace fw {
namespace {

// User-interface thread only.
int waitDepth = 0;
std::uint64_t workEpoch = 0;
std::function<void()>& waitHook() {
  static std::function<void()> hook;
  return hook;
}
// Set and cleared only while no work runs.
std::function<void()>& workStartHook() {
  static std::function<void()> hook;
  return hook;
}
std::function<void()>& workerHook() {
  static std::function<void()> hook;
  return hook;
}

// Where the worker hands one work's outcome back. The waiting side sees the
// outcome only under the lock that the worker holds while it publishes, so
// once the waiting side sees it, the worker has let go of everything of the
// waiting side: the waiting frame may end.
class Completion {
 public:
  // Worker: the last touch of the waiting side. Wakes the waiting thread's
  // event loop (if it sleeps in it) and any thread in Await.
  void Publish(std::exception_ptr failure, QAbstractEventDispatcher* dispatcher) {
    std::lock_guard guard(lock_);
    failure_ = std::move(failure);
    done_ = true;
    if (dispatcher) dispatcher->wakeUp();
    published_.notify_all();
  }
  bool Done() const {
    std::lock_guard guard(lock_);
    return done_;
  }
  // Blocks, without processing events, until the outcome is published.
  void Await() const {
    std::unique_lock guard(lock_);
    published_.wait(guard, [this] { return done_; });
  }
  std::exception_ptr TakeFailure() {
    std::lock_guard guard(lock_);
    return std::move(failure_);
  }

 private:
  mutable std::mutex lock_;
  mutable std::condition_variable published_;
  bool done_ = false;
  std::exception_ptr failure_;
};

struct Job {
  const std::function<void()>* work = nullptr;
  std::function<void()> beforeWork, afterWork;  // the test seams
  Completion* completion = nullptr;
  QAbstractEventDispatcher* dispatcher = nullptr;
};

// One thread for all work, started on first use and kept for the run. A
// thread for each action would leave its stack's address space behind in the
// C library's cache of stacks, and under an address-space limit a new thread
// may not start just when memory is short. Jobs wait in a queue: none is
// overwritten or lost, and the thread ends only once the queue is empty.
class Worker {
 public:
  Worker() : thread_([this] { Run(); }) {}
  ~Worker() {
    {
      std::lock_guard guard(lock_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Post(Job job) {
    {
      std::lock_guard guard(lock_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock guard(lock_);
        wake_.wait(guard, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, and nothing left to do
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      Carry(std::move(job));
    }
  }

  static void Carry(Job job) noexcept {
    if (job.beforeWork) job.beforeWork();
    std::exception_ptr failure;
    try {
      (*job.work)();
    } catch (...) {
      failure = std::current_exception();
    }
    if (job.afterWork) job.afterWork();
    Completion& completion = *job.completion;
    QAbstractEventDispatcher* dispatcher = job.dispatcher;
    job = Job{};  // the job's own parts go before the outcome is published
    completion.Publish(std::move(failure), dispatcher);
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stop_ = false;
  std::thread thread_;  // last: it starts at once and uses the members above
};

RunOwned<Worker> theWorker;

// The worker, started when there is none yet; nullptr when no thread can be
// started now.
Worker* TheWorker() {
  if (!theWorker) {
    try {
      theWorker = std::make_unique<Worker>();
    } catch (const std::system_error&) {
      return nullptr;
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  return theWorker.get();
}

// Waits for the worker while the event loop runs with user input dropped.
void WaitFor(const Completion& completion) {
  detail::BusyInputFilter filter;
  QCoreApplication::instance()->installEventFilter(&filter);
  ++waitDepth;
  ++workEpoch;
  struct Restore {
    detail::BusyInputFilter& filter;
    ~Restore() {
      ++workEpoch;
      --waitDepth;
      QCoreApplication::instance()->removeEventFilter(&filter);
    }
  } restore{filter};
  if (const std::function<void()> hook = waitHook()) hook();
  // processEvents, not a QEventLoop: a quit asked for meanwhile ends every
  // QEventLoop at once, and the wait must last until the work is over.
  while (!completion.Done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

void _RunOffUIThread(const std::function<void()>& work) {
  _RequireUIThread();
  QAbstractEventDispatcher* dispatcher =
      QCoreApplication::instance() ? QAbstractEventDispatcher::instance() : nullptr;
  Worker* const worker = dispatcher ? TheWorker() : nullptr;
  if (!worker) {
    // No event loop to keep alive, or no thread to be had (the address space
    // used up): the work still runs, only the windows wait meanwhile.
    work();
    return;
  }
  Completion completion;
  worker->Post(Job{&work, workStartHook(), workerHook(), &completion, dispatcher});
  {
    // The work refers to this frame: it is over before the frame goes, also
    // when the wait itself fails.
    struct AwaitOnExit {
      const Completion& completion;
      ~AwaitOnExit() { completion.Await(); }
    } awaitOnExit{completion};
    WaitFor(completion);
  }
  // Work outside any handler (there is none in the program) has nobody else
  // to carry out what was asked for meanwhile.
  detail::RunDeferredRequests();
  if (std::exception_ptr failure = completion.TakeFailure()) std::rethrow_exception(failure);
}

bool _WorkInProgress() { return waitDepth > 0; }

namespace detail {

std::uint64_t WorkEpoch() { return workEpoch; }

void StopWorker() { theWorker.reset(); }

void SetWorkWaitHook(std::function<void()> hook) { waitHook() = std::move(hook); }
void SetWorkStartHook(std::function<void()> hook) { workStartHook() = std::move(hook); }
void SetWorkerHook(std::function<void()> hook) { workerHook() = std::move(hook); }

}  // namespace detail
}  // namespace fw
