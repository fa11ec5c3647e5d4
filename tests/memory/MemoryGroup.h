// Runs a test in a memory group (cgroup v1 memory controller) of its own,
// made for it under the test process's own group and removed afterwards; the
// child process then leaves itself a given room under the group's limit, or
// under the limit of the group's parent.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "MemoryLimit.h"

namespace memory_test {

inline constexpr const char* kGroupVariable = "MORVESSA_MEMORY_TEST_GROUP";

enum class LimitOn { TheGroup, ItsParent };

// The directory of this process's v1 memory group, or "" when it has none.
inline std::string OwnMemoryGroup() {
  std::ifstream cgroups("/proc/self/cgroup");
  std::string line;
  while (std::getline(cgroups, line)) {
    const std::size_t first = line.find(':'), second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
    if (controllers.find(",memory,") == std::string::npos) continue;
    const std::string mount = "/sys/fs/cgroup/memory";
    const std::string path = line.substr(second + 1);
    struct stat info {};
    // A container may see its own group as the mount's root.
    for (const std::string& dir : {mount + (path == "/" ? "" : path), mount})
      if (stat((dir + "/memory.limit_in_bytes").c_str(), &info) == 0) return dir;
  }
  return {};
}

// Why no test can run in a memory group of its own here, or "" when one can.
inline std::string MemoryGroupsUnavailable() {
  if (MEMORY_TEST_SANITIZER)
    return "the sanitizers' allocators keep freed memory for a while and map shadow memory: the memory-group "
           "cases run in the normal build";
  const std::string own = OwnMemoryGroup();
  if (own.empty()) return "this machine offers no cgroup v1 memory controller to this process";
  const std::string probe = own + "/morvessa-test-probe-" + std::to_string(getpid());
  if (mkdir(probe.c_str(), 0755) != 0)
    return "no memory group can be made under " + own + ": " + std::strerror(errno);
  rmdir(probe.c_str());
  return {};
}

// Like RunsHere: in the test process, runs the test in a child inside a
// fresh memory group (inside a fresh parent group for LimitOn::ItsParent),
// checks its result and removes the groups; false there. True in the child.
inline bool RunsInMemoryGroup(LimitOn limitOn) {
  if (std::getenv(kChildVariable)) return true;
  static int made = 0;
  const std::string group =
      OwnMemoryGroup() + "/morvessa-test-" + std::to_string(getpid()) + "-" + std::to_string(++made);
  const std::string member = limitOn == LimitOn::ItsParent ? group + "/member" : group;
  EXPECT_EQ(mkdir(group.c_str(), 0755), 0) << group << ": " << std::strerror(errno);
  if (member != group) {
    EXPECT_EQ(mkdir(member.c_str(), 0755), 0) << member << ": " << std::strerror(errno);
  }
  std::string output;
  EXPECT_TRUE(RunCurrentTestInChild(output, {std::string(kGroupVariable) + "=" + group}, member + "/cgroup.procs"))
      << output;
  if (member != group) rmdir(member.c_str());
  rmdir(group.c_str());
  return false;
}

// In the child: sets the limit of the group that the test limits to its
// usage now and `room` more.
inline void LeaveGroupMemory(std::int64_t room) {
  const std::string group = std::getenv(kGroupVariable);
  std::int64_t usage = 0;
  std::ifstream(group + "/memory.usage_in_bytes") >> usage;
  std::ofstream limit(group + "/memory.limit_in_bytes");
  limit << usage + room << std::flush;
  ASSERT_TRUE(limit.good()) << "cannot set the limit of " << group;
}

}  // namespace memory_test
