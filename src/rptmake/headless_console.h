#pragma once
// The console of a run without a terminal: the screen is kept in video
// memory and nothing shows it; no key is ever pending, and a wait for a key
// returns at once with Return, so that nothing can wait for a user who is not
// there. The clock is the time of day; waiting lets no real time pass.

#include "platform/console.h"

namespace morvan::rptmake {

class HeadlessConsole : public platform::Console {
 public:
  platform::VideoMemory& Video() override { return video_; }
  bool IsColour() const override { return true; }
  void Present() override {}
  bool KeyPending() override { return false; }
  bool WaitForKey(int) override { return true; }
  std::string TakeKey() override { return "\r"; }
  void DiscardTypeAhead() override {}
  void Beep() override {}
  double SecondsSinceMidnight() override;
  void Sleep(int ms) override;
  void Suspend() override {}
  void Resume() override {}

 private:
  platform::VideoMemory video_;
  double slept_ = 0;  // seconds of waiting that did not really pass
};

}  // namespace morvan::rptmake
