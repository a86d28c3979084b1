#include "platform/posix_launcher.h"

#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/cp437.h"
#include "platform/posix_io.h"

// ncurses' terminfo interface, for the terminal's clear control.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>
#undef lines
#undef columns

namespace morvan::platform {

namespace {

// The signals a new program must start with as the system gives them: our
// own ignores would otherwise pass through exec.
void DefaultSignalsForChild() {
  for (int sig : kSignalsTakenByPrograms) ::signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The terminal's control that clears it and homes the cursor, without
// padding marks; the ANSI form when the terminal's entry is not loaded.
std::string ClearControl() {
  const char* s = cur_term ? ::tigetstr(const_cast<char*>("clear")) : nullptr;
  if (!s || s == reinterpret_cast<const char*>(-1)) return "\x1b[H\x1b[2J";
  std::string out;
  for (const char* p = s; *p; ++p) {
    const char* end = p[0] == '$' && p[1] == '<' ? std::strchr(p, '>') : nullptr;
    if (end)
      p = end;
    else
      out.push_back(*p);
  }
  return out;
}

// The text of the program's screen, down to its last non-blank row, on the
// terminal in line mode, cleared first of whatever it showed before the
// program started: the interpreter then starts below it, as it did on the
// PC, and the user sees what the program wrote there last.
void ShowScreenText(const VideoMemory& video) {
  if (!::isatty(STDOUT_FILENO)) return;
  int last = 0;
  std::vector<std::string> rows;
  for (int row = 1; row <= kScreenRows; ++row) {
    std::string text = video.RowText(row);
    text.erase(text.find_last_not_of(' ') + 1);
    if (!text.empty()) last = row;
    rows.push_back(std::move(text));
  }
  std::string out = ClearControl();
  for (int row = 1; row <= last; ++row)
    out += Cp437ToUtf8(rows[static_cast<size_t>(row - 1)]) + "\n";
  WriteAll(STDOUT_FILENO, out);
}

}  // namespace

std::string PosixLauncher::ExecutableDir() {
  std::vector<char> buf(4096);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return ".";
    if (static_cast<size_t>(n) < buf.size()) {
      std::string path(buf.data(), static_cast<size_t>(n));
      auto slash = path.find_last_of('/');
      if (slash == std::string::npos) return ".";
      return slash == 0 ? "/" : path.substr(0, slash);
    }
    buf.resize(buf.size() * 2);
  }
}

std::optional<std::string> PosixLauncher::Find(const std::string& program) const {
  if (program.empty() || program == "." || program == ".." ||
      program.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    return std::nullopt;
  const std::string dir = ExecutableDir();
  const std::string prefix = dir == "/" ? "/" : dir + "/";
  if (IsExecutableFile(prefix + program)) return prefix + program;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (!NamesEqualIgnoringCase(name, program) || !IsExecutableFile(prefix + name)) continue;
    if (!found || name < *found) found = name;  // the same choice every time
  }
  ::closedir(d);
  if (!found) return std::nullopt;
  return prefix + *found;
}

void PosixLauncher::Replace(const std::string& path) {
  console_.SuspendForHandOver();
  constexpr size_t kSignals = std::size(kSignalsTakenByPrograms);
  struct sigaction saved[kSignals];
  for (size_t i = 0; i < kSignals; ++i) ::sigaction(kSignalsTakenByPrograms[i], nullptr, &saved[i]);
  sigset_t mask;
  ::sigprocmask(SIG_SETMASK, nullptr, &mask);
  DefaultSignalsForChild();
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  // Still here: the program could not be started.
  const int err = errno;
  for (size_t i = 0; i < kSignals; ++i) ::sigaction(kSignalsTakenByPrograms[i], &saved[i], nullptr);
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  console_.Resume();
  errno = err;
}

std::string PosixLauncher::ShellPath() {
  const char* shell = std::getenv("SHELL");
  if (shell && shell[0] == '/' && IsExecutableFile(shell)) return shell;
  return "/bin/sh";
}

void PosixLauncher::RunShell() {
  const std::string shell = ShellPath();
  console_.Suspend();
  ShowScreenText(console_.Video());
  // As system() does: the interpreter gets the keyboard signals, we ignore
  // them until it has finished.
  struct sigaction ignore {
  }, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);
  pid_t pid = ::fork();
  if (pid == 0) {
    DefaultSignalsForChild();
    char* argv[] = {const_cast<char*>(shell.c_str()), nullptr};
    ::execv(shell.c_str(), argv);
    ::_exit(127);
  }
  if (pid > 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  console_.Resume();
}

}  // namespace morvan::platform
