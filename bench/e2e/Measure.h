// Timing and memory figures shared by the benchmark's child processes.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "../Timer.h"
#include "Cases.h"

namespace bench {

// Peak resident set of this process so far, in MiB.
inline double PeakMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// A size field of /proc/self/status ("VmSize", "VmRSS", "VmHWM") in KiB, or -1.
inline long long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  const std::string key = std::string(field) + ":";
  std::string word;
  while (in >> word) {
    if (word == key) {
      long long kib = 0;
      in >> kib;
      return kib;
    }
    in.ignore(1 << 20, '\n');
  }
  return -1;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// What a child prints for its parent: one line "RESULT <median s> <peak delta MiB> <digest> <extra...>".
inline void Report(double seconds, double peakDelta, unsigned long long digest, const std::string& extra) {
  std::printf("RESULT %.6f %.2f %016llx %s\n", seconds, peakDelta, digest, extra.c_str());
  std::fflush(stdout);
}

// The child entry points (argv after "--child <what>": kind n reps).
int RunSolveChild(const Case& c, int reps);
int RunReferenceChild(const Case& c, int reps);

}  // namespace bench
