#pragma once
// A fake machine for tests of the keyboard, message line, field entry and
// exits: like TestMachine, with a console that records screens and a context
// that already holds the default key table. Header-only (toolkit types).

#include <string>

#include "platform/fake_console.h"
#include "tests/support/default_keys.h"
#include "tests/support/screen_recorder.h"
#include "tests/support/test_machine.h"

namespace morvan::testing {

struct SessionMachine : BasicMachine<ScreenRecorder> {
  SessionMachine() { SetDefaultKeys(ctx); }

  // Milliseconds the virtual clock moved while fn ran.
  template <typename Fn>
  long long Elapsed(Fn fn) {
    long long start = console.now_ms();
    fn();
    return console.now_ms() - start;
  }
};

// Keys as the fake console takes them.
inline std::string Ext(int scan) {
  return platform::ExtKey(scan);
}
inline constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79,
                     kIns = 82, kDel = 83, kPgUp = 73, kPgDn = 81, kF2 = 60, kAltX = 45, kAltK = 37;

}  // namespace morvan::testing
