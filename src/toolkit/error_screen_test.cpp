/*
 * Drives the error screen with scripted keys and compares the screens recorded while it waited.
 * One test follows the toggle and the normal return, another the two error numbers that end the
 * program. The text helpers are checked directly.
 */
#include "toolkit/error_screen.h"

#include <gtest/gtest.h>

#include "platform/control_flow.h"
#include "tests/support/session_machine.h"
#include "toolkit/colours.h"

namespace morvan {
namespace {

TEST(ErrorTextTest, Table) {
  EXPECT_EQ(ErrorText(53), "File not found");
  EXPECT_EQ(ErrorText(56), "FIELD statement sctive");
  EXPECT_EQ(ErrorText(76), "Path not found");
  EXPECT_EQ(ErrorText(2), "Syntax error");
  EXPECT_EQ(ErrorText(1), "Unprintable error");
  // 60 lies in a gap of the table, between 59 and 61.
  EXPECT_EQ(ErrorText(60), "Unprintable error");
  EXPECT_EQ(SignedNumberText(0), " 0");
  EXPECT_EQ(SignedNumberText(-120), "-120");
  EXPECT_EQ(SignedNumberText(1.5), " 1.5");
}

TEST(RunTimeErrorScreenTest, LayoutToggleAndReturn) {
  testing::SessionMachine m;
  PrintAtPos(m.ctx, 8, 10, "THE PROGRAM'S OWN SCREEN");
  m.dir.Write("A.TXT", "x\r\n");
  m.ctx.channels.Open(7, "A.TXT", platform::FileMode::kInput);
  ASSERT_EQ(m.ctx.engine.Create(2, "IDX", 4, "U"), 0);
  // The first space shows the original screen, the second returns to the error screen and q leaves
  // the loop.
  m.console.Keys("  q");
  RunTimeErrorScreen(m.ctx, 0, 53, "FORMPNT");
  EXPECT_FALSE(m.ctx.channels.IsOpen(7));
  // A key length of 0 shows that the keyed channel was closed, as the check before it does for the
  // text file.
  EXPECT_EQ(m.ctx.engine.KeyLength(2), 0);
  EXPECT_EQ(m.console.discards(), 1);

  // The screen as it stood at the first wait for a key. Screen columns count from 1 and substr
  // from 0, so text printed at column 3 is compared from index 2.
  auto& first = m.console.snapshots[0];
  EXPECT_EQ(first.Row(7).substr(2, 41), " A Run-Time Error Has Occurred in MORVAN ");
  EXPECT_EQ(first.Row(9).substr(2, 42), " The error is in line 0 of program FORMPNT");
  EXPECT_EQ(first.Row(10).substr(2, 19), " Error Description:");
  EXPECT_EQ(first.Row(11).substr(5, 14), "File not found");
  EXPECT_EQ(first.Row(17).substr(2, 70),
            " Press SPACE BAR to toggle between this screen and the original screen");
  EXPECT_EQ(first.Row(18).substr(2, 40), " Press any other key to terminate MORVAN");
  // The expected bytes are the double-line frame characters of code page 437.
  EXPECT_EQ(first.Row(8), "\xBA" + std::string(78, ' ') + "\xBA");  // the program's text is cleared
  EXPECT_EQ(first.Row(5), "\xC9" + std::string(78, '\xCD') + "\xBB");
  EXPECT_EQ(first.Row(21), "\xC8" + std::string(78, '\xCD') + "\xBC");
  // Space showed the original screen, the next key the error screen again.
  EXPECT_EQ(m.console.snapshots[1].Row(8).substr(9, 24), "THE PROGRAM'S OWN SCREEN");
  EXPECT_EQ(m.console.snapshots[2].Row(7), first.Row(7));
  EXPECT_EQ(m.ctx.video.AttrAt(5, 1), 7);
}

TEST(RunTimeErrorScreenTest, OutOfMemoryEndsTheProgramWithTheChainingFile) {
  // Each number gets a new machine, so the chaining file found is the one written by that run.
  for (int number : {7, 14}) {
    testing::SessionMachine m;
    m.console.Keys("x");
    EXPECT_THROW(RunTimeErrorScreen(m.ctx, 0, number, "RPTPROC"), platform::ProgramEnded);
    EXPECT_EQ(m.dir.Read("MORVAN1.BAT"), "MORVAN3\r\n");
    EXPECT_EQ(m.ctx.video.cursor_row, 24);
    EXPECT_EQ(m.ctx.video.cursor_col, 1);
  }
}

}  // namespace
}  // namespace morvan
