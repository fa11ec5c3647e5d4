// Leaves the component a given amount of memory: under a real address-space
// limit in a child process of the test, or, in the sanitizer builds (whose
// allocators cannot run under one), through the component's test budget.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "zq/ZqTesting.h"
#include "zq/zq.h"

// The sanitizers' own allocators cannot run under an address-space limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MEMORY_TEST_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define MEMORY_TEST_SANITIZER 1
#endif
#endif
#ifndef MEMORY_TEST_SANITIZER
#define MEMORY_TEST_SANITIZER 0
#endif

namespace memory_test {

inline constexpr const char* kChildVariable = "MORVESSA_MEMORY_TEST_CHILD";
// A child that has not finished by then is taken to hang, and is killed.
inline constexpr auto kChildDeadline = std::chrono::seconds(120);

inline std::int64_t AddressSpaceSize() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t pages = 0;
  statm >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

// Runs the current test again, alone, in a child process with the extra
// environment variables ("NAME=value"); its output and whether it passed.
// joinGroup, when set, names a cgroup.procs file that the child enters before
// it starts the test.
inline bool RunCurrentTestInChild(std::string& output, const std::vector<std::string>& environment = {},
                                  const std::string& joinGroup = {}) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  // Everything the child needs is made before the fork: the process has
  // other threads, and the child may only make system calls until it execs.
  std::vector<std::string> variables(environment);
  variables.push_back(std::string(kChildVariable) + "=1");
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, kChildVariable, std::strlen(kChildVariable)) != 0) variables.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string self = "/proc/self/exe";
  char* argv[] = {self.data(), const_cast<char*>(filter.c_str()), nullptr};
  const std::string pid = "0\n";  // v1 and v2 take 0 as the writing process
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    if (!joinGroup.empty()) {
      const int procs = open(joinGroup.c_str(), O_WRONLY | O_CLOEXEC);
      if (procs < 0 || write(procs, pid.data(), pid.size()) != static_cast<ssize_t>(pid.size())) _exit(126);
      close(procs);
    }
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  const auto deadline = std::chrono::steady_clock::now() + kChildDeadline;
  bool hung = false;
  char buffer[4096];
  for (;;) {
    pollfd readable{pipeEnds[0], POLLIN, 0};
    if (poll(&readable, 1, 1000) > 0) {
      const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
      if (got <= 0) break;
      output.append(buffer, static_cast<std::size_t>(got));
    } else if (std::chrono::steady_clock::now() > deadline) {
      hung = true;
      kill(child, SIGKILL);
      break;
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (hung) output += "\n[the child hung and was killed]";
  if (WIFSIGNALED(status)) output += "\n[the child was killed by signal " + std::to_string(WTERMSIG(status)) + "]";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 126) output += "\n[the child could not enter its memory group]";
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         output.find("[  PASSED  ] 1 test") != std::string::npos;
}

// Where the test body runs: true in the process that should run it.
// Outside the sanitizer builds the parent hands the test to a child and checks its result.
inline bool RunsHere() {
  if (MEMORY_TEST_SANITIZER || std::getenv(kChildVariable)) return true;
  std::string output;
  EXPECT_TRUE(RunCurrentTestInChild(output)) << output;
  return false;
}

// Leaves the component about `bytes` for one computation from now on: lowers
// the address-space limit until a computation scope gets that much, or sets
// the test budget in the sanitizer builds.
class LeaveMemory {
 public:
  explicit LeaveMemory(std::int64_t bytes) {
    if (MEMORY_TEST_SANITIZER) {
      zq::testing::SetMemoryBudget(bytes);
      return;
    }
    for (std::int64_t room = bytes;; room += std::int64_t{1} << 20) {
      const rlim_t limit = static_cast<rlim_t>(AddressSpaceSize() + room);
      const rlimit lowered{limit, RLIM_INFINITY};
      setrlimit(RLIMIT_AS, &lowered);
      zq::ComputationScope probe;
      if (zq::testing::AvailableBytes() >= bytes) break;
    }
  }
  ~LeaveMemory() {
    if (MEMORY_TEST_SANITIZER) zq::testing::ClearMemoryBudget();
  }
  LeaveMemory(const LeaveMemory&) = delete;
  LeaveMemory& operator=(const LeaveMemory&) = delete;
};

// Lets the address space grow by `bytes` from now on, whatever that leaves
// the component; normal builds only.
inline void LeaveAddressSpace(std::int64_t bytes) {
  const rlimit lowered{static_cast<rlim_t>(AddressSpaceSize() + bytes), RLIM_INFINITY};
  setrlimit(RLIMIT_AS, &lowered);
}

}  // namespace memory_test
