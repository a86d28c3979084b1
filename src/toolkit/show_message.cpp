/*
 * Prints up to two centred lines on rows 24 and 25 and holds each message for its minimum time.
 * The shown bits and the shown time in ctx.message carry over from call to call: ShowMessage first
 * waits out what an earlier call left, then prints, then resets its flags. Callers therefore set
 * the flags again before each call.
 */
#include "toolkit/show_message.h"

#include <cmath>

#include "toolkit/colours.h"
#include "toolkit/context.h"
#include "toolkit/keyboard.h"
#include "toolkit/text_shaping.h"

namespace morvan {

bool WaitOutMessage(Context& ctx, int bit) {
  MessageState& m = ctx.message;
  if ((m.shown & bit) == 0) return false;
  double now = ctx.console.SecondsSinceMidnight();
  // A clock below the shown time has passed midnight: no wait.
  if (now < m.shown_time || now >= m.shown_time + kMessageMinimumSeconds) return false;
  // Shown at 100.0 with the clock at 101.0, 100 + 4 - 101 leaves 3 seconds, a sleep of 3000 ms.
  SleepMs(ctx, std::llround((m.shown_time + kMessageMinimumSeconds - now) * 1000.0));
  return true;
}

void WaitOutMessages(Context& ctx, const std::string& line24, const std::string& line25) {
  if (!line24.empty()) WaitOutMessage(ctx, 1);
  if (!line25.empty()) WaitOutMessage(ctx, 2);
  ctx.message.shown = 0;
  ctx.message.shown_time = 0;
}

void ShowMessage(Context& ctx) {
  MessageState& m = ctx.message;
  WaitOutMessages(ctx, m.line1, m.line2);

  const std::string* lines[2] = {&m.line1, &m.line2};
  for (int i = 0; i < 2; ++i) {
    if (lines[i]->empty()) continue;
    ReverseColour(ctx);
    PrintAtPos(ctx, 24 + i, 1, CentreText(*lines[i], 80));
    NormalColour(ctx);
    m.shown |= 1 << i;
    m.shown_time = ctx.console.SecondsSinceMidnight();
  }

  if (m.no_beep == 0) {
    ctx.console.Beep();
    ctx.console.DiscardTypeAhead();
  }
  if (m.timed != 0) {
    WaitSeconds(ctx, ctx.key_names.message_time);
    ScrollWindow(ctx, 24, 1, 25, 80, 0, 1);
    // The rows are blank now, so the next call must find nothing to wait for.
    m.shown = 0;
    m.shown_time = 0;
  }
  m.list_allowed = 0;
  m.no_beep = 0;
  m.timed = 0;
  m.line1.clear();
  m.line2.clear();
}

void ShowMessageLines(Context& ctx, const std::string& line1, const std::string& line2) {
  ctx.message.line1 = line1;
  ctx.message.line2 = line2;
  ShowMessage(ctx);
}

}  // namespace morvan
