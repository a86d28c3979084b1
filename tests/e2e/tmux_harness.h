#pragma once
// End-to-end tests drive the real programs in a detached tmux session: an
// 80 x 25 pane (or larger) in a chosen working directory, keys sent with
// send-keys, the screen read with capture-pane. Each session has its own tmux
// server on a private socket in its own scratch directory, killed when the
// session object goes, so tests never collide and leave nothing behind. Every wait polls with a
// deadline; nothing waits a fixed time.
//
// The program runs under a small wrapper that records the terminal settings
// before and after it, prints "[ended N]" with its exit status and then idles
// (at most a minute) so that the ended pane can still be read.

#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace morvan::e2e {

struct CommandResult {
  int status = -1;  // exit status; -1 when it did not end in time or could not start
  std::string output;
};

// Runs argv directly (no shell) in dir (empty: this process's directory),
// collecting standard output and error, killed after timeout_ms.
CommandResult RunCommand(const std::vector<std::string>& argv, int timeout_ms = 10000,
                         const std::string& dir = "");

// The directory of the built programs.
std::string BinDir();

// Makes a working directory as scripts/demo does: demo/ copied, with DATA/.
void MakeDemoDirectory(const std::string& dir);

struct SessionOptions {
  int cols = 80;
  int rows = 25;
  std::string term = "tmux-256color";  // TERM inside the pane
};

class TmuxSession {
 public:
  // Starts program (with args) in dir. Throws std::runtime_error when tmux
  // cannot start it.
  TmuxSession(const std::string& dir, const std::vector<std::string>& command,
              const SessionOptions& options = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Keys by tmux name ("Escape", "Enter", "C-s", "F1") or literal text.
  void SendKeys(const std::vector<std::string>& keys);
  void Type(const std::string& text);

  // The pane's rows (UTF-8), 1-based access; escapes: with the SGR sequences.
  std::vector<std::string> Capture(bool escapes = false);
  std::string Row(int row);
  // Characters of row from col (1-based), count characters long.
  std::string Text(int row, int col, int count);
  // The process id of the program named comm running in the pane, or -1.
  int ProgramPid(const std::string& comm);
  // Closes the pane, as when the terminal window is closed.
  void ClosePane();
  // Changes the size of the pane (the terminal gets SIGWINCH); tmux's status.
  int Resize(int cols, int rows);
  // A tmux format of the pane, such as "#{cursor_x}".
  std::string Format(const std::string& format);

  // Polls until check holds; false when timeout_ms went by first.
  bool WaitFor(const std::function<bool()>& check, int timeout_ms = 5000);
  bool WaitForText(int row, int col, const std::string& text, int timeout_ms = 5000);
  // Whether text stands anywhere on row, or anywhere on the screen; and the
  // waits for them.
  bool RowHas(int row, const std::string& text);
  bool ScreenHas(const std::string& text);
  bool WaitForRow(int row, const std::string& text, int timeout_ms = 5000);
  bool WaitForScreen(const std::string& text, int timeout_ms = 5000);
  // Waits until the program has ended; its exit status, or -1 on timeout.
  int WaitForEnd(int timeout_ms = 5000);
  // Terminal settings (stty -g) before the program started and after it ended.
  std::string SettingsBefore() const;
  std::string SettingsAfter() const;

  // The screen as text, for failure messages.
  std::string Dump();

 private:
  CommandResult Tmux(std::vector<std::string> args);
  morvan::testing::TempDir scratch_;
  std::string socket_;
  std::string target_;
};

// True while the process exists (and is no zombie).
bool ProcessAlive(int pid);

// One character of a captured row with the colours it is shown in: SGR
// colour numbers as tmux reports them (-1: the default), reverse video.
struct Cell {
  std::string ch;
  int fg = -1;
  int bg = -1;
  bool reverse = false;
  bool bold = false;
};
// The cells of a row captured with escapes.
std::vector<Cell> ParseCells(const std::string& escaped_row);

}  // namespace morvan::e2e
