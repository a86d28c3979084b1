/*
 * Tests renumbering on a scratch data directory: the new slot numbers, the removal of the work
 * file, a link planted under its name, and a write that fails.
 */
#include "formpnt/files/renumber_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "formpnt/testing/formpnt_test_machine.h"
#include "platform/run_time_error.h"

namespace morvan::formpnt {
namespace {

using testing::FormpntMachine;

ScreenDefinition ThreeFields() {
  ScreenDefinition d;
  d.auto_sequence = 0;
  // The last value is the record and the third the display width, so this slot's work line is
  // 1,5,2.
  d.slots[2] = FieldSlot{1, 5, 3, "AN", 'N', 'N', 0, 2};
  d.slots[7] = FieldSlot{4, 1, 6, "NU", 'Y', 'N', 2, 3};
  d.slots[50] = FieldSlot{9, 70, 8, "DA", 'N', 'Y', 0, 4};
  d.field_count = 3;
  return d;
}

TEST(RenumberFileTest, SlotsMoveInOldOrderAndTheWorkFileGoes) {
  FormpntMachine f;
  ScreenDefinition d = ThreeFields();
  std::string lines = FormatWorkFile(d);
  EXPECT_EQ(lines.substr(0, 14), "0,0,0\r\n1,5,2\r\n");
  RenumberThroughWorkFile(f.ctx(), d, 10, 5);
  // Slots 2, 7 and 50 go to 10, 10 + 5 and 15 + 5. Comparing whole slots also shows that type,
  // colours and width, which the work file does not carry, stay with their field.
  EXPECT_EQ(d.slots[10], ThreeFields().slots[2]);
  EXPECT_EQ(d.slots[15], ThreeFields().slots[7]);
  EXPECT_EQ(d.slots[20], ThreeFields().slots[50]);
  EXPECT_EQ(d.CountFields(), 3);
  EXPECT_FALSE(f.Exists("SCN.RN"));
}

TEST(RenumberFileTest, ALinkAtTheWorkFileNameIsReplacedNotFollowed) {
  FormpntMachine f;
  f.dir.Write("outside.txt", "keep me");
  std::filesystem::create_symlink(f.dir.path() + "/outside.txt", f.dir.path() + "/DATA/SCN.RN");
  ScreenDefinition d = ThreeFields();
  RenumberThroughWorkFile(f.ctx(), d, 1, 1);
  EXPECT_EQ(f.dir.Read("outside.txt"), "keep me");
  EXPECT_EQ(d.slots[3], ThreeFields().slots[50]);
}

TEST(RenumberFileTest, AFailedWriteKeepsTheSlots) {
  FormpntMachine f;
  f.ctx().config.data_prefix = "MISSING\\";
  ScreenDefinition d = ThreeFields();
  EXPECT_THROW(RenumberThroughWorkFile(f.ctx(), d, 1, 1), platform::RunTimeError);
  EXPECT_EQ(d, ThreeFields());
}

}  // namespace
}  // namespace morvan::formpnt
