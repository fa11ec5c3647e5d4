// Long computations of a user action run off the user-interface thread, so
// that the windows go on repainting and answering the window system (and the
// desktop's accessibility and "is it still alive" queries) while they work.
// Meanwhile no handler of the program starts, whatever asks for it: such a
// request is dropped, not queued, so a second click on a busy button does
// nothing, then or afterwards (HandlerGate.h). A window closed meanwhile
// closes, and a Quit chosen meanwhile quits, once the action is over, so no
// window is left half written.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace fw {

// Runs work on the worker thread and returns when it has finished. The
// calling (user-interface) thread waits in an event loop that processes paint
// and window-system events and drops user input. work must not touch windows
// or controls; an exception that leaves work is rethrown here, on the calling
// thread. Where no thread can be started, work runs on the calling thread.
void _RunOffUIThread(const std::function<void()>& work);

// The same for work that gives a result.
template <class F>
auto RunOffUIThread(F&& work) -> std::invoke_result_t<F&> {
  using Result = std::invoke_result_t<F&>;
  if constexpr (std::is_void_v<Result>) {
    _RunOffUIThread(work);
  } else {
    std::optional<Result> result;
    _RunOffUIThread([&] { result.emplace(work()); });
    return std::move(*result);
  }
}

// True while the user-interface thread waits for work of _RunOffUIThread.
bool _WorkInProgress();

namespace detail {
// Changes each time a work begins and each time one ends: a gesture that
// began at one value and completes at another overlapped a work.
std::uint64_t WorkEpoch();
// Ends the worker thread once it is idle. The run time calls it at exit,
// before the application goes; a later work starts a new one.
void StopWorker();
// Test seams. The wait hook is called on the user-interface thread once per
// work, inside the wait (input already dropped), before the wait looks at the
// work again. The worker hooks are called on the worker thread before the
// work starts and once it is done, before the wait hears of it: a test holds
// the work there.
void SetWorkWaitHook(std::function<void()> hook);
void SetWorkStartHook(std::function<void()> hook);
void SetWorkerHook(std::function<void()> hook);
}  // namespace detail

}  // namespace fw
