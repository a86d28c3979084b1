/*
 * Checks the file handling around painting a screen: backups, working copy, saves, quit, deletion
 * and the settling of leftovers. Each test starts from the pair OLD.SD and OLD.FD on a fake
 * machine, calls the functions under test and looks at which files exist and what bytes they hold.
 * The stages carry different texts, such as "old fields" and "painted fields", so a file taken
 * from the wrong source shows in the comparison. The screen half of a save comes from the
 * definition in memory, the field half from the .WFD on disk.
 */
#include "formpnt/files/screen_files.h"

#include <gtest/gtest.h>

#include "designs/screen_file.h"
#include "formpnt/testing/formpnt_test_machine.h"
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
  // An amend of OLD whose painting changed the working copy.
  void AmendOld() {
    // Backups come first, while .SD and .FD still hold the old pair; the last write then replaces
    // the bytes of the working copy only.
    MakeBackups(f.ctx(), "OLD");
    MakeWorkingCopy(f.ctx(), "OLD", true);
    f.Write("OLD.WFD", "painted fields");
  }
  // Covers backups, working copy, staged files and save mark, but not .SD and .FD, which a test
  // must compare itself.
  bool NothingLeftOf(const std::string& name) const {
    for (const char* ext : {".bsd", ".bfd", ".WFD", ".NSD", ".NFD", ".SAV"})
      if (f.Exists(name + ext)) return false;
    return true;
  }
  FormpntMachine f;
  ScreenDefinition painted;
};

TEST_F(ScreenFilesTest, PaintingChangesOnlyTheWorkingCopyAndQuitDropsIt) {
  AmendOld();
  EXPECT_EQ(f.Read("OLD.bsd"), "old screen");
  EXPECT_EQ(f.Read("OLD.bfd"), "old fields");
  EXPECT_EQ(f.Read("OLD.FD"), "old fields");
  UndoPainting(f.ctx(), "OLD", true);
  EXPECT_EQ(f.Read("OLD.SD"), "old screen");
  EXPECT_EQ(f.Read("OLD.FD"), "old fields");
  EXPECT_TRUE(NothingLeftOf("OLD"));

  // A screen that never existed has no backups, so the flag is false and quitting must leave
  // neither a working copy nor an .FD.
  f.Write("NEW.WFD", "fields");
  UndoPainting(f.ctx(), "NEW", false);
  EXPECT_FALSE(f.Exists("NEW.WFD"));
  EXPECT_FALSE(f.Exists("NEW.FD"));
}

// Backups are restored only as a pair; a lone one is dropped.
TEST_F(ScreenFilesTest, QuitRestoresBackupsOnlyAsAPair) {
  // The pair on disk is whole here, so copying half a backup over it would mix two versions of the
  // screen.
  for (const char* lone : {"OLD.bsd", "OLD.bfd"}) {
    f.Write(lone, "half of a pair");
    UndoPainting(f.ctx(), "OLD", true);
    EXPECT_EQ(f.Read("OLD.SD"), "old screen") << lone;
    EXPECT_EQ(f.Read("OLD.FD"), "old fields") << lone;
    EXPECT_FALSE(f.Exists(lone));
  }
}

TEST_F(ScreenFilesTest, SaveAndExitReplacesThePairThenDropsTheBackups) {
  AmendOld();
  SaveAndExit(f.ctx(), "OLD", painted);
  EXPECT_EQ(f.Read("OLD.SD"), FormatScreenFile(painted));
  EXPECT_EQ(f.Read("OLD.FD"), "painted fields");
  EXPECT_TRUE(NothingLeftOf("OLD"));
}

TEST_F(ScreenFilesTest, AFailedScreenWriteKeepsTheBackups) {
  AmendOld();
  // The save now looks for its files under a directory the fixture did not make, so it throws.
  // Read and Exists use DATA/ directly and do not follow this prefix.
  f.ctx().config.data_prefix = "DATA\\NOWHERE\\";
  EXPECT_THROW(SaveAndExit(f.ctx(), "OLD", painted), platform::RunTimeError);
  f.ctx().config.data_prefix = "DATA\\";
  EXPECT_TRUE(f.Exists("OLD.bsd"));
  EXPECT_TRUE(f.Exists("OLD.bfd"));
  EXPECT_EQ(f.Read("OLD.SD"), "old screen");
}

