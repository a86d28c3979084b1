#include "toolkit/screen_primitives.h"

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"
#include "toolkit/colours.h"

namespace morvan {
namespace {

class ScreenPrimitivesTest : public ::testing::Test {
 protected:
  testing::TestMachine m;
  Context& ctx = m.ctx;
  uint8_t At(int r, int c) { return ctx.video.CharAt(r, c); }
};

TEST_F(ScreenPrimitivesTest, SingleFrameAcrossDoubleFrameMerges) {
  DrawLineBox(ctx, 5, 10, 15, 40, 7, 1);  // double frame
  DrawLineBox(ctx, 3, 20, 10, 30, 7, 2);  // single frame across its top edge
  EXPECT_EQ(At(5, 20), 0xD8);             // ╪ single vertical crossing double horizontal
  EXPECT_EQ(At(5, 30), 0xD8);
  DrawLineBox(ctx, 8, 5, 12, 15, 7, 2);  // single frame across the left double edge
  EXPECT_EQ(At(8, 10), 0xD7);            // ╫ single horizontal crossing double vertical
  EXPECT_EQ(At(12, 10), 0xD7);
  // A single frame whose corners sit on the double edges gives T-pieces.
  DrawLineBox(ctx, 5, 32, 15, 38, 7, 2);
  EXPECT_EQ(At(5, 32), 0xD1);   // ╤
  EXPECT_EQ(At(15, 32), 0xCF);  // ╧
  DrawLineBox(ctx, 7, 10, 9, 40, 7, 2);
  EXPECT_EQ(At(7, 10), 0xC7);  // ╟
  EXPECT_EQ(At(7, 40), 0xB6);  // ╢
}

TEST_F(ScreenPrimitivesTest, SingleLineEndsOnDoubleVerticals) {
  DrawLineBox(ctx, 2, 10, 8, 10, 7, 1);  // double vertical line at column 10
  DrawLineBox(ctx, 2, 30, 8, 30, 7, 1);  // and at column 30
  DrawLineBox(ctx, 5, 10, 5, 30, 7, 2);  // single horizontal line between them
  EXPECT_EQ(At(5, 10), 0xC7);            // ╟
  EXPECT_EQ(At(5, 30), 0xB6);            // ╢
  EXPECT_EQ(At(5, 20), 0xC4);
  // Single vertical line ends only contribute their inner arm.
  DrawLineBox(ctx, 10, 1, 10, 20, 7, 1);  // double horizontal
  DrawLineBox(ctx, 10, 5, 14, 5, 7, 2);   // single vertical starting on it
  EXPECT_EQ(At(10, 5), 0xD1);             // ╤
}

TEST_F(ScreenPrimitivesTest, BoxOverTextKeepsCharactersAndRecolours) {
  ctx.video.Put(3, 3, 'A', 0x07);
  ctx.video.Put(3, 5, 'B', 0x07);
  DrawLineBox(ctx, 3, 3, 6, 8, 0x1E, 2);
  EXPECT_EQ(At(3, 3), 'A');
  EXPECT_EQ(ctx.video.AttrAt(3, 3), 0x1E);
  EXPECT_EQ(At(3, 5), 'B');
  EXPECT_EQ(At(3, 4), 0xC4);
  EXPECT_EQ(At(6, 8), 0xD9);
}

TEST_F(ScreenPrimitivesTest, OffScreenCoordinatesAreClipped) {
  DrawLineBox(ctx, 0, 0, 30, 90, 7, 1);
  FillAttributes(ctx, -5, -5, 40, 100, 0x70);
  ScrollWindow(ctx, -3, -3, 99, 99, 2, 1);
  EXPECT_EQ(ctx.video.AttrAt(25, 80), 0x07);
  Locate(ctx, 25, 75);
  WriteVideoString(ctx, 7, "0123456789");  // stops at the last cell
  EXPECT_EQ(At(25, 80), '5');
}

TEST_F(ScreenPrimitivesTest, SaveSlotsAreIndependent) {
  ctx.video.Put(1, 1, 'X', 7);
  SaveScreen(ctx, 1);
  ctx.video.Put(1, 1, 'Y', 7);
  SaveScreen(ctx, 2);
  SaveScreen(ctx, 3);  // ignored
  RestoreScreen(ctx, 1);
  EXPECT_EQ(At(1, 1), 'X');
  RestoreScreen(ctx, 2);
  EXPECT_EQ(At(1, 1), 'Y');
  RestoreScreen(ctx, 0);  // ignored
  EXPECT_EQ(At(1, 1), 'Y');
}

TEST_F(ScreenPrimitivesTest, MessageBlocks) {
  int count = 0, bytes = 0;
  MessageBlockInfo(10, count, bytes);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(static_cast<size_t>(bytes), MessageBlockText(10).size());
  auto lines = MessageBlockLines(11);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[8], "TO RETURN TO THE CURRENT PROGRAM ENTER 'EXIT' AND PRESS THE RETURN KEY");
  EXPECT_EQ(lines[1], "");
  MessageBlockInfo(3, count, bytes);
  EXPECT_EQ(count, 0);
}

TEST_F(ScreenPrimitivesTest, DirectorySearchIgnoresCaseAndSorts) {
  m.Write("DATA/pay.sd", "");
  m.Write("DATA/ABC.SD", "");
  m.Write("DATA/x.fd", "");
  EXPECT_EQ(DosFindFirst(ctx, "data\\*.SD"), "ABC.SD");
  EXPECT_EQ(DosFindNext(ctx), "pay.sd");
  EXPECT_EQ(DosFindNext(ctx), "");
  EXPECT_EQ(DosFindFirst(ctx, "NOWHERE\\*.*"), "");
  int drive = 0;
  EXPECT_FALSE(DosCurrentDir(ctx, drive).empty());
  EXPECT_EQ(drive, 3);
}

}  // namespace
}  // namespace morvan
