/*
 * Runs the launcher on the real file system and environment, with a fake console in place of a
 * terminal. The lookup test searches for the running test binary itself. The shell tests set SHELL
 * through a scoped guard, so that one case does not leak into the next, and the console's suspend
 * count shows whether the terminal was given up.
 */
#include "platform/posix_launcher.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/fake_console.h"
#include "tests/support/temp_dir.h"

namespace morvan::platform {
namespace {

// The test program itself is the one file known to lie beside the running
// executable.
std::string SelfName() {
  std::string dir = PosixLauncher::ExecutableDir();
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink adds no terminating null, so the length must come from its result.
  std::string self(buf, n > 0 ? static_cast<size_t>(n) : 0);
  // Drops the directory and its slash: "/opt/t/run" with "/opt/t" leaves "run", from offset 7.
  return self.substr(dir.size() + 1);
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied, because the setenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_.empty())
      ::unsetenv(name_);
    else
      ::setenv(name_, old_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string old_;
};

TEST(PosixLauncher, FindsProgramsBesideTheExecutableIgnoringCase) {
  FakeConsole console;
  PosixLauncher launcher(console);
  const std::string self = SelfName();
  const std::string expected = PosixLauncher::ExecutableDir() + "/" + self;
  EXPECT_EQ(launcher.Find(self), expected);
  // On a case-sensitive file system this misses the exact name and takes the directory scan.
  EXPECT_EQ(launcher.Find(Upper(self)), expected);
  EXPECT_EQ(launcher.Find("no-such-program"), std::nullopt);
  // Names never reach outside the directory.
  EXPECT_EQ(launcher.Find("../tests/" + self), std::nullopt);
  EXPECT_EQ(launcher.Find(""), std::nullopt);
  EXPECT_EQ(launcher.Find(".."), std::nullopt);
}

TEST(PosixLauncher, TheShellIsAnAbsoluteExecutableOrBinSh) {
  morvan::testing::TempDir dir;
  dir.Write("notexec", "#!/bin/sh\n");
  {
    ScopedEnv env("SHELL", "/bin/sh");
    EXPECT_EQ(PosixLauncher::ShellPath(), "/bin/sh");
  }
  // The first two and the empty value do not begin with a slash; the directory is not a regular
  // file.
  for (const std::string& bad : {std::string("sh"), std::string("sh -c 'rm x'"),
                                 dir.path() + "/notexec", dir.path(), std::string()}) {
    ScopedEnv env("SHELL", bad.c_str());
    EXPECT_EQ(PosixLauncher::ShellPath(), "/bin/sh") << bad;
  }
  ScopedEnv env("SHELL", "/bin/true");
  EXPECT_EQ(PosixLauncher::ShellPath(), "/bin/true");
}

TEST(PosixLauncher, RunShellSuspendsTheConsoleAroundTheInterpreter) {
  ScopedEnv env("SHELL", "/bin/true");
  FakeConsole console;
  PosixLauncher launcher(console);
  launcher.RunShell();
  EXPECT_EQ(console.suspends(), 1);
}

TEST(PosixLauncher, AFailedReplaceReturnsWithTheConsoleBack) {
  FakeConsole console;
  PosixLauncher launcher(console);
  // execv fails on the missing path; a successful one would replace the test process.
  launcher.Replace("/nonexistent/PROGRAM");
  EXPECT_EQ(console.suspends(), 1);
}

}  // namespace
}  // namespace morvan::platform
