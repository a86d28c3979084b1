/*
 * Waits for keys while keeping a clock on the screen, and answers two hot keys with full-screen
 * dialogs. ReadKey loops over WaitWithClock and TakeKey; a hot key is used up by its dialog, which
 * puts the display back, so callers get only the other keys. A confirmed interrupt does not
 * return: it leaves as a ProgramEnded exception. The delays take their time from the same console
 * clock as the key waits.
 */
#include "toolkit/keyboard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/control_flow.h"
#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/screen_primitives.h"

namespace morvan {

namespace {

constexpr int kInterruptBlock = 10;
constexpr int kCommandBlock = 11;

// Only a NUL + scan code pair can match, so with hot "-" a typed "-" is an ordinary key. An entry
// that is empty or starts with NUL matches nothing, which leaves that hot key switched off.
bool IsHotKey(const std::string& key, const std::string& hot) {
  return key.size() == 2 && key[0] == '\0' && !hot.empty() && hot[0] != '\0' && key[1] == hot[0];
}

long long NowMs(Context& ctx) {
  return std::llround(ctx.console.SecondsSinceMidnight() * 1000.0);
}

// Waits for a key, redrawing the clock at every whole second while none comes.
void WaitWithClock(Context& ctx, int clock_row, int clock_col) {
  if (clock_row <= 0) {
    while (!ctx.console.WaitForKey(1000)) {
    }
    return;
  }
  for (;;) {
    // Waits just up to the next boundary: 300 ms into a second gives 700 ms. The result lies
    // between 1 and 1000, so the wait is never zero.
    long long into_second = NowMs(ctx) % 1000;
    int to_next = static_cast<int>(1000 - into_second);
    if (ctx.console.WaitForKey(to_next)) return;
    ShowClock(ctx, clock_row, clock_col);
  }
}

// The screen and cursor as they were before a dialog. The dialogs keep their
// own copy so that neither save slot is disturbed by a key wait.
struct SavedDisplay {
  std::array<uint8_t, platform::kVideoBytes> bytes;
  int row, col;
  bool visible;
};

SavedDisplay SaveDisplay(Context& ctx) {
  return SavedDisplay{ctx.video.Bytes(), ctx.video.cursor_row, ctx.video.cursor_col,
                      ctx.video.cursor_visible};
}

void RestoreDisplay(Context& ctx, const SavedDisplay& saved) {
  ctx.video.Bytes() = saved.bytes;
  Locate(ctx, saved.row, saved.col);
  ShowCursor(ctx, saved.visible);
}

void ShowBlock(Context& ctx, int block, int first, int last) {
  // Block lines count from 1, and line first lands on row 1. A block shorter than last simply ends
  // early.
  std::vector<std::string> lines = MessageBlockLines(block);
  for (int i = first; i <= last && i <= static_cast<int>(lines.size()); ++i)
    PrintAtPos(ctx, i - first + 1, 1, lines[static_cast<size_t>(i - 1)]);
}

// Shows the dialog text and returns the next key.
std::string AskInDialog(Context& ctx, int block) {
  ClearScreen(ctx);
  ShowBlock(ctx, block, 1, 8);
  // Keys typed before the dialog appeared must not answer it unseen.
  ctx.console.DiscardTypeAhead();
  return ctx.console.TakeKey();
}

void InterruptDialog(Context& ctx, const std::string& interrupt_key) {
  SavedDisplay saved = SaveDisplay(ctx);
  std::string key = AskInDialog(ctx, kInterruptBlock);
  // Restored before the answer is judged, so a program that goes on finds its display unchanged.
  RestoreDisplay(ctx, saved);
  if (!IsHotKey(key, interrupt_key)) return;
  Locate(ctx, 24, 1);
  ctx.channels.CloseAll();
  ctx.engine.CloseAll();
  throw platform::ProgramEnded{0};
}

void CommandDialog(Context& ctx, const std::string& command_key) {
  SavedDisplay saved = SaveDisplay(ctx);
  std::string key = AskInDialog(ctx, kCommandBlock);
  if (IsHotKey(key, command_key)) {
    ClearScreen(ctx);
    std::vector<std::string> lines = MessageBlockLines(kCommandBlock);
    if (lines.size() >= 9) PrintAtPos(ctx, 1, 1, lines[8]);
    ShowCursor(ctx, true);
    try {
      ctx.platform.launcher.RunShell();
    } catch (...) {
      // A launch that throws must not leave the cleared screen behind; the exception then goes on
      // to the caller.
      RestoreDisplay(ctx, saved);
      throw;
    }
    ShowCursor(ctx, false);
  }
  RestoreDisplay(ctx, saved);
}

}  // namespace

std::string ReadKey(Context& ctx, int clock_row, int clock_col, const std::string& interrupt_key,
                    const std::string& command_key) {
  for (;;) {
    WaitWithClock(ctx, clock_row, clock_col);
    std::string key = ctx.console.TakeKey();
    if (IsHotKey(key, interrupt_key)) {
      InterruptDialog(ctx, interrupt_key);
    } else if (IsHotKey(key, command_key)) {
      CommandDialog(ctx, command_key);
    } else {
      return key;
    }
  }
}

std::string ReadKeyWithClock(Context& ctx) {
  return ReadKey(ctx, 2, 72, ctx.keys.Entry(KeyRole::kInterrupt),
                 ctx.keys.Entry(KeyRole::kCommandProcessor));
}

void FlushKeys(Context& ctx) {
  while (ctx.console.KeyPending()) ctx.console.TakeKey();
}

void WaitSeconds(Context& ctx, int n) {
  // Counts whole-second boundaries as they pass, so that a wait of any length
  // ends and the wrap of the clock at midnight does not matter.
  int passed = 0;
  long long last_second = NowMs(ctx) / 1000;
  while (passed < n) {
    long long into_second = NowMs(ctx) % 1000;
    // From 36000.5 with n = 3 the sleeps are 500, 1000 and 1000 ms, 2500 in all.
    SleepMs(ctx, 1000 - into_second);
    long long second = NowMs(ctx) / 1000;
    // Tested for a change, not for growth: at midnight the second falls from 86399 to 0 and still
    // counts as one.
    if (second != last_second) {
      ++passed;
      last_second = second;
    }
  }
}

void SleepMs(Context& ctx, long long ms) {
  while (ms > 0) {
    // The last step is the remainder, so 250 ms passes as 100, 100 and 50.
    int step = static_cast<int>(std::min<long long>(ms, 100));
    ctx.console.Sleep(step);
    ms -= step;
  }
}

void ShowClock(Context& ctx, int row, int col) {
  // NormalColour changes the shared colour state, so a full copy is kept and put back at the end.
  ColourState colours = ctx.colour;
  int cursor_row = ctx.video.cursor_row, cursor_col = ctx.video.cursor_col;
  bool visible = ctx.video.cursor_visible;
  NormalColour(ctx);
  ShowCursor(ctx, false);
  PrintAtPos(ctx, row, col,
             platform::FormatTimeOfDay(ctx.console.SecondsSinceMidnight()).substr(0, 8));
  Locate(ctx, cursor_row, cursor_col);
  ShowCursor(ctx, visible);
  ctx.colour = colours;
}

}  // namespace morvan
