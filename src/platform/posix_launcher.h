#pragma once
// Starting other programs on a POSIX system: programs are looked up in the
// directory of the running executable and started by their full path with
// execv (never through a shell or a PATH search); the command interpreter is
// a fixed program ($SHELL when it names an executable by an absolute path,
// else /bin/sh) started with no arguments.

#include <string>

#include "platform/console.h"
#include "platform/launcher.h"

namespace morvan::platform {

class PosixLauncher : public Launcher {
 public:
  explicit PosixLauncher(Console& console) : console_(console) {}

  std::optional<std::string> Find(const std::string& program) const override;
  // The current directory is kept; the new program gets argv {path}.
  void Replace(const std::string& path) override;
  // The text on the program's screen is left on the terminal above the
  // interpreter. The program ignores SIGINT and SIGQUIT while it runs.
  void RunShell() override;

  // The interpreter RunShell starts.
  static std::string ShellPath();
  // The directory of the running executable (no trailing slash).
  static std::string ExecutableDir();

 private:
  Console& console_;
};

}  // namespace morvan::platform
