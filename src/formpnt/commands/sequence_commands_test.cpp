/*
 * Checks the auto-sequence toggle, the renumber command and the sort by position, through queued
 * keys or direct calls on the shared state. The state begins with auto-sequence on, so the
 * renumber tests clear the flag first, as the command would otherwise refuse. Slots are compared
 * with their records throughout, since a record's sequence has to equal its slot number.
 */
#include "formpnt/commands/sequence_commands.h"

#include <gtest/gtest.h>

#include "formpnt/painter/auto_sequence.h"
#include "formpnt/testing/layout_test_fixture.h"

namespace morvan::formpnt {
namespace {

using namespace testing;

class SequenceCommandsTest : public LayoutTest {};

TEST_F(SequenceCommandsTest, RenumberTenFieldsByElevenIsAcceptedAndByTwelveRefused) {
  state.def.auto_sequence = 0;
  for (int i = 0; i < 10; ++i) AddField(2 + i, 5, "AN", 3, 0, "", 2 * i + 3);  // slots 3, 5, ... 21
  // Increment 12 would put the tenth field at 109 and is refused. Only the increment is asked
  // again, so 11 follows without a new start.
  m.Keys("1\r12\r").Keys("11\r");
  Run([&] { SequenceRenumberCommand(state); });
  EXPECT_TRUE(Showed(23, "COMMAND: Sequence renumber, enter start no: "));
  EXPECT_TRUE(Showed(23, "increment by:"));
  EXPECT_TRUE(Showed(24, "Enter starting sequence number, 1 to 100"));
  EXPECT_TRUE(Showed(24, "Enter a number to increment the sequence number by, 1 to 99"));
  EXPECT_TRUE(Showed(25, "ERROR-Renumber will cause sequence number to exceed 100"));
  for (int i = 0; i < 10; ++i) {
    const int slot = 1 + 11 * i;
    ASSERT_TRUE(Slot(slot).InUse()) << slot;
    // The rows rise with the slots, which shows that renumbering keeps the fields in their old
    // order.
    EXPECT_EQ(Slot(slot).row, 2 + i);
    EXPECT_EQ(Record(slot).sequence, slot);
  }
  EXPECT_EQ(state.def.CountFields(), 10);
  EXPECT_TRUE(state.def.modified);
  EXPECT_FALSE(m.Exists("SCN.RN"));
}

TEST_F(SequenceCommandsTest, RangesOfStartAndIncrement) {
  state.def.auto_sequence = 0;
  AddField(2, 5, "AN", 3);
  // 0 and 101 fail as starts and 5 passes; 0 then fails as an increment. The first Escape returns
  // to the start question and the second leaves the command.
  m.Keys("0\r").Keys("101\r").Keys("5\r").Keys("0\r").Keys(kEsc).Keys(kEsc);
  Run([&] { SequenceRenumberCommand(state); });
  EXPECT_TRUE(Showed(25, "ERROR-Reply must be in the range 1 to 100"));
  EXPECT_TRUE(Showed(25, "ERROR-Reply must be in the range 1 to 99"));
  EXPECT_TRUE(Slot(1).InUse());
  EXPECT_FALSE(state.def.modified);
}

TEST_F(SequenceCommandsTest, NothingToRenumberOrAutoSequenceOn) {
  state.def.auto_sequence = 0;
  Run([&] { SequenceRenumberCommand(state); });
  EXPECT_TRUE(Showed(25, "No fields to renumber"));
  // A field is needed here, because the count of fields is tested before the auto-sequence flag.
  AddField(2, 5, "AN", 3);
  state.def.auto_sequence = 1;
  Run([&] { SequenceRenumberCommand(state); });
  EXPECT_TRUE(Showed(25, "Auto sequence is ON"));
}

TEST_F(SequenceCommandsTest, RenumberTakesTheSlotValuesFromTheRecords) {
  state.def.auto_sequence = 0;
  const int slot = AddField(4, 10, "DA", 8, 0, "", 7);
  FieldRecord r = Record(slot);
  r.colour1 = 'Y';
  state.field_file.Write(Slot(slot).record, r);
  state.def.slots[static_cast<size_t>(slot)].display_width = 3;  // out of step with the record
  // A slot whose record is free is moved but never claims the record.
  const int damaged = AddField(6, 10, "AN", 4, 0, "", 9);
  state.field_file.Release(Slot(damaged).record);
  // Slots 7 and 9 move to 50 and 52. The first takes width 8 and the colour back from its record;
  // the second moves too, but its free record is not written.
  RenumberSlots(state, 50, 2);
  EXPECT_EQ(Slot(50).display_width, 8);
  EXPECT_EQ(Slot(50).colour1, 'Y');
  EXPECT_EQ(Record(50).sequence, 50);
  EXPECT_EQ(Slot(52).row, 6);
  EXPECT_EQ(Record(52).status, 0);
}

TEST_F(SequenceCommandsTest, AutoSequenceOffAtOnceAndOnWithItsOrder) {
  // The flag is on at this point, so the first toggle turns it off without reading a key.
  ToggleAutoSequenceCommand(state);
  EXPECT_EQ(state.def.auto_sequence, 0);
  EXPECT_EQ(m.Row(25).substr(17, 3), "OFF");

  m.Keys("X\r").Keys("L\r");
  Run([&] { ToggleAutoSequenceCommand(state); });
  EXPECT_TRUE(Showed(23, "COMMAND: Auto-sequence on. Which order?"));
  EXPECT_TRUE(
      Showed(24, "Enter T for Top-Bottom-Left-Right or L for Left-Right-Top-Bottom sequence"));
  EXPECT_TRUE(Showed(25, "ERROR - Reply must be T or L"));
  EXPECT_EQ(state.def.auto_sequence, 1);
  EXPECT_EQ(state.def.order, 'L');

  // Set by hand so that the next toggle asks for the order again instead of switching off.
  state.def.auto_sequence = 0;
  m.Keys(kEsc);
  Run([&] { ToggleAutoSequenceCommand(state); });
  EXPECT_EQ(state.def.auto_sequence, 0);
  m.Keys("\r");  // the default is T
  Run([&] { ToggleAutoSequenceCommand(state); });
  EXPECT_EQ(state.def.auto_sequence, 1);
  EXPECT_EQ(state.def.order, 'T');
}

// Free slots never sort before the fields: the fields take slots 1..n in
// position order, as the screen file's reload gives them.
TEST_F(SequenceCommandsTest, SortOnSavePacksTheFieldsInPositionOrder) {
  AddField(9, 30, "AN", 2, 0, "A", 4);
  AddField(2, 60, "AN", 2, 0, "B", 9);
  AddField(9, 10, "AN", 2, 0, "C", 50);
  // The columns are 10, 30 and 60, which gives C, A, B whatever the rows are.
  state.def.order = 'L';  // columns first
  SortSlotsByPosition(state.def, state.field_file);
  EXPECT_EQ(Record(1).name, "C");
  EXPECT_EQ(Record(2).name, "A");
  EXPECT_EQ(Record(3).name, "B");
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(Record(s).sequence, s);
  EXPECT_EQ(state.def.CountFields(), 3);
  // Slot 4 held field A before the sort; packing into 1 to 3 must leave it free.
  EXPECT_FALSE(Slot(4).InUse());

  // B comes first on row 2. C and A share row 9, so their columns 10 and 30 decide.
  state.def.order = 'T';  // rows first
  SortSlotsByPosition(state.def, state.field_file);
  EXPECT_EQ(Record(1).name, "B");
  EXPECT_EQ(Record(2).name, "C");
  EXPECT_EQ(Record(3).name, "A");
  EXPECT_EQ(Record(3).sequence, 3);
}

}  // namespace
}  // namespace morvan::formpnt
