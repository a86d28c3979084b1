/*
 * Drives the box and area commands through queued keys and checks the tables in the definition,
 * the points left in the state, and the characters and attributes in video memory. The Mark helper
 * plays a whole F9, F10 and answer sequence; direct calls to MarkBox and MarkArea fill the tables
 * where the dialogue is not the subject.
 */
#include "formpnt/commands/box_commands.h"

#include <gtest/gtest.h>

#include "formpnt/painter/painter_display.h"
#include "formpnt/testing/layout_test_fixture.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

class BoxCommandsTest : public LayoutTest {
 protected:
  // F9 at one corner, F10 at the other, then the answers in keys.
  void Mark(int row1, int col1, int row2, int col2, const std::string& keys) {
    state.row = row1;
    state.col = col1;
    BoxStartPointCommand(state);
    state.row = row2;
    state.col = col2;
    m.Keys(keys);
    Run([&] { BoxEndPointCommand(state); });
  }
  int Chr(int r, int c) { return m.console.Video().CharAt(r, c); }
};

TEST_F(BoxCommandsTest, EndPointWithoutStartPointIsInvalid) {
  state.row = 3;
  state.col = 4;
  // No start point was set, so the start is still 0 and the pair is refused; the end point stays
  // stored.
  BoxEndPointCommand(state);
  EXPECT_TRUE(Showed(25, "INVALID START AND END POINTS"));
  EXPECT_EQ(state.box_end_row, 3);
  EXPECT_EQ(state.box_end_col, 4);
  EXPECT_EQ(state.def.box_count, 0);
}

TEST_F(BoxCommandsTest, BoxesAreOrderedAndMarkingOneAgainRemovesIt) {
  Mark(10, 30, 2, 5, "D\r");  // bottom right to top left
  EXPECT_TRUE(Showed(24, "Draw a Single line box, Double line box or Color an area (S/D/C)"));
  ASSERT_EQ(state.def.box_count, 1);
  EXPECT_EQ(state.def.boxes[1], (BoxEntry{5, 30, 2, 10, 1}));
  EXPECT_EQ(state.box_start_col + state.box_start_row + state.box_end_col + state.box_end_row, 0);
  // 0xC9 and 0xBC are the double corners ╔ and ╝ of code page 437.
  EXPECT_EQ(Chr(2, 5), 0xC9);  // drawn at the redisplay
  EXPECT_EQ(Chr(10, 30), 0xBC);

  // The stored box is double and this one single; only the coordinates are compared.
  Mark(2, 5, 10, 30, "S\r");  // the same box, whatever its style
  EXPECT_EQ(state.def.box_count, 0);
  EXPECT_FALSE(state.def.boxes[1].InUse());
  EXPECT_EQ(Chr(2, 5), ' ');
}

TEST_F(BoxCommandsTest, EscapeAtTheQuestionKeepsThePoints) {
  Mark(2, 2, 5, 5, kEsc);
  EXPECT_EQ(state.def.box_count, 0);
  EXPECT_EQ(state.box_start_row, 2);
  EXPECT_EQ(state.box_end_col, 5);
}

TEST_F(BoxCommandsTest, AHundredBoxesRefuseANewOneButAnExistingOneIsStillRemoved) {
  // The right column and top row come from i mod 80 and i / 80, so no two boxes match: i = 4 gives
  // right 5, top 1, and i = 84 gives right 5, top 2.
  for (int i = 1; i <= 100; ++i)
    ASSERT_EQ(MarkBox(state.def, {1, 1 + (i % 80), 1 + i / 80, 20, 0}), MarkResult::kAdded);
  EXPECT_EQ(state.def.box_count, 100);
  Mark(3, 3, 9, 9, "S\r");
  EXPECT_TRUE(Showed(25, "NO MORE GRAPHICS ALLOWED"));
  EXPECT_EQ(state.def.box_count, 100);
  // These are the coordinates of i = 4, so slot 4 becomes free and the next box lands there.
  EXPECT_EQ(MarkBox(state.def, {1, 5, 1, 20, 1}), MarkResult::kRemoved);
  EXPECT_EQ(state.def.box_count, 99);
  EXPECT_EQ(MarkBox(state.def, {3, 9, 3, 9, 0}), MarkResult::kAdded);
  EXPECT_EQ(state.def.boxes[4], (BoxEntry{3, 9, 3, 9, 0}));  // the lowest free entry
}

