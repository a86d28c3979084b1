/*
 * Exercises ShowMessage on a SessionMachine: layout and colours, the minimum time, midnight, and
 * the no-beep and timed flags. Each test builds its own machine, so no message state leaks between
 * them, and Elapsed gives the wait in milliseconds.
 */
#include "toolkit/show_message.h"

#include <gtest/gtest.h>

#include "tests/support/session_machine.h"
#include "toolkit/colours.h"

namespace morvan {
namespace {

using testing::SessionMachine;

TEST(ShowMessageTest, CentresBothLinesInReverseBeepsAndEmptiesThem) {
  SessionMachine m;
  m.ctx.colour.foreground = 7;
  m.ctx.colour.background = 1;
  NormalColour(m.ctx);
  m.ctx.message.list_allowed = 1;
  ShowMessageLines(m.ctx, "HELLO", "AB");
  // (80 - 5) / 2 rounds down to 37 spaces before, which leaves 38 after.
  EXPECT_EQ(m.console.Row(24), std::string(37, ' ') + "HELLO" + std::string(38, ' '));
  EXPECT_EQ(m.console.Row(25), std::string(39, ' ') + "AB" + std::string(39, ' '));
  // The printed row has the colours swapped, while the current attribute is back to normal.
  EXPECT_EQ(m.ctx.video.AttrAt(24, 1), AttributeOf(1, 7));
  EXPECT_EQ(m.ctx.colour.attribute, AttributeOf(7, 1));
  EXPECT_EQ(m.console.beeps(), 1);
  EXPECT_EQ(m.console.discards(), 1);
  // Bit 1 for row 24 and bit 2 for row 25 add up to 3.
  EXPECT_EQ(m.ctx.message.shown, 3);
  EXPECT_DOUBLE_EQ(m.ctx.message.shown_time, 36000.0);
  EXPECT_TRUE(m.ctx.message.line1.empty());
  EXPECT_TRUE(m.ctx.message.line2.empty());
  EXPECT_EQ(m.ctx.message.list_allowed, 0);
}

TEST(ShowMessageTest, KeepsAMessageAtLeastFourSeconds) {
  SessionMachine m;
  ShowMessageLines(m.ctx, "FIRST", "");
  m.ctx.console.Sleep(1000);
  // One of the four seconds has passed, so 3000 ms remain.
  EXPECT_EQ(m.Elapsed([&] { ShowMessageLines(m.ctx, "SECOND", ""); }), 3000);
  // A message on the other row does not wait.
  EXPECT_EQ(m.Elapsed([&] { ShowMessageLines(m.ctx, "", "THIRD"); }), 0);
}

TEST(ShowMessageTest, NoWaitAfterMidnight) {
  SessionMachine m;
  m.console.SetTime(86399.0);
  ShowMessageLines(m.ctx, "LATE", "");
  // 86399 + 1.5 wraps to 0.5, below the shown time, which WaitOutMessage takes as no wait.
  m.ctx.console.Sleep(1500);  // now 00:00:00.5
  EXPECT_EQ(m.Elapsed([&] { ShowMessageLines(m.ctx, "EARLY", ""); }), 0);
}

TEST(ShowMessageTest, NoBeepFlag) {
  SessionMachine m;
  m.ctx.message.no_beep = 1;
  ShowMessageLines(m.ctx, "", "Program loading");
  EXPECT_EQ(m.console.beeps(), 0);
  EXPECT_EQ(m.console.discards(), 0);
  // The flag holds for one message only.
  EXPECT_EQ(m.ctx.message.no_beep, 0);
}

TEST(ShowMessageTest, TimedMessageWaitsTheMessageTimeAndClears) {
  for (int seconds : {3, 12}) {  // a time above 9 seconds ends too
    SessionMachine m;
    m.ctx.key_names.message_time = seconds;
    m.ctx.message.timed = 1;
    EXPECT_EQ(m.Elapsed([&] { ShowMessageLines(m.ctx, "ONE", "TWO"); }), seconds * 1000LL);
    // The row is already blank here, so this looks back at what it held during the wait.
    EXPECT_TRUE(m.console.Showed(24, "ONE"));
    EXPECT_EQ(m.console.Row(24), std::string(80, ' '));
    EXPECT_EQ(m.console.Row(25), std::string(80, ' '));
    EXPECT_EQ(m.ctx.message.shown, 0);
    EXPECT_EQ(m.ctx.message.timed, 0);
  }
}

}  // namespace
}  // namespace morvan
