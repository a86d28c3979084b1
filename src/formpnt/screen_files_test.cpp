/*
 * Checks backup, undo, save and delete on the files of a data directory. Each test starts with a
 * screen OLD whose two files hold plain text, which is enough because these steps copy, rename and
 * delete without parsing. Changes made while painting are imitated by writing the .FD directly,
 * and a saved screen is recognised by comparing its file with the formatted definition. Names are
 * written and read in different case on purpose of the checks, so the machine has to find a file
 * under either.
 */
#include "formpnt/screen_files.h"

#include <gtest/gtest.h>

#include "formpnt/formpnt_test_machine.h"
#include "designs/screen_file.h"
#include "platform/run_time_error.h"

namespace morvan::formpnt {
namespace {

using testing::FormpntMachine;

class ScreenFilesTest : public ::testing::Test {
 protected:
  ScreenFilesTest() {
    f.Write("OLD.SD", "old screen");
    f.Write("OLD.FD", "old fields");
    painted.description = "Painted";
  }
  FormpntMachine f;
  ScreenDefinition painted;
};

// The backups must be gone afterwards, since the undo renames them into place rather than copying
// them.
TEST_F(ScreenFilesTest, QuitAfterAmendRestoresTheFilesFromTheBackups) {
  MakeBackups(f.ctx(), "OLD");
  EXPECT_EQ(f.Read("OLD.bsd"), "old screen");
  EXPECT_EQ(f.Read("OLD.bfd"), "old fields");
  f.Write("OLD.FD", "fields changed while painting");
  UndoPainting(f.ctx(), "OLD", true);
  EXPECT_EQ(f.Read("OLD.SD"), "old screen");
  EXPECT_EQ(f.Read("OLD.FD"), "old fields");
  EXPECT_FALSE(f.Exists("OLD.bsd"));
  EXPECT_FALSE(f.Exists("OLD.bfd"));
}

// With only the .bfd there, one call shows both cases: the fields come back from the backup and
// the screen file, having none, is kept.
TEST_F(ScreenFilesTest, QuitWithoutABackupKeepsTheOriginal) {
  f.Write("OLD.bfd", "backup of fields");
  UndoPainting(f.ctx(), "OLD", true);
  EXPECT_EQ(f.Read("OLD.SD"), "old screen");
  EXPECT_EQ(f.Read("OLD.FD"), "backup of fields");
}

TEST_F(ScreenFilesTest, QuitOfANewScreenDeletesItsFieldFile) {
  f.Write("NEW.FD", "fields");
  UndoPainting(f.ctx(), "NEW", false);
  EXPECT_FALSE(f.Exists("NEW.FD"));
}

TEST_F(ScreenFilesTest, SaveAndExitWritesTheScreenThenDropsTheBackups) {
  MakeBackups(f.ctx(), "OLD");
  SaveAndExit(f.ctx(), "OLD", painted);
  EXPECT_EQ(f.Read("OLD.SD"), FormatScreenFile(painted));
  EXPECT_FALSE(f.Exists("OLD.bsd"));
  EXPECT_FALSE(f.Exists("OLD.bfd"));
}

TEST_F(ScreenFilesTest, AFailedScreenWriteKeepsTheBackups) {
  MakeBackups(f.ctx(), "OLD");
  // The prefix points to a directory that does not exist, so the write throws before the backups
  // would be deleted.
  f.ctx().config.data_prefix = "DATA\\NOWHERE\\";
  EXPECT_THROW(SaveAndExit(f.ctx(), "OLD", painted), platform::RunTimeError);
  f.ctx().config.data_prefix = "DATA\\";
  EXPECT_TRUE(f.Exists("OLD.bsd"));
  EXPECT_TRUE(f.Exists("OLD.bfd"));
}

TEST_F(ScreenFilesTest, SaveAndContinueMakesFreshBackups) {
  // No backups are made beforehand, so the .bsd can only come from the save and must hold the new
  // screen, not the old text.
  SaveAndContinue(f.ctx(), "OLD", painted);
  EXPECT_EQ(f.Read("OLD.bsd"), FormatScreenFile(painted));
  EXPECT_EQ(f.Read("OLD.bfd"), "old fields");
}

TEST_F(ScreenFilesTest, SaveUnderAnotherNameLeavesTheOldScreenAsItWas) {
  f.Write("OLD.VP", "processing");
  MakeBackups(f.ctx(), "OLD");
  // Read before the save, because the undo inside it renames the backups away.
  const std::string backup_sd = f.Read("OLD.bsd"), backup_fd = f.Read("OLD.bfd");
  f.Write("OLD.FD", "fields changed while painting");
  SaveUnderNewName(f.ctx(), "OLD", true, "NEW", painted, false);
  EXPECT_EQ(f.Read("OLD.SD"), backup_sd);
  EXPECT_EQ(f.Read("OLD.FD"), backup_fd);
  EXPECT_EQ(f.Read("NEW.SD"), FormatScreenFile(painted));
  EXPECT_EQ(f.Read("NEW.fd"), "fields changed while painting");
  EXPECT_EQ(f.Read("NEW.vp"), "processing");
  // The save was told not to continue, so the new name gets no backups.
  EXPECT_FALSE(f.Exists("NEW.bsd"));

  // Then continue: the new name has backups, so that a later quit can restore it.
  SaveUnderNewName(f.ctx(), "NEW", true, "THIRD", painted, true);
  // NEW had no backups, so the undo in this second save left it alone, and THIRD has the fields
  // that were copied from NEW.
  EXPECT_EQ(f.Read("THIRD.bfd"), "fields changed while painting");
  EXPECT_EQ(f.Read("THIRD.bsd"), FormatScreenFile(painted));
}

TEST_F(ScreenFilesTest, SaveAsOfANewScreenLeavesNoOldScreenBehind) {
  f.Write("FRESH.FD", "fields");
  // These leftovers must be ignored because the screen is passed as new. Taken for an existing
  // one, it would get a FRESH.SD back from the .bsd.
  f.Write("FRESH.bsd", "left over from an earlier session");
  f.Write("FRESH.bfd", "left over");
  SaveUnderNewName(f.ctx(), "FRESH", false, "NEW", painted, false);
  EXPECT_FALSE(f.Exists("FRESH.FD"));
  EXPECT_FALSE(f.Exists("FRESH.SD"));
  EXPECT_EQ(f.Read("NEW.FD"), "fields");
}

TEST_F(ScreenFilesTest, AFailedCopyTouchesNeitherName) {
  MakeBackups(f.ctx(), "OLD");
  f.dir.Write("DATA/OLD.FD", "");
  // Without the field file the first copy of the save fails.
  std::filesystem::remove(f.dir.path() + "/DATA/OLD.FD");
  EXPECT_THROW(SaveUnderNewName(f.ctx(), "OLD", true, "NEW", painted, false),
               platform::RunTimeError);
  EXPECT_EQ(f.Read("OLD.SD"), "old screen");
  // Backups still in place show that the undo was not reached.
  EXPECT_TRUE(f.Exists("OLD.bsd"));
  EXPECT_TRUE(f.Exists("OLD.bfd"));
  EXPECT_FALSE(f.Exists("NEW.SD"));
}

TEST_F(ScreenFilesTest, BackupsThatCannotBeMadeStopTheAmend) {
  // No file of this name was written, so the first copy already throws.
  EXPECT_THROW(MakeBackups(f.ctx(), "MISSING"), platform::RunTimeError);
}

TEST_F(ScreenFilesTest, DeleteScreenRemovesScreenFieldsAndProcessingFiles) {
  f.Write("OLD.vp", "processing");
  f.Write("OLD.bsd", "backup");
  DeleteScreenFiles(f.ctx(), "OLD");
  EXPECT_FALSE(f.Exists("OLD.SD"));
  EXPECT_FALSE(f.Exists("OLD.FD"));
  EXPECT_FALSE(f.Exists("OLD.vp"));
  // Deleting a screen takes its .SD, .FD and .VP but leaves a backup where it is.
  EXPECT_TRUE(f.Exists("OLD.bsd"));
}

}  // namespace
}  // namespace morvan::formpnt