TEST_F(ScreenFilesTest, SaveAndContinueMakesFreshBackupsAndKeepsPainting) {
  AmendOld();
  // The new backups equal the pair just saved, so a later quit goes back to this save and not to
  // the state before the amend.
  SaveAndContinue(f.ctx(), "OLD", painted);
  EXPECT_EQ(f.Read("OLD.bsd"), FormatScreenFile(painted));
  EXPECT_EQ(f.Read("OLD.bfd"), "painted fields");
  EXPECT_EQ(f.Read("OLD.WFD"), "painted fields");
}

TEST_F(ScreenFilesTest, SaveUnderAnotherNameLeavesTheOldScreenAsItWas) {
  f.Write("OLD.VP", "processing");
  // A stale backup under the target name must go too, or the next open would find it beside a pair
  // it does not belong to.
  f.Write("NEW.bsd", "left over from an earlier session");
  AmendOld();
  SaveUnderNewName(f.ctx(), "OLD", true, "NEW", painted, false);
  EXPECT_EQ(f.Read("OLD.SD"), "old screen");
  EXPECT_EQ(f.Read("OLD.FD"), "old fields");
  EXPECT_TRUE(NothingLeftOf("OLD"));
  EXPECT_EQ(f.Read("NEW.SD"), FormatScreenFile(painted));
  EXPECT_EQ(f.Read("NEW.fd"), "painted fields");
  EXPECT_EQ(f.Read("NEW.vp"), "processing");
  EXPECT_TRUE(NothingLeftOf("NEW"));

  // Then continue: painting goes on under the new name, which has backups.
  MakeBackups(f.ctx(), "NEW");
  // NEW.FD holds "painted fields" from the save above, so the working copy made from it has the
  // same bytes, and these are what THIRD must receive.
  MakeWorkingCopy(f.ctx(), "NEW", true);
  SaveUnderNewName(f.ctx(), "NEW", true, "THIRD", painted, true);
  EXPECT_EQ(f.Read("THIRD.bfd"), "painted fields");
  EXPECT_EQ(f.Read("THIRD.bsd"), FormatScreenFile(painted));
  EXPECT_EQ(f.Read("THIRD.WFD"), "painted fields");
  EXPECT_TRUE(NothingLeftOf("NEW"));
}

TEST_F(ScreenFilesTest, SaveAsOfANewScreenLeavesNoOldScreenBehind) {
  f.Write("FRESH.WFD", "fields");
  // With existed false there is no old pair to preserve: the fields move on to NEW and nothing may
  // stay under FRESH.
  SaveUnderNewName(f.ctx(), "FRESH", false, "NEW", painted, false);
  EXPECT_FALSE(f.Exists("FRESH.FD"));
  EXPECT_FALSE(f.Exists("FRESH.SD"));
  EXPECT_TRUE(NothingLeftOf("FRESH"));
  EXPECT_EQ(f.Read("NEW.FD"), "fields");
}

TEST_F(ScreenFilesTest, AFailedCopyTouchesNeitherName) {
  // The missing .WFD makes the save fail at its source, which must happen before OLD loses its
  // backups or NEW gains a file.
  MakeBackups(f.ctx(), "OLD");  // no working copy to save from
  EXPECT_THROW(SaveUnderNewName(f.ctx(), "OLD", true, "NEW", painted, false),
               platform::RunTimeError);
  EXPECT_EQ(f.Read("OLD.SD"), "old screen");
  EXPECT_TRUE(f.Exists("OLD.bsd"));
  EXPECT_TRUE(f.Exists("OLD.bfd"));
  EXPECT_FALSE(f.Exists("NEW.SD"));
  EXPECT_TRUE(NothingLeftOf("NEW"));
  EXPECT_THROW(MakeBackups(f.ctx(), "MISSING"), platform::RunTimeError);
}

