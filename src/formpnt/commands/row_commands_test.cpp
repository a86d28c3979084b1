/*
 * Runs the delete and insert commands with keys queued beforehand, then compares the prompts, the
 * text lines, the field slots and the field records with what the move should leave. The cases
 * cover removed fields, a move limited to the right part of the lines, a shortened memo, a refused
 * cut and a cancelled question.
 */
#include "formpnt/commands/row_commands.h"

#include <gtest/gtest.h>

#include "formpnt/testing/layout_test_fixture.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

class RowCommandsTest : public LayoutTest {};

// With the cursor on row 22 and n = 2, both source rows lie past 23, so rows 22 and 23 turn blank.
// Their fields would land on 20 and 21, above the cursor row, and are removed; the field on row 21
// is never touched.
TEST_F(RowCommandsTest, DeletingTwoRowsAtRow22BlanksThemAndReleasesTheirFields) {
  Text(21, 1, "row twenty-one");
  Text(22, 1, "row twenty-two");
  Text(23, 1, "row twenty-three");
  const int on22 = AddField(22, 30, "AN", 4);
  const int on23 = AddField(23, 40, "DA", 8);
  const int above = AddField(21, 30, "AN", 4);
  // Read now because the slots lose their record numbers when the fields are removed.
  const int r22 = Slot(on22).record, r23 = Slot(on23).record;
  state.row = 22;
  state.col = 1;
  m.Keys("2\r");
  Run([&] { DeleteRowsCommand(state); });
  EXPECT_TRUE(Showed(23, "COMMAND: Delete Rows, how many?"));
  EXPECT_TRUE(Showed(24, "Press ESC to cancel the command"));
  EXPECT_EQ(Line(22), std::string(80, ' '));
  EXPECT_EQ(Line(23), std::string(80, ' '));
  EXPECT_EQ(Line(21).substr(0, 14), "row twenty-one");
  EXPECT_FALSE(Slot(on22).InUse());
  EXPECT_FALSE(Slot(on23).InUse());
  EXPECT_TRUE(Slot(above).InUse());
  EXPECT_EQ(state.def.field_count, 1);
  EXPECT_EQ(state.field_file.Read(r22).status, 0);
  EXPECT_EQ(state.field_file.Read(r23).status, 0);
  EXPECT_EQ(state.field_file.ReadHeader().in_use, 1);
}

// The field at column 2 ends at column 3, left of cursor column 10, so it neither blocks the move
// nor takes part in it. Row 5 receives row 8 from column 10 on, and row 8 receives the blank row
// 11.
TEST_F(RowCommandsTest, DeleteMovesOnlyThePartRightOfTheCursorAndItsFields) {
  Text(5, 1, "left 5    right 5");
  Text(8, 1, "left 8    right 8");
  const int moved = AddField(8, 20, "AN", 3);
  const int left = AddField(8, 2, "AN", 2);
  state.row = 5;
  state.col = 10;
  m.Keys("3\r");
  Run([&] { DeleteRowsCommand(state); });
  const std::string three = {kStart, kFill, kFill}, two = {kStart, kFill};
  EXPECT_EQ(Line(5).substr(0, 23), "left 5    right 8  " + three + " ");
  EXPECT_EQ(Line(8).substr(0, 9), "l" + two + "t 8   ");
  EXPECT_EQ(Line(8).find_first_not_of(' ', 9), std::string::npos);
  EXPECT_EQ(Slot(moved).row, 5);
  EXPECT_EQ(Slot(left).row, 8);
}

// Three rows down, the field on row 22 would reach 25 and is dropped. The memo goes from 18 to 21,
// where 4 rows would end on 24, so its depth becomes 3 in both the slot and the record.
TEST_F(RowCommandsTest, InsertPushesAFieldPastRow23AndCutsMemos) {
  const int pushed = AddField(22, 10, "AN", 5);
  const int memo = AddField(18, 40, "MO", 10, 4);  // rows 18-21
  const int record = Slot(pushed).record;
  Text(12, 1, "stays");
  Text(12, 6, "moves");
  state.row = 10;
  state.col = 6;
  m.Keys("3\r");
  Run([&] { InsertRowsCommand(state); });
  EXPECT_TRUE(Showed(23, "COMMAND: Insert Rows, how many?"));
  EXPECT_TRUE(Showed(24, "Press ESC to cancel command"));
  EXPECT_FALSE(Slot(pushed).InUse());
  EXPECT_EQ(state.field_file.Read(record).status, 0);
  EXPECT_EQ(Slot(memo).row, 21);
  EXPECT_EQ(Slot(memo).decimals_or_rows, 3);
  EXPECT_EQ(Record(memo).decimals_or_rows, 3);
  // Index 39 is column 40, where the memo's start character must have moved with its slot.
  EXPECT_EQ(Line(21)[39], kStart);
  EXPECT_EQ(Line(12).substr(0, 10), "stays     ");  // left of the cursor column
  EXPECT_EQ(Line(15).substr(0, 10), "     moves");
  EXPECT_EQ(state.def.field_count, 1);
}

// The field is on row 12, below the cursor row 6, yet column 10 runs through it, and the check
// covers every row down to 23.
TEST_F(RowCommandsTest, ACutThroughAFieldIsRefusedAndChangesNothing) {
  AddField(12, 8, "AN", 6);  // columns 8-13
  Text(6, 1, "some text");
  state.row = 6;
  state.col = 10;
  const ScreenDefinition before = state.def;
  m.Keys("1\r");
  Run([&] { DeleteRowsCommand(state); });
  EXPECT_TRUE(Showed(25, "ERROR - Deletion will corrupt a field definition. Command ignored"));
  m.Keys("1\r");
  Run([&] { InsertRowsCommand(state); });
  EXPECT_TRUE(Showed(25, "ERROR - Insertion will corrupt a field definition. Command ignored"));
  EXPECT_EQ(state.def, before);

  // Without protected or field-body characters the field itself still refuses.
  m.ctx().screen_keys.Set(ScreenKey::kProtected, "");
  m.ctx().screen_keys.Set(ScreenKey::kFieldBody, "");
  // Only the slot test is left: the field ends at column 13, so 10 cuts it and 14 does not, and a
  // start at row 13 is below it.
  EXPECT_TRUE(RowMoveWouldCutField(state.def, m.ctx().screen_keys, 6, 10));
  EXPECT_FALSE(RowMoveWouldCutField(state.def, m.ctx().screen_keys, 6, 14));
  EXPECT_FALSE(RowMoveWouldCutField(state.def, m.ctx().screen_keys, 13, 10));
}

// After 24 is refused the question is asked again, and Escape then ends the command before the
// definition is marked as modified.
TEST_F(RowCommandsTest, TheNumberMustBeOneToTwentyThreeAndEscapeCancels) {
  m.Keys("24\r").Keys(kEsc);
  Text(3, 1, "x");
  Run([&] { DeleteRowsCommand(state); });
  EXPECT_TRUE(Showed(25, "ERROR - Must be in the range 1-23"));
  EXPECT_EQ(Line(3)[0], 'x');
  EXPECT_FALSE(state.def.modified);
}

}  // namespace
}  // namespace morvan::formpnt
