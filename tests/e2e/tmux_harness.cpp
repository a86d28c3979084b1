/*
 * Runs child processes with their output caught in a pipe, and builds on that a driver for
 * programs on a tmux terminal. Each tmux action, from starting the session to killing its server,
 * is one RunCommand call of a short-lived client that Tmux() points at the session's private
 * socket. The screen is captured afresh for each query, so the waits simply repeat a query until
 * it holds or the deadline passes. The exit status and terminal settings take another path: the
 * shell wrapper writes them to files in the scratch directory, which are read directly. ParseCells
 * works apart from the session, on the text of a row already captured with escapes.
 */
#include "tests/e2e/tmux_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace morvan::e2e {

namespace {

namespace fs = std::filesystem;

// The steady clock is unaffected by changes of the system time, so deadlines stay right. Only
// differences between two values mean anything.
long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void PollPause() {
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// A file that is missing or cannot be read gives an empty string. WaitForEnd, Comm and
// ProcessAlive rely on that instead of checking for existence first.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The wrapper the pane runs: $1 and $2 receive the terminal settings, $3 the
// exit status, the rest is the program. The program is stopped after five
// minutes at the latest, and the pane after one more.
constexpr const char kWrapper[] =
    "before=$1; after=$2; status=$3; shift 3\n"
    "stty -g > \"$before\" 2>/dev/null\n"
    "timeout --foreground -k 5 300 \"$@\"\n"
    "s=$?\n"
    "stty -g > \"$after\" 2>/dev/null\n"
    "printf '\\n[ended %s]\\n' \"$s\"\n"
    "echo \"$s\" > \"$status\"\n"
    "exec sleep 60\n";

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Utf8Chars(const std::string& text) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < text.size(); ++i) {
    // A byte of the form 10xxxxxx continues the character before it. For C3 A9, C3 & C0 is C0 and
    // starts a string, A9 & C0 is 80 and joins it. A continuation byte at the very start has
    // nothing to join and becomes a string of its own.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80 && !chars.empty())
      chars.back().push_back(text[i]);
    else
      chars.emplace_back(1, text[i]);
  }
  return chars;
}

// Characters (not bytes) of a UTF-8 text from col (1-based), count long,
// padded with blanks.
std::string Utf8Columns(const std::string& text, int col, int count) {
  const std::vector<std::string> chars = Utf8Chars(text);
  std::string out;
  // Positions outside the text yield a blank, so the result is always count characters long: "AB"
  // from column 2 for 3 gives "B" and two blanks. That matters because a captured row can be
  // shorter than the pane.
  for (int c = col; c < col + count; ++c)
    out += c >= 1 && c <= static_cast<int>(chars.size()) ? chars[static_cast<size_t>(c - 1)] : " ";
  return out;
}

}  // namespace

