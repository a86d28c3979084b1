/*
 * Drives the key waits and delays with a scripted console whose clock moves only as the script and
 * the waits require, then checks the returned key, the screen and the elapsed time. Keys queues
 * keystrokes, Ext queues extended keys and Pause puts time between them, so the order of the
 * script is the order of events. In the dialog tests a hot key first opens a dialog and the key
 * after it answers that dialog.
 */
#include "toolkit/keyboard.h"

#include <gtest/gtest.h>

#include "platform/control_flow.h"
#include "tests/support/session_machine.h"
#include "toolkit/colours.h"
#include "toolkit/screen_primitives.h"

namespace morvan {
namespace {

using testing::Ext;
using testing::SessionMachine;

TEST(ReadKeyTest, ReturnsPlainAndExtendedKeys) {
  SessionMachine m;
  m.console.Keys("a").Ext(testing::kDown);
  EXPECT_EQ(ReadKeyWithClock(m.ctx), "a");
  EXPECT_EQ(ReadKeyWithClock(m.ctx), Ext(testing::kDown));
}

TEST(ReadKeyTest, ClockTicksWhileWaitingAndLeavesCallerStateAlone) {
  SessionMachine m;  // clock starts at 10:00:00
  // Unusual colours, then reversed, make the caller's state differ from the normal one, so a clock
  // that failed to put it back would be noticed.
  m.ctx.colour.foreground = 14;
  m.ctx.colour.background = 1;
  ReverseColour(m.ctx);
  int attribute = m.ctx.colour.attribute;
  Locate(m.ctx, 5, 9);
  ShowCursor(m.ctx, false);
  // The pause passes two boundaries, 10:00:01 and 10:00:02; the second is the last time drawn.
  m.console.Pause(2.5).Keys("x");
  EXPECT_EQ(ReadKeyWithClock(m.ctx), "x");
  EXPECT_EQ(m.console.Text(2, 72, 8), "10:00:02");
  EXPECT_EQ(m.ctx.video.AttrAt(2, 72), AttributeOf(14, 1));  // drawn in the normal colours
  EXPECT_EQ(m.ctx.colour.attribute, attribute);
  EXPECT_EQ(m.ctx.video.cursor_row, 5);
  EXPECT_EQ(m.ctx.video.cursor_col, 9);
  EXPECT_FALSE(m.ctx.video.cursor_visible);
}

TEST(ReadKeyTest, NoClockWithoutClockRow) {
  SessionMachine m;
  // Three seconds pass, long enough for a clock to show up if row 0 did not turn it off.
  m.console.Pause(3).Keys("x");
  EXPECT_EQ(ReadKey(m.ctx, 0, 72, "-", "%"), "x");
  EXPECT_EQ(m.console.Text(2, 72, 8), std::string(8, ' '));
}

TEST(ReadKeyTest, InterruptDialogSwallowsOtherKeysAndRestoresTheScreen) {
  SessionMachine m;
  PrintAtPos(m.ctx, 10, 10, "working screen");
  // Slot 2 is saved before the next text is printed, so slot and screen differ. A dialog that used
  // the slot for itself would be caught at the end.
  SaveScreen(m.ctx, 2);
  PrintAtPos(m.ctx, 11, 10, "after save");
  Locate(m.ctx, 12, 20);
  auto before = m.ctx.video.Bytes();
  m.console.Ext(testing::kAltX).Keys("q").Keys("z");
  EXPECT_EQ(ReadKeyWithClock(m.ctx), "z");  // "q" only closed the dialog
  EXPECT_TRUE(m.ctx.video.Bytes() == before);
  EXPECT_EQ(m.ctx.video.cursor_row, 12);
  EXPECT_EQ(m.ctx.video.cursor_col, 20);
  // The dialog was shown from the top of a cleared screen.
  ASSERT_FALSE(m.console.snapshots.empty());
  const auto& dialog = m.console.snapshots[1];
  EXPECT_EQ(dialog.Row(1).substr(0, 37), "YOU HAVE PRESSED THE INTERRUPT KEY!!!");
  EXPECT_EQ(dialog.Row(3).substr(0, 45), "DO YOU REALLY WISH TO INTERRUPT THIS PROGRAM?");
  EXPECT_EQ(dialog.Row(7).substr(0, 51), "b) PRESS ANY OTHER KEY TO CONTINUE WITH THE PROGRAM");
  // The working screen had text on row 10, so blanks here show that the dialog cleared it.
  EXPECT_EQ(dialog.Row(10), std::string(80, ' '));
  // Slot 2 still holds what the program saved there.
  RestoreScreen(m.ctx, 2);
  // Row 11 is blank because "after save" was printed only after the slot was filled.
  EXPECT_EQ(m.console.Text(11, 10, 10), std::string(10, ' '));
}

TEST(ReadKeyTest, InterruptKeyTwiceClosesEverythingAndEnds) {
  SessionMachine m;
  m.dir.Write("A.TXT", "x\r\n");
  m.ctx.channels.Open(3, "A.TXT", platform::FileMode::kInput);
  ASSERT_EQ(m.ctx.engine.Create(2, "IDX", 4, "U"), 0);
  // The key length serves as the sign of an open keyed channel: 4 now, 0 once it is closed.
  ASSERT_EQ(m.ctx.engine.KeyLength(2), 4);
  // The first press opens the dialog and the second confirms it.
  m.console.Ext(testing::kAltX).Ext(testing::kAltX);
  EXPECT_THROW(ReadKeyWithClock(m.ctx), platform::ProgramEnded);
  EXPECT_FALSE(m.ctx.channels.IsOpen(3));
  EXPECT_EQ(m.ctx.engine.KeyLength(2), 0);  // the keyed channel is closed too
  EXPECT_EQ(m.ctx.video.cursor_row, 24);
  EXPECT_EQ(m.ctx.video.cursor_col, 1);
}

TEST(ReadKeyTest, DialogsDiscardTypeAhead) {
  for (int hot : {testing::kAltX, testing::kAltK}) {
    SessionMachine m;
    // Makes the console really drop waiting keys when asked, which this test depends on.
    m.console.SetTypeAheadIsDiscardable(true);
    // "q" was typed before the dialog came up: it is dropped, and the key
    // pressed while the dialog shows only closes it.
    m.console.Ext(hot).Keys("q").Pause(1).Keys("y").Pause(1).Keys("z");
    // Row 0 leaves the clock out, so ReadKey is called directly with the table's two hot keys.
    EXPECT_EQ(ReadKey(m.ctx, 0, 0, m.ctx.keys.Entry(KeyRole::kInterrupt),
                      m.ctx.keys.Entry(KeyRole::kCommandProcessor)),
              "z")
        << hot;
    EXPECT_TRUE(m.launcher.shells_run.empty());
  }
}

TEST(ReadKeyTest, OtherHotKeyOnlyClosesTheDialog) {
  SessionMachine m;
  // Alt-X opens the interrupt dialog and Alt-K closes it; then Alt-K opens the command dialog and
  // Alt-X closes it. Neither dialog is confirmed, so only "k" comes back.
  m.console.Ext(testing::kAltX)
      .Ext(testing::kAltK)
      .Ext(testing::kAltK)
      .Ext(testing::kAltX)
      .Keys("k");
  EXPECT_EQ(ReadKeyWithClock(m.ctx), "k");
  EXPECT_TRUE(m.launcher.shells_run.empty());
}

TEST(ReadKeyTest, CommandKeyTwiceRunsTheShellAndRedraws) {
  SessionMachine m;
  PrintAtPos(m.ctx, 10, 10, "working screen");
  auto before = m.ctx.video.Bytes();
  m.console.Ext(testing::kAltK).Ext(testing::kAltK).Keys("k");
  EXPECT_EQ(ReadKeyWithClock(m.ctx), "k");
  EXPECT_EQ(m.launcher.shells_run.size(), 1u);
  // The command dialog clears the screen a second time for the shell, yet the bytes must match
  // those from before the first press.
  EXPECT_TRUE(m.ctx.video.Bytes() == before);
  EXPECT_TRUE(m.console.Showed(1, "YOU HAVE PRESSED THE 'EXECUTE COMMAND PROCESSOR' KEY!!!"));
}

TEST(WaitSecondsTest, CountsSecondBoundaries) {
  // Starting half a second in, the first boundary comes after 500 ms, so n = 3 takes 2500 ms and
  // not 3000. Zero and negative counts take no time.
  struct Case {
    double start;
    int n;
    long long elapsed_ms;
  } cases[] = {
      {36000.0, 0, 0},    {36000.0, -2, 0},     {36000.0, 3, 3000},
      {36000.5, 3, 2500}, {36000.0, 15, 15000}, {86398.5, 3, 2500},  // across midnight
  };
  for (const auto& c : cases) {
    SessionMachine m;
    m.console.SetTime(c.start);
    EXPECT_EQ(m.Elapsed([&] { WaitSeconds(m.ctx, c.n); }), c.elapsed_ms)
        << "start " << c.start << " n " << c.n;
  }
}

TEST(FlushKeysTest, DiscardsPendingKeysOnly) {
  SessionMachine m;
  // "d" arrives only after a pause, so it is not yet pending when the flush runs and is the one
  // key left.
  m.console.Keys("abc").Pause(1).Keys("d");
  FlushKeys(m.ctx);
  EXPECT_EQ(m.console.KeysLeft(), 1u);
}

}  // namespace
}  // namespace morvan