TEST_F(ScreenFilesTest, DeleteScreenRemovesScreenFieldsAndProcessingFiles) {
  f.Write("OLD.vp", "processing");
  DeleteScreenFiles(f.ctx(), "OLD");
  EXPECT_FALSE(f.Exists("OLD.SD"));
  EXPECT_FALSE(f.Exists("OLD.FD"));
  EXPECT_FALSE(f.Exists("OLD.vp"));
}

// What a cut-short session leaves is settled at the next open: a marked
// save is finished, an unmarked one dropped, backups equal to the pair and
// the working copy removed, and differing backups left for the user.
TEST_F(ScreenFilesTest, LeftoversOfAnInterruptedSession) {
  // The files are added to a fresh old pair; sd and fd are the bytes expected after the check. In
  // "marked save half moved" the staged .NFD is absent, which counts as already moved, so only .SD
  // changes and .FD keeps "old fields".
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> files;
    Leftovers result;
    const char* sd;
    const char* fd;
  } cases[] = {
      {"marked save",
       {{"OLD.NSD", "new screen"}, {"OLD.NFD", "new fields"}, {"OLD.SAV", ""}},
       Leftovers::kNone,
       "new screen",
       "new fields"},
      {"marked save half moved",
       {{"OLD.NSD", "new screen"}, {"OLD.SAV", ""}},
       Leftovers::kNone,
       "new screen",
       "old fields"},
      {"unmarked staging",
       {{"OLD.NSD", "new screen"}, {"OLD.NFD", "new fields"}},
       Leftovers::kNone,
       "old screen",
       "old fields"},
      {"backups equal to the pair",
       {{"OLD.bsd", "old screen"}, {"OLD.bfd", "old fields"}, {"OLD.WFD", "x"}},
       Leftovers::kNone,
       "old screen",
       "old fields"},
      {"lone backup", {{"OLD.bfd", "older fields"}}, Leftovers::kNone, "old screen", "old fields"},
      {"backups of an earlier pair",
       {{"OLD.bsd", "older screen"}, {"OLD.bfd", "older fields"}},
       Leftovers::kBackups,
       "old screen",
       "old fields"},
  };
  for (const Case& c : cases) {
    // A new machine for each case keeps the leftovers of one from changing the result of the next.
    FormpntMachine m;
    m.Write("OLD.SD", "old screen");
    m.Write("OLD.FD", "old fields");
    for (const auto& [name, bytes] : c.files) m.Write(name, bytes);
    EXPECT_EQ(CheckLeftovers(m.ctx(), "OLD"), c.result) << c.what;
    EXPECT_EQ(m.Read("OLD.SD"), c.sd) << c.what;
    EXPECT_EQ(m.Read("OLD.FD"), c.fd) << c.what;
    for (const char* ext : {".WFD", ".NSD", ".NFD", ".SAV"})
      EXPECT_FALSE(m.Exists(std::string("OLD") + ext)) << c.what << ext;
    // Backups may outlive the check only when the user still has to choose between them and the
    // pair.
    EXPECT_EQ(m.Exists("OLD.bsd"), c.result == Leftovers::kBackups) << c.what;
  }
}

TEST_F(ScreenFilesTest, TheUserRestoresOrKeepsDifferingBackups) {
  f.Write("OLD.bsd", "older screen");
  f.Write("OLD.bfd", "older fields");
  KeepScreenFiles(f.ctx(), "OLD");
  EXPECT_EQ(f.Read("OLD.SD"), "old screen");
  EXPECT_TRUE(NothingLeftOf("OLD"));
  // Keeping the files dropped the first backups, so they are written again to try the other answer
  // on the same unchanged pair.
  f.Write("OLD.bsd", "older screen");
  f.Write("OLD.bfd", "older fields");
  RestoreFromBackups(f.ctx(), "OLD");
  EXPECT_EQ(f.Read("OLD.SD"), "older screen");
  EXPECT_EQ(f.Read("OLD.FD"), "older fields");
  EXPECT_TRUE(NothingLeftOf("OLD"));
}

}  // namespace
}  // namespace morvan::formpnt
