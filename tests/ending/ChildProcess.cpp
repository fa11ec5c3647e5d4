/*
 * Runs a program with its standard output and error both on one pipe, and keeps what it writes as
 * complete lines plus an unfinished tail. Reading happens only inside WaitForLine and WaitForEnd,
 * which poll the pipe in short slices until their deadline. ReadAvailable splits the text into
 * lines and closes the pipe at end of file. Once the child is reaped, its wait status is kept, so
 * the destructor kills only a child not yet seen to end.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>


namespace ending {

using Clock = std::chrono::steady_clock;

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  int fds[2];
  // Without a pipe, pid_ stays -1, so Started is false and the other calls do nothing.
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
    // If the parent died before prctl took effect, the death signal would never come, so the child
    // leaves at once.
    if (getppid() != parent) _exit(127);
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    // execv takes argv[0] as a path and does not search PATH; 127 marks a failed exec.
    execv(args[0], args.data());
    _exit(127);
  }
  // The parent closes its write end, so the read end reports end of file once the child closes its
  // copies.
  close(fds[1]);
  output_ = fds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (output_ >= 0) close(output_);
}

void ChildProcess::ReadAvailable(int timeoutMs) {
  if (output_ < 0) return;
  pollfd p{output_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return;
  char buffer[4096];
  const ssize_t n = read(output_, buffer, sizeof buffer);
  // A return of 0 is end of file; an error is treated the same, so later calls stop reading.
  if (n <= 0) {
    close(output_);
    output_ = -1;
    return;
  }
  partial_.append(buffer, static_cast<std::size_t>(n));
  // For example, partial_ "a\nb" yields the line "a" and keeps "b" until its newline comes.
  for (std::size_t end; (end = partial_.find('\n')) != std::string::npos; partial_.erase(0, end + 1))
    lines_.push_back(partial_.substr(0, end));
}

bool ChildProcess::WaitForLine(const std::string& line, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Starting at 0 means a line read before this call also matches.
  std::size_t seen = 0;
  while (true) {
    for (; seen < lines_.size(); ++seen)
      if (lines_[seen] == line) return true;
    if (output_ < 0 || Clock::now() >= deadline) return false;
    ReadAvailable(50);
  }
}

std::optional<int> ChildProcess::WaitForEnd(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!status_ && pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      break;
    }
    if (Clock::now() >= deadline) break;
    ReadAvailable(20);
  }
  // The two-second bound stops a process that inherited the pipe and keeps it open from stalling
  // this loop.
  const auto drained = Clock::now() + std::chrono::seconds(2);
  while (status_ && output_ >= 0 && Clock::now() < drained) ReadAvailable(100);  // what it wrote last
  return status_;
}

void ChildProcess::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

std::string ChildProcess::Output() const {
  std::string all;
  // Joins the lines again with newlines and appends the unfinished tail.
  for (const std::string& l : lines_) all += l + "\n";
  return all + partial_;
}

}  // namespace ending
