#pragma once
// A console for tests: scripted keys, readable video memory, a virtual clock
// that advances only when the program waits, and a bell counter. When the
// script has run out and the program waits for a key, ScriptExhausted is
// thrown so that no test can hang.

#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/console.h"
#include "platform/launcher.h"
#include "platform/printer.h"

namespace morvan::platform {

// Extended keys as ReadKey returns them.
std::string ExtKey(int scan);

class FakeConsole : public Console {
 public:
  explicit FakeConsole(double start_seconds = 10 * 3600.0) : now_ms_(ToMs(start_seconds)) {}

  // Script: keys in order, with pauses (the user waiting) between them.
  FakeConsole& Keys(const std::string& plain_keys);  // each byte one key
  FakeConsole& Key(const std::string& key);          // one key, plain or extended
  FakeConsole& Ext(int scan) { return Key(ExtKey(scan)); }
  FakeConsole& Pause(double seconds);
  size_t KeysLeft() const;

  void SetColour(bool colour) { colour_ = colour; }
  void SetTime(double seconds) { now_ms_ = ToMs(seconds); }

  VideoMemory& Video() override { return video_; }
  bool IsColour() const override { return colour_; }
  void Present() override { ++presents_; }
  bool KeyPending() override;
  bool WaitForKey(int timeout_ms) override;
  // The file belongs to a real process, which needs real time: it is given
  // up to kRealFileWaitMs of it (kIdleFileWaitMs when the script has run out,
  // then ScriptExhausted) before the virtual clock moves on as in WaitForKey.
  Wakeup WaitForKeyOrFile(int fd, short events, int timeout_ms) override;
  static constexpr int kRealFileWaitMs = 25;
  static constexpr int kIdleFileWaitMs = 10000;
  std::string TakeKey() override;
  void DiscardTypeAhead() override;
  void Beep() override { ++beeps_; }
  double SecondsSinceMidnight() override;
  void Sleep(int ms) override;
  void Suspend() override { ++suspends_; }
  void Resume() override { ++resumes_; }

  // Observations.
  std::string Row(int row) const { return video_.RowText(row); }
  // Characters of row from col, length n.
  std::string Text(int row, int col, int n) const { return video_.RowText(row).substr(col - 1, n); }
  int beeps() const { return beeps_; }
  int discards() const { return discards_; }
  int suspends() const { return suspends_; }
  long long now_ms() const { return now_ms_; }

  // Keys typed ahead: when set, DiscardTypeAhead drops keys that are queued
  // before the next pause (they were typed before the program got there).
  void SetTypeAheadIsDiscardable(bool on) { discard_drops_keys_ = on; }

 private:
  static long long ToMs(double s) { return static_cast<long long>(s * 1000.0 + 0.5); }
  void Advance(long long ms);
  using Event = std::variant<std::string, long long>;  // key or pause in ms
  std::deque<Event> script_;
  VideoMemory video_;
  bool colour_ = true;
  long long now_ms_;
  int beeps_ = 0, presents_ = 0, discards_ = 0, suspends_ = 0, resumes_ = 0;
  bool discard_drops_keys_ = false;
};

// A launcher that records what it was asked to do.
class FakeLauncher : public Launcher {
 public:
  // Programs that "exist beside the executable".
  std::vector<std::string> programs = {"FORMPNT", "RPTPROC", "CODEBANK", "RPTMAKE"};
  std::vector<std::string> shells_run;
  std::optional<std::string> Find(const std::string& program) const override;
  // Throws ProgramReplaced.
  void Replace(const std::string& path) override;
  void RunShell() override { shells_run.push_back("shell"); }
};

// A printer that records every byte; a test can make it fail.
class RecordingPrinter : public Printer {
 public:
  std::string output;
  int fail_with = 0;           // error number to throw, 0 = works
  int fail_times = 0;          // how many writes fail before it works again (-1 = always)
  Printer* pass_to = nullptr;  // gets every byte recorded (a real printer under test)
  void Write(std::string_view bytes) override;
};

}  // namespace morvan::platform
