/*
 * Tests the repeat command with scripted keys against the screen limits, protected text, sequence
 * numbers and array elements, and calls PlaceCopies directly for the end of the sequence range.
 * Tests often run the same field twice, first with a plan that must be refused and then with the
 * largest one that fits, so a refusal must leave the field count as it was.
 */
#include "formpnt/commands/repeat_field.h"

#include <gtest/gtest.h>

#include "formpnt/system_index.h"
#include "formpnt/testing/layout_test_fixture.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

class RepeatFieldTest : public LayoutTest {
 protected:
  // The cursor goes on the first column of the new field, since the command repeats the field it
  // finds there.
  int AtCursor(int row, int column, const std::string& type, int width, int decimals = 0) {
    state.row = row;
    state.col = column;
    return AddField(row, column, type, width, decimals);
  }
  void Repeat() {
    Run([&] { RepeatFieldCommand(state); });
  }
};

TEST_F(RepeatFieldTest, AcrossEndingAtColumn80IsPlacedAndAt81NothingIs) {
  const int slot = AtCursor(4, 61, "AN", 4);
  // Across, a bare Enter for the default spacing of 0, and 5 copies; the fifth would take columns
  // 81-84.
  m.Keys("A\r\r5\r");  // five copies would end at column 84
  Repeat();
  EXPECT_TRUE(Showed(22, "COMMAND: Repeat field, Across or Down"));
  EXPECT_TRUE(Showed(24, "Enter A for across or D for down. ESC will 'cancel command"));
  EXPECT_TRUE(Showed(22, "Number of spaces"));
  EXPECT_TRUE(Showed(24, "Enter the number of spaces to be left between each field"));
  EXPECT_TRUE(Showed(23, "         Repeat how many times"));
  EXPECT_TRUE(Showed(25, "Repeat function will exceed 80 columns"));
  EXPECT_EQ(state.def.CountFields(), 1);

  // One copy fewer: the fourth takes columns 77-80.
  m.Keys("A\r\r4\r");
  Repeat();
  EXPECT_EQ(state.def.CountFields(), 5);
  const std::string four = {kStart, kFill, kFill, kFill};
  EXPECT_EQ(Line(4).substr(60), four + four + four + four + four);
  // The original holds slot 1 and field number 1, so the lowest free slots and the next field
  // numbers both run from 2 to 5.
  for (int s = 2; s <= 5; ++s) {
    EXPECT_EQ(Slot(s).column, 61 + 4 * (s - 1));
    EXPECT_EQ(Record(s).sequence, s);
    EXPECT_EQ(Record(s).name, Record(slot).name);
    EXPECT_EQ(Record(s).field_number, s);
  }
  EXPECT_EQ(state.def.last_field_number, 5);
  EXPECT_EQ(m.Row(4).substr(60, 4), four);  // redisplayed
}

TEST_F(RepeatFieldTest, DownWithSpacingAndTheRowLimit) {
  AtCursor(10, 5, "NU", 6, 2);
  m.Keys("D\r2\r5\r");  // rows 13, 16, 19, 22, 25
  Repeat();
  EXPECT_TRUE(Showed(22, "Number of rows"));
  EXPECT_TRUE(Showed(25, "Repeat function will exceed 23 lines"));
  EXPECT_EQ(state.def.CountFields(), 1);
  m.Keys("D\r2\r4\r");
  Repeat();
  for (int row : {13, 16, 19, 22}) {
    EXPECT_NE(state.def.SlotAt(row, 5), 0);
    EXPECT_EQ(Line(row).substr(4, 6), (std::string{kStart, kFill, kFill, kPoint, kFill, kFill}));
  }
}

TEST_F(RepeatFieldTest, ACopyOverProtectedCharactersIsRefused) {
  AtCursor(3, 10, "AN", 3);
  AddField(3, 16, "AN", 2);
  // With spacing 1 the first copy would take columns 14-16 and run into the field at 16.
  m.Keys("A\r1\r2\r");
  Repeat();
  EXPECT_TRUE(Showed(25, "Repeat function will overwrite existing information"));
  EXPECT_EQ(state.def.CountFields(), 2);
}

