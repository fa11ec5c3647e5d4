#include "framework/ProcessEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "framework/Activation.h"
#include "framework/Application.h"
#include "framework/Work.h"

namespace fw::detail {
namespace {

std::atomic<bool> runTimeUp{false};  // read by whichever thread calls exit()

// Signals reach the event loop through a pipe: the handler may only write.
int signalPipe[2] = {-1, -1};

void EndNow(int status) {
  std::fflush(nullptr);
  _exit(status);
}

void EndWithoutTeardown(int status, void*) {
  if (runTimeUp.load()) EndNow(status);
}

extern "C" void WriteSignalToPipe(int signo) {
  const int saved = errno;
  const auto number = static_cast<unsigned char>(signo);
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &number, 1);
  errno = saved;
}

// On the user-interface thread, in the event loop or in a work's wait.
void OnTerminationSignal() {
  unsigned char number = 0;
  bool arrived = false;
  while (read(signalPipe[0], &number, 1) == 1) arrived = true;
  if (!arrived) return;
  if (_WorkInProgress() || HandlerRunning()) EndNow(128 + number);
  _Quit();
}

void HandleTerminationSignals() {
  if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // they keep their default
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, &OnTerminationSignal);
  struct sigaction action {};
  action.sa_handler = &WriteSignalToPipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

void GuardEndOfProcess() {
  static const bool registered = on_exit(&EndWithoutTeardown, nullptr) == 0;
  (void)registered;
  runTimeUp = true;
  // A write to the X server's socket after the server has gone must fail
  // and be reported as a lost connection, not kill the process.
  signal(SIGPIPE, SIG_IGN);
  HandleTerminationSignals();
}

void ReleaseEndOfProcess() {
  signal(SIGTERM, SIG_DFL);
  signal(SIGHUP, SIG_DFL);
  signal(SIGPIPE, SIG_DFL);
  runTimeUp = false;
}

}  // namespace fw::detail
