#pragma once
// A fake console that keeps a copy of the screen each time the program
// takes a key or sleeps, so that tests can look at screens that are gone by
// the time the program returns (dialogs, prompts, timed messages).

#include <string>
#include <vector>

#include "platform/fake_console.h"

namespace morvan::testing {

class ScreenRecorder : public platform::FakeConsole {
 public:
  using FakeConsole::FakeConsole;

  struct Snapshot {
    std::string when;               // "key" or "sleep"
    std::vector<std::string> rows;  // rows[1..25]
    platform::VideoMemory screen;   // characters and attributes
    std::string Row(int r) const { return rows[static_cast<size_t>(r)]; }
    int Attr(int r, int c) const { return screen.AttrAt(r, c); }
  };
  std::vector<Snapshot> snapshots;

  std::string TakeKey() override {
    Record("key");
    return FakeConsole::TakeKey();
  }
  void Sleep(int ms) override {
    Record("sleep");
    FakeConsole::Sleep(ms);
  }
  // True when any recorded screen showed text on the row.
  bool Showed(int row, const std::string& text) const {
    for (const auto& s : snapshots)
      if (s.Row(row).find(text) != std::string::npos) return true;
    return false;
  }

 private:
  void Record(const char* when) {
    Snapshot s{when, {""}, Video()};
    for (int r = 1; r <= platform::kScreenRows; ++r) s.rows.push_back(Row(r));
    if (!snapshots.empty() && snapshots.back().screen.Bytes() == s.screen.Bytes()) return;
    snapshots.push_back(std::move(s));
  }
};

}  // namespace morvan::testing