TEST_F(BoxCommandsTest, BlueOnWhiteIntenseIsAttribute121AndIsPaintedUnderTheFields) {
  Text(4, 6, "text");
  AddField(5, 6, "AN", 3);
  // Foreground 1, intense 8 and background 7 x 16 make 121.
  Mark(3, 5, 6, 20, "C\r1\rI\r7\r");
  EXPECT_TRUE(Showed(23, "COMMAND:  Color, enter foreground:"));
  EXPECT_EQ(m.console.snapshots[m.console.snapshots.size() - 4].Row(23).substr(40, 33),
            ", attribute: [N]  , background:  ");  // the attribute at column 55
  EXPECT_TRUE(Showed(24, "(0)Black (1)Blue (2)Green (3)Cyan (4)Red (5)Magenta (6)Brown (7)White"));
  EXPECT_TRUE(Showed(24, "(N)ormal  or  (I)ntense"));
  ASSERT_EQ(state.def.area_count, 1);
  EXPECT_EQ(state.def.areas[1], (ColourArea{5, 20, 3, 6, 121}));
  const platform::VideoMemory& v = m.console.Video();
  // The area is columns 5-20, rows 3-6, edges included; row 7 lies just below it.
  EXPECT_EQ(v.AttrAt(4, 6), 121);
  EXPECT_EQ(v.AttrAt(3, 5), 121);
  EXPECT_EQ(v.AttrAt(6, 20), 121);
  EXPECT_NE(v.AttrAt(5, 6), 121);  // the field in its own colour
  EXPECT_NE(v.AttrAt(7, 5), 121);

  Mark(6, 20, 3, 5, "C\r");  // the same area again: removed, no colour question
  EXPECT_EQ(state.def.area_count, 0);
}

TEST_F(BoxCommandsTest, ColourAnswersOutsideTheirRangeAreRefused) {
  // 9 is refused and Enter takes 7, X is refused and Enter takes N, 8 is refused and 0 is
  // accepted: 0 x 16 + 7 = 7.
  Mark(3, 5, 6, 20, "C\r9\r\rX\r\r8\r0\r");
  EXPECT_TRUE(Showed(25, "Invalid color number"));
  EXPECT_TRUE(Showed(25, "Invalid reply"));
  EXPECT_EQ(state.def.areas[1], (ColourArea{5, 20, 3, 6, 7}));  // defaults 7, N, 0

  Mark(8, 5, 9, 20, std::string("C\r") + kEsc);  // Escape on the foreground
  EXPECT_EQ(state.def.area_count, 1);
  EXPECT_EQ(state.box_start_row, 8);
}

TEST_F(BoxCommandsTest, BoxesMergeWhereTheyCross) {
  // The bottom line of the double box is row 10 and its right line column 20; the single box has
  // its left line in column 10 and its top in row 5, which gives the two crossings.
  MarkBox(state.def, {2, 20, 2, 10, 1});
  MarkBox(state.def, {10, 30, 5, 15, 0});
  Redisplay(state);
  EXPECT_EQ(Chr(10, 10), 0xD8);  // single vertical across the double bottom line: ╪
  EXPECT_EQ(Chr(5, 20), 0xD7);   // single top line across the double right line: ╫
}

TEST_F(BoxCommandsTest, DeleteAllBoxesOrAllAreas) {
  MarkBox(state.def, {2, 20, 2, 10, 1});
  MarkArea(state.def, {2, 20, 2, 10, 0x1F});
  m.Keys("\r");
  Run([&] { DeleteAllGraphicsCommand(state); });
  EXPECT_TRUE(Showed(24, "Clear all Graphics or Colors (G/C)"));
  EXPECT_EQ(state.def.box_count, 0);
  EXPECT_FALSE(state.def.boxes[1].InUse());
  // Enter alone took G, so the area is still there.
  EXPECT_EQ(state.def.area_count, 1);
  m.Keys("C\r");
  Run([&] { DeleteAllGraphicsCommand(state); });
  EXPECT_EQ(state.def.area_count, 0);
  EXPECT_FALSE(state.def.areas[1].InUse());
}

TEST(ColourNames, OutOfTheTableTakeTheDefaults) {
  EXPECT_STREQ(ForegroundName(1), "Blue");
  EXPECT_STREQ(ForegroundName(12), "White");
  EXPECT_STREQ(BackgroundName(-3), "Black");
  EXPECT_STREQ(BackgroundName(7), "White");
}

}  // namespace
}  // namespace morvan::formpnt