CommandResult RunCommand(const std::vector<std::string>& argv, int timeout_ms,
                         const std::string& dir) {
  CommandResult result;
  int out[2];
  // Close-on-exec keeps the pipe's own descriptors out of the executed program. The copies made by
  // dup2 do not carry the flag, so standard output and error stay open there.
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(out[0]);
    ::close(out[1]);
    return result;
  }
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    int devnull = ::open("/dev/null", O_RDONLY);
    if (devnull >= 0) ::dup2(devnull, 0);
    // A directory that cannot be entered ends the child with 127, the same status as a program
    // that cannot be executed. _exit leaves the parent's buffered output and exit handlers alone.
    if (!dir.empty() && ::chdir(dir.c_str()) != 0) ::_exit(127);
    ::unsetenv("TMUX");
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // The pointers borrow the strings of argv, which stay alive until the exec, and execvp needs
    // the closing null pointer.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  const long long deadline = NowMs() + timeout_ms;
  bool timed_out = false;
  // Reads until end of file, which comes only when every copy of the write end is closed; that is
  // why the parent gave up its own copy above. A grandchild that inherited the output keeps the
  // loop going until the deadline.
  for (;;) {
    long long left = deadline - NowMs();
    if (left <= 0) {
      timed_out = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    int rc = ::poll(&p, 1, static_cast<int>(left));
    if (rc < 0 && errno == EINTR) continue;
    // A poll that timed out goes round again, and the check at the top then records the timeout.
    if (rc <= 0) continue;
    char buf[4096];
    ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.output.append(buf, static_cast<size_t>(n));
  }
  ::close(out[0]);
  // The child is reaped on both paths, so no zombie is left.
  if (timed_out) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A timeout or death by a signal leaves the status at -1; the output read up to then is still
  // returned.
  if (!timed_out && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

// The environment variable wins over the directory compiled in, and "bin", relative to the current
// directory, is the last resort.
std::string BinDir() {
  if (const char* env = std::getenv("MORVAN_BIN_DIR")) return env;
#ifdef MORVAN_BIN_DIR
  return MORVAN_BIN_DIR;
#else
  return "bin";
#endif
}

void MakeDemoDirectory(const std::string& dir) {
  const fs::path demo = fs::path(morvan::testing::SourceDir()) / "demo";
  fs::create_directories(dir);
  fs::copy(demo, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // rfind with position 0 is a prefix test: README.txt matches, OLDREADME does not. Only the top
    // level of the copy is cleared.
    if (e.path().extension() == ".sh" || name.rfind("README", 0) == 0) fs::remove(e.path());
  }
  fs::create_directories(fs::path(dir) / "DATA");
  const fs::path builder = demo / "build-data.sh";
  // The builder is run from the source tree, because the copy has just lost its .sh files. A
  // failure throws with the script's output, so no test runs on half-built data.
  if (fs::exists(builder)) {
    CommandResult r = RunCommand({builder.string(), BinDir(), dir}, 60000);
    if (r.status != 0) throw std::runtime_error("demo/build-data.sh failed: " + r.output);
  }
}

TmuxSession::TmuxSession(const std::string& dir, const std::vector<std::string>& command,
                         const SessionOptions& options) {
  // The server's socket lives in the session's own scratch directory.
  socket_ = scratch_.path() + "/tmux.sock";
  target_ = "e2e";
  const std::string conf = scratch_.path() + "/tmux.conf";
  // remain-on-exit keeps a pane whose process has ended, so its last screen can still be captured.
  // Passing this file with -f also keeps the user's own tmux configuration out of the tests.
  scratch_.Write("tmux.conf", "set -g default-terminal \"" + options.term +
                                  "\"\n"
                                  "set -g status off\n"
                                  "set -g remain-on-exit on\n"
                                  "set -g history-limit 100\n");
  std::vector<std::string> args = {"-f",
                                   conf,
                                   "new-session",
                                   "-d",
                                   "-s",
                                   target_,
                                   "-x",
                                   std::to_string(options.cols),
                                   "-y",
                                   std::to_string(options.rows),
                                   "-c",
                                   dir,
                                   "-e",
                                   "LC_ALL=C.UTF-8",
                                   "-e",
                                   "LANG=C.UTF-8",
                                   "/bin/sh",
                                   "-c",
                                   kWrapper,
                                   "sh",
                                   scratch_.path() + "/stty-before",
                                   scratch_.path() + "/stty-after",
                                   scratch_.path() + "/status"};
  // The "sh" after the script becomes $0 and the three paths $1 to $3, so the command has to come
  // last: after "shift 3" it is exactly "$@", with each argument kept whole.
  args.insert(args.end(), command.begin(), command.end());
  CommandResult r = Tmux(args);
  if (r.status != 0) throw std::runtime_error("tmux new-session failed: " + r.output);
}

// This body runs before the members are destroyed, so the scratch directory still holds the socket
// that kill-server needs.
TmuxSession::~TmuxSession() {
  Tmux({"kill-server"});
}

CommandResult TmuxSession::Tmux(std::vector<std::string> args) {
  args.insert(args.begin(), {"tmux", "-u", "-S", socket_});
  return RunCommand(args);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", target_};
  args.insert(args.end(), keys.begin(), keys.end());
  Tmux(args);
}

// With -l tmux does not look up key names: "Enter" is typed as five letters here, while SendKeys
// would press the key.
void TmuxSession::Type(const std::string& text) {
  Tmux({"send-keys", "-t", target_, "-l", text});
}

std::vector<std::string> TmuxSession::Capture(bool escapes) {
  std::vector<std::string> args = {"capture-pane", "-p", "-t", target_};
  if (escapes) args.push_back("-e");
  CommandResult r = Tmux(args);
  std::vector<std::string> rows;
  std::istringstream in(r.output);
  std::string line;
  while (std::getline(in, line)) rows.push_back(line);
  return rows;
}

std::string TmuxSession::Row(int row) {
  auto rows = Capture();
  return row >= 1 && row <= static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row - 1)] : "";
}

