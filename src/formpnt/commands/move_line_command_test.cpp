/*
 * Tests the move-line command through scripted keys and the messages it shows, and the shift
 * functions directly with changed screen keys. Each command test places text or fields, sets the
 * cursor, queues the keys for the whole dialogue and then runs the command; the checks look at the
 * shown lines, the definition's text and the slot columns.
 */
#include "formpnt/commands/move_line_command.h"

#include <gtest/gtest.h>

#include "formpnt/commands/line_shift.h"
#include "formpnt/testing/layout_test_fixture.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

class MoveLineTest : public LayoutTest {};

TEST_F(MoveLineTest, RightAtColumn76TakesFiveColumnsAndRefusesSix) {
  Text(4, 70, "abcdefg");
  state.row = 4;
  state.col = 76;
  m.Keys("6\r");  // refused: the limit is 81 - 76
  // Five columns, then a bare Enter that takes the default of one row.
  m.Keys("5\r\r");
  Run([&] { MoveLineCommand(state, true); });
  EXPECT_TRUE(Showed(23, "COMMAND: Move Right, how many columns?"));
  EXPECT_TRUE(Showed(23, ", for how many rows?"));
  EXPECT_TRUE(Showed(24, "Enter a number 1 to 5. Press ESC to cancel command"));
  EXPECT_TRUE(Showed(25, "ERROR - Must be in the range 1 to 5"));
  EXPECT_TRUE(Showed(24, "Press ESC to re-enter columns"));
  // Columns 76 on moved right by 5: "g" (column 76) drops off the line.
  EXPECT_EQ(Line(4).substr(69), "abcdef" + std::string(5, ' '));
  EXPECT_TRUE(state.def.modified);
  EXPECT_EQ(m.Row(4).substr(69, 6), "abcdef");
  EXPECT_EQ(m.Row(23), std::string(80, ' '));  // line 23 shown from the screen text again
}

TEST_F(MoveLineTest, ARowWhoseLastColumnsHoldAFieldStaysAndIsListed) {
  Text(2, 10, "two");
  Text(3, 10, "three");
  // Columns 76-80: any shift to the right would push this field off the line.
  const int slot = AddField(3, 76, "AN", 5);
  const int moved = AddField(4, 20, "AN", 3);
  Text(4, 10, "four");
  state.row = 2;
  state.col = 5;
  // Three columns for the three rows 2-4; row 3 is refused, yet row 4 after it still moves.
  m.Keys("3\r3\r");
  Run([&] { MoveLineCommand(state, true); });
  EXPECT_EQ(Line(2).substr(12, 3), "two");
  EXPECT_EQ(Line(3).substr(9, 5), "three");  // left alone
  EXPECT_EQ(Slot(slot).column, 76);
  EXPECT_EQ(Line(4).substr(12, 4), "four");
  EXPECT_EQ(Slot(moved).column, 23);
  EXPECT_EQ(Line(4)[22], kStart);
  EXPECT_TRUE(Showed(24, "ROWS: 3"));
  EXPECT_TRUE(
      Showed(25, "These rows were not moved as a field definition would have been corrupted"));
}

TEST_F(MoveLineTest, LeftRemovesColumnsAtTheCursorAndEscapeCancels) {
  Text(5, 1, "0123456789");
  const int slot = AddField(5, 30, "NU", 6, 2);
  state.row = 5;
  state.col = 3;
  // Takes out columns 3-6, the characters "2345", and moves the field from column 30 to 26.
  m.Keys("4\r\r");
  Run([&] { MoveLineCommand(state, false); });
  EXPECT_TRUE(Showed(23, "COMMAND: Move Left, how many columns?"));
  EXPECT_EQ(Line(5).substr(0, 6), "016789");
  EXPECT_EQ(Slot(slot).column, 26);
  EXPECT_EQ(Line(5).substr(25, 6), (std::string{kStart, kFill, kFill, kPoint, kFill, kFill}));

  const std::string before = Line(5);
  m.Keys("2\r").Keys(kEsc).Keys(kEsc);  // rows: back to the columns, then cancel
  Run([&] { MoveLineCommand(state, false); });
  EXPECT_EQ(Line(5), before);
  EXPECT_EQ(Slot(slot).column, 26);
}

TEST_F(MoveLineTest, RowsOutsideOneToTwentyThreeAreRefused) {
  // One column is accepted, 0 rows is refused, then the first Escape returns to the columns and
  // the second leaves the command.
  m.Keys("1\r").Keys("0\r").Keys(kEsc).Keys(kEsc);
  Run([&] { MoveLineCommand(state, true); });
  EXPECT_TRUE(Showed(25, "ERROR - Must be in the range 1-23"));
  // The rows are entered after the whole second text, its question mark kept.
  EXPECT_TRUE(Showed(23, "COMMAND: Move Right, how many columns? 1      , for how many rows?[1"));
  // The text for left is one character shorter than that for right, so the rows entry has to move
  // with it.
  m.Keys("1\r").Keys(kEsc).Keys(kEsc);
  Run([&] { MoveLineCommand(state, false); });
  EXPECT_TRUE(Showed(23, "COMMAND: Move Left, how many columns? 1      , for how many rows?[1"));
}

// Placeholders that are not protected: the row test alone would let a
// field be cut or pushed off the line.
TEST_F(MoveLineTest, UnprotectedPlaceholdersNeverCutOrPushAFieldOffTheLine) {
  // A copy, so the changed keys apply only to the direct calls below and not to the context.
  ScreenKeys keys = m.ctx().screen_keys;
  keys.Set(ScreenKey::kProtected, "");
  keys.Set(ScreenKey::kFieldBody, "");
  const int near_end = AddField(6, 74, "AN", 5);  // columns 74-78
  const int crossing = AddField(7, 8, "AN", 6);   // columns 8-13
  const int in_span = AddField(8, 12, "AN", 3);   // columns 12-14
  const int beyond = AddField(9, 20, "AN", 3);
  // Moving 3 would end the field at 78 + 3 = 81.
  EXPECT_EQ(MoveLinesRight(state.def, keys, 6, 10, 3, 1), std::vector<int>{6});
  EXPECT_EQ(Slot(near_end).column, 74);
  EXPECT_EQ(MoveLinesRight(state.def, keys, 6, 10, 2, 1), std::vector<int>{});
  EXPECT_EQ(Slot(near_end).column, 76);  // ends exactly at column 80
  // Column 10 lies inside the field at 8-13, so neither direction may split it.
  EXPECT_EQ(MoveLinesRight(state.def, keys, 7, 10, 1, 1), std::vector<int>{7});
  EXPECT_EQ(MoveLinesLeft(state.def, keys, 7, 10, 1, 1), std::vector<int>{7});
  EXPECT_EQ(Slot(crossing).column, 8);
  // Row 8 has its field starting in the removed columns 10-12 and stays; row 9 has its field at
  // 20, beyond them, and it goes to 17.
  EXPECT_EQ(MoveLinesLeft(state.def, keys, 8, 10, 3, 2), std::vector<int>{8});
  EXPECT_EQ(Slot(in_span).column, 12);
  EXPECT_EQ(Slot(beyond).column, 17);
}

}  // namespace
}  // namespace morvan::formpnt