TEST_F(RepeatFieldTest, SequenceIncrementSkipsSlotsInUseAndStopsPast100) {
  state.def.auto_sequence = 0;
  state.row = 2;
  state.col = 1;
  AddField(2, 1, "AN", 2, 0, "", 5);
  AddField(20, 1, "AN", 2, 0, "", 8);
  // Across, default spacing, 3 copies, sequence increment 3: from slot 5 the targets are 8, 11 and
  // 14.
  m.Keys("A\r\r3\r3\r");
  Repeat();
  EXPECT_TRUE(Showed(23, "Increment seqn. no. by"));
  EXPECT_EQ(Slot(8).row, 20);     // in use: copy 1 skipped
  EXPECT_EQ(Slot(11).column, 5);  // copy 2
  EXPECT_EQ(Slot(14).column, 7);  // copy 3
  // The skipped copy leaves its place at columns 3-4 empty; the later copies do not close up.
  EXPECT_EQ(state.def.SlotAt(2, 3), 0);
  EXPECT_EQ(Line(2).substr(0, 8),
            (std::string{kStart, kFill, ' ', ' ', kStart, kFill, kStart, kFill}));
  EXPECT_EQ(Record(14).sequence, 14);

  // From sequence 95 with increment 10 no copy is placed.
  const int from = AddField(6, 1, "AN", 2, 0, "", 95);
  RepeatPlan plan;
  plan.count = 3;
  plan.sequence_increment = 10;
  EXPECT_EQ(PlaceCopies(state.def, state.field_file, m.ctx().screen_keys, from, Record(from), plan),
            0);
  EXPECT_EQ(state.def.CountFields(), 5);
}

TEST_F(RepeatFieldTest, ArrayElementsAdvanceAndStayWithinTheDeclaredNumber) {
  // Without the open dictionary the declared number of elements would not be looked at.
  ASSERT_TRUE(OpenSystemDictionary(state));
  const int slot = AtCursor(5, 1, "NU", 5);
  FieldRecord r = Record(slot);
  r.name = "TOTALS";
  r.array = 'Y';
  r.element = 3;
  state.field_file.Write(Slot(slot).record, r);

  // Across, spacing 1, 2 copies, array increment 5: no sequence question comes in between, and
  // elements 3 + 5 and 3 + 10 follow.
  m.Keys("A\r1\r2\r5\r");
  Repeat();
  EXPECT_TRUE(Showed(23, "Increment array no. by"));
  EXPECT_EQ(Record(2).element, 8);
  EXPECT_EQ(Record(3).element, 13);
  EXPECT_EQ(Record(3).name, "TOTALS");

  // 3 + 51 x 5 = 258: within the declared 400, but past what a record holds.
  state.row = 8;
  state.col = 1;
  const int other = AddField(8, 1, "NU", 5);
  state.field_file.Write(Slot(other).record, r);
  m.Keys("D\r\r51\r5\r");
  Repeat();
  EXPECT_TRUE(Showed(25, "Repeat will exceed the no. of elements declared"));
  EXPECT_EQ(state.def.CountFields(), 4);

  r.name = "AMOUNT";  // in the dictionary, but not an array
  state.field_file.Write(Slot(other).record, r);
  m.Keys("D\r\r2\r1\r");
  Repeat();
  EXPECT_TRUE(Showed(25, "Field is not declared as an array"));
  EXPECT_EQ(state.def.CountFields(), 4);
  CloseSystemDictionary(state);
}

TEST_F(RepeatFieldTest, QuestionsRefuseWrongAnswers) {
  AtCursor(3, 1, "AN", 2);
  // X, -1, 0 and 100 are each refused and the same question is asked again; the bare Enter takes
  // the spacing reset to 0. The three Escapes then go from the count to the spacing, to the
  // direction and out.
  m.Keys("X\r")
      .Keys("D\r")
      .Keys("-1\r")
      .Keys("\r")
      .Keys("0\r")
      .Keys("100\r")
      .Keys(kEsc)
      .Keys(kEsc)
      .Keys(kEsc);
  Repeat();
  EXPECT_TRUE(Showed(25, "ERROR: Reply must be A or D"));
  EXPECT_TRUE(Showed(25, "Number cannot be negative"));
  EXPECT_TRUE(Showed(25, "ERROR: Must be at least once"));
  EXPECT_TRUE(Showed(25, "Repeat function will exceed the maximum no. of fields allowed"));
  EXPECT_EQ(state.def.CountFields(), 1);
  EXPECT_FALSE(state.def.modified);
}

TEST_F(RepeatFieldTest, MemoFieldsAndEmptyPlaces) {
  // No keys are queued: a memo field is refused before the first question.
  AtCursor(3, 1, "MO", 10, 3);
  Repeat();
  EXPECT_TRUE(Showed(25, "Memo fields cannot be repeated"));
  // Past the memo field's ten columns there is no field, so the command only beeps.
  state.col = 30;
  const int beeps = m.console.beeps();
  Repeat();
  EXPECT_EQ(m.console.beeps(), beeps + 1);
}

}  // namespace
}  // namespace morvan::formpnt