std::string TmuxSession::Text(int row, int col, int count) {
  return Utf8Columns(Row(row), col, count);
}

namespace {

// The kernel ends the name with a newline and cuts it to 15 characters, so a longer program name
// would never match.
std::string Comm(int pid) {
  std::string c = ReadFile("/proc/" + std::to_string(pid) + "/comm");
  while (!c.empty() && c.back() == '\n') c.pop_back();
  return c;
}

// Depth-first search that tests pid itself before its children. The wrapper shell starts timeout,
// which starts the program, so the target normally lies a few levels down; the depth limit bounds
// the search. A process that vanishes meanwhile reads as empty and has no children.
int FindDescendant(int pid, const std::string& comm, int depth) {
  if (depth > 8) return -1;
  if (Comm(pid) == comm) return pid;
  std::istringstream children(
      ReadFile("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children"));
  int child;
  while (children >> child) {
    int found = FindDescendant(child, comm, depth + 1);
    if (found > 0) return found;
  }
  return -1;
}

}  // namespace

bool ProcessAlive(int pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  if (stat.empty()) return false;
  // The name in parentheses may itself contain ')', so the last one is taken. The state letter
  // stands two places after it: in "42 (sh) S 1" the parenthesis is at 6 and S at 8.
  auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
}

int TmuxSession::ProgramPid(const std::string& comm) {
  const int pane = std::atoi(Format("#{pane_pid}").c_str());
  return pane > 0 ? FindDescendant(pane, comm, 0) : -1;
}

void TmuxSession::ClosePane() {
  Tmux({"kill-pane", "-t", target_});
}

int TmuxSession::Resize(int cols, int rows) {
  return Tmux({"resize-window", "-t", target_, "-x", std::to_string(cols), "-y",
               std::to_string(rows)})
      .status;
}

std::string TmuxSession::Format(const std::string& format) {
  // The line end is cut so that callers can compare the value directly, as with "1", or convert
  // it.
  std::string out = Tmux({"display-message", "-p", "-t", target_, format}).output;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The check runs at least once, even with a timeout of 0. The deadline is looked at only between
// checks, so a slow check can overrun it.
bool TmuxSession::WaitFor(const std::function<bool()>& check, int timeout_ms) {
  const long long deadline = NowMs() + timeout_ms;
  for (;;) {
    if (check()) return true;
    if (NowMs() >= deadline) return false;
    PollPause();
  }
}

bool TmuxSession::WaitForText(int row, int col, const std::string& text, int timeout_ms) {
  const int count = static_cast<int>(Utf8Chars(text).size());
  return WaitFor([&] { return Text(row, col, count) == text; }, timeout_ms);
}

bool TmuxSession::RowHas(int row, const std::string& text) {
  return Row(row).find(text) != std::string::npos;
}

// One capture serves all rows, so they belong to the same moment. Text that wraps onto a second
// row is not found.
bool TmuxSession::ScreenHas(const std::string& text) {
  for (const auto& row : Capture())
    if (row.find(text) != std::string::npos) return true;
  return false;
}

bool TmuxSession::WaitForRow(int row, const std::string& text, int timeout_ms) {
  return WaitFor([&] { return RowHas(row, text); }, timeout_ms);
}

bool TmuxSession::WaitForScreen(const std::string& text, int timeout_ms) {
  return WaitFor([&] { return ScreenHas(text); }, timeout_ms);
}

int TmuxSession::WaitForEnd(int timeout_ms) {
  const std::string path = scratch_.path() + "/status";
  int status = -1;
  WaitFor(
      [&] {
        std::string s = ReadFile(path);
        // The shell creates the file empty before echo fills it, so only the final newline proves
        // that the number is complete. The wrapper writes this file last, so SettingsAfter can be
        // read once a status has been returned.
        if (s.empty() || s.back() != '\n') return false;
        status = std::atoi(s.c_str());
        return true;
      },
      timeout_ms);
  return status;
}

std::string TmuxSession::SettingsBefore() const {
  return ReadFile(scratch_.path() + "/stty-before");
}
std::string TmuxSession::SettingsAfter() const {
  return ReadFile(scratch_.path() + "/stty-after");
}

std::string TmuxSession::Dump() {
  std::string out = "---- screen ----\n";
  for (const auto& r : Capture()) out += r + "\n";
  return out + "----------------";
}

}  // namespace morvan::e2e

