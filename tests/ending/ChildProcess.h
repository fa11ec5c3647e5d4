// A child process whose standard output and error the test reads line by
// line, and whose end it sees as the raw wait status (signal or exit).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ending {

class ChildProcess {
 public:
  // Runs argv[0] with the test's environment plus env ("NAME=value").
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env);
  ~ChildProcess();  // a child still running is killed
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // Reads output until a line equal to line has come; false if the child
  // ended or timeout passed first.
  bool WaitForLine(const std::string& line, std::chrono::milliseconds timeout);
  // The wait status once the child has ended; nothing if it still runs after timeout.
  std::optional<int> WaitForEnd(std::chrono::milliseconds timeout);
  void Signal(int signal) const;
  // Every line read so far.
  const std::vector<std::string>& Lines() const { return lines_; }
  std::string Output() const;

 private:
  void ReadAvailable(int timeoutMs);

  pid_t pid_ = -1;
  int output_ = -1;
  std::string partial_;
  std::vector<std::string> lines_;
  std::optional<int> status_;
};

}  // namespace ending
