// The program ends by exit, never by a signal, whatever ends it: the X server
// going away (a logout, a dropped remote session), SIGTERM or SIGHUP, idle or
// during a Solve; and a Quit chosen during a Solve ends it once the Solve has
// written its results.
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "ChildProcess.h"
#include "X11Session.h"

namespace ending {
namespace {

using namespace std::chrono_literals;

// Long enough for a loaded machine, far shorter than the held Solve's work.
constexpr auto kEndsWithin = 30s;

// The probe on a private X display of its own.
class ProgramEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(session_.Start(), ""); }

  ChildProcess& Run(const char* mode) {
    probe_.emplace(std::vector<std::string>{MORVESSA_END_PROBE, mode},
                   std::vector<std::string>{"DISPLAY=" + session_.Display(), "QT_QPA_PLATFORM=xcb"});
    return *probe_;
  }

  desktop::X11Session session_;
  std::optional<ChildProcess> probe_;
};

enum class Ending { XServerGone, Signal };

struct Case {
  const char* name;
  const char* mode;      // "idle" or "solving"
  const char* readyLine;
  Ending ending;
  int signal;
  int exitStatus;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    // Qt reports the broken connection and calls exit(1).
    {"XServerGoneWhileIdle", "idle", "READY", Ending::XServerGone, 0, 1},
    {"XServerGoneDuringASolve", "solving", "SOLVING", Ending::XServerGone, 0, 1},
    // Idle, the signal quits as File > Quit does.
    {"SigtermWhileIdle", "idle", "READY", Ending::Signal, SIGTERM, 0},
    {"SighupWhileIdle", "idle", "READY", Ending::Signal, SIGHUP, 0},
    // During a Solve the process ends at once, saying which signal ended it.
    {"SigtermDuringASolve", "solving", "SOLVING", Ending::Signal, SIGTERM, 128 + SIGTERM},
    {"SighupDuringASolve", "solving", "SOLVING", Ending::Signal, SIGHUP, 128 + SIGHUP},
};

class ProgramEnds : public ProgramEnd, public ::testing::WithParamInterface<Case> {};

TEST_P(ProgramEnds, ByExitNotByASignal) {
  const Case& c = GetParam();
  ChildProcess& probe = Run(c.mode);
  ASSERT_TRUE(probe.Started());
  ASSERT_TRUE(probe.WaitForLine(c.readyLine, 60s)) << probe.Output();
  if (c.ending == Ending::XServerGone) session_.EndServer();
  else probe.Signal(c.signal);

  const std::optional<int> status = probe.WaitForEnd(kEndsWithin);
  ASSERT_TRUE(status.has_value()) << "still running\n" << probe.Output();
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << probe.Output();
  EXPECT_EQ(WEXITSTATUS(*status), c.exitStatus) << probe.Output();
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramEnds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// File > Quit, chosen twice during a Solve with "Do Arithmetic" open too:
// the Solve writes its solution, then both windows close, each once, and the
// program exits with status 0.
TEST_F(ProgramEnd, QuitChosenDuringASolveEndsTheProgramOnceTheSolveHasWritten) {
  ChildProcess& probe = Run("quit");
  ASSERT_TRUE(probe.Started());
  const std::optional<int> status = probe.WaitForEnd(60s);
  ASSERT_TRUE(status.has_value()) << "the program did not quit\n" << probe.Output();
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << probe.Output();
  EXPECT_EQ(WEXITSTATUS(*status), 0) << probe.Output();

  const std::vector<std::string>& lines = probe.Lines();
  const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  const auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
  EXPECT_LT(at("QUIT CHOSEN"), at("WRITTEN")) << probe.Output();
  EXPECT_LT(at("WRITTEN"), at("CLOSED Morvessa")) << probe.Output();
  EXPECT_EQ(count("CLOSED Morvessa"), 1) << probe.Output();
  EXPECT_EQ(count("CLOSED Do Arithmetic"), 1) << probe.Output();
  EXPECT_EQ(count("EXIT 0"), 1) << probe.Output();
}

}  // namespace
}  // namespace ending