namespace morvan::e2e {

std::vector<Cell> ParseCells(const std::string& row) {
  std::vector<Cell> cells;
  // The attributes in force carry over from one sequence to the next, and each character takes a
  // copy of them.
  Cell state;
  for (size_t i = 0; i < row.size();) {
    if (row[i] == '\x1b' && i + 1 < row.size() && row[i + 1] == '[') {
      size_t end = i + 2;
      while (end < row.size() && !(row[end] >= 0x40 && row[end] <= 0x7E)) ++end;
      // A sequence cut off by the end of the row ends the parsing; the cells found so far are
      // returned.
      if (end >= row.size()) break;
      if (row[end] == 'm') {
        std::vector<int> p;
        std::string num;
        // The loop includes the final 'm' so that the last number is stored too. ESC[1;31m gives 1
        // and 31; ESC[m gives a single 0, which resets everything.
        for (size_t k = i + 2; k <= end; ++k) {
          if (row[k] == ';' || row[k] == ':' || k == end) {
            p.push_back(num.empty() ? 0 : std::atoi(num.c_str()));
            num.clear();
          } else {
            num.push_back(row[k]);
          }
        }
        for (size_t k = 0; k < p.size(); ++k) {
          const int v = p[k];
          if (v == 0) {
            state = Cell{};
          } else if (v == 1) {
            state.bold = true;
          } else if (v == 7) {
            state.reverse = true;
          } else if (v == 22) {
            state.bold = false;
          } else if (v == 27) {
            state.reverse = false;
          } else if (v >= 30 && v <= 37) {
            state.fg = v - 30;
          } else if (v >= 90 && v <= 97) {
            // The bright colours follow the eight normal ones: 94 becomes 12.
            state.fg = v - 90 + 8;
          } else if (v == 39) {
            state.fg = -1;
          } else if (v >= 40 && v <= 47) {
            state.bg = v - 40;
          } else if (v >= 100 && v <= 107) {
            state.bg = v - 100 + 8;
          } else if (v == 49) {
            // In 38;5;208 the foreground becomes 208. The two extra numbers must be skipped, or
            // the 7 of 48;5;7 would be taken for reverse video.
            state.bg = -1;
          } else if ((v == 38 || v == 48) && k + 2 < p.size() && p[k + 1] == 5) {
            (v == 38 ? state.fg : state.bg) = p[k + 2];
            k += 2;
          }
        }
      }
      i = end + 1;
      continue;
    }
    size_t len = 1;
    while (i + len < row.size() && (static_cast<unsigned char>(row[i + len]) & 0xC0) == 0x80) ++len;
    Cell c = state;
    c.ch = row.substr(i, len);
    cells.push_back(c);
    i += len;
  }
  return cells;
}

}  // namespace morvan::e2e
