/*
 * Runs the file routines against a session machine's own directory and channels, and checks the
 * flag each call hands back together with what it left on disk or on the channel. Each test builds
 * a new machine, but inside a test the steps build on one another: files made early are appended
 * to, renamed or deleted later, so their order matters.
 */
#include "toolkit/file_routines.h"

#include <gtest/gtest.h>

#include "tests/support/session_machine.h"

namespace morvan {
namespace {

TEST(OpenFileTest, ModesAndFailuresComeBackAsFlags) {
  testing::SessionMachine m;
  int error = -1;
  OpenFile(m.ctx, "MISSING.TXT", 1, "I", 0, "N", 0, error);
  EXPECT_EQ(error, 1);
  OpenFile(m.ctx, "NEW.TXT", 1, "O", 0, "N", 0, error);
  EXPECT_EQ(error, 0);
  // This line is the first half of the content checked after the append, which shows that the
  // later open did not empty the file.
  m.ctx.channels.PrintLine(1, "one");
  // Already open, sequential: left as it is.
  OpenFile(m.ctx, "OTHER.TXT", 1, "I", 0, "N", 0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(m.ctx.channels.ModeOf(1), platform::FileMode::kOutput);
  // Already open, random: fails.
  OpenFile(m.ctx, "REC.DAT", 1, "R", 20, "N", 0, error);
  EXPECT_EQ(error, 1);
  m.ctx.channels.Close(1);
  OpenFile(m.ctx, "NEW.TXT", 2, "A", 0, "N", 0, error);
  EXPECT_EQ(error, 0);
  m.ctx.channels.PrintLine(2, "two");
  m.ctx.channels.Close(2);
  EXPECT_EQ(m.dir.Read("NEW.TXT"), "one\r\ntwo\r\n");
  // An empty mode text with record length 20 still gives a random file, because the length
  // decides.
  OpenFile(m.ctx, "REC.DAT", 3, "", 20, "N", 0, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(m.ctx.channels.ModeOf(3), platform::FileMode::kRandom);
  OpenFile(m.ctx, "NODIR\\X.TXT", 4, "O", 0, "N", 0, error);
  EXPECT_EQ(error, 1);
}

TEST(OpenFileTest, ReadingOnlyNeverCreates) {
  testing::SessionMachine m;
  int error = -1;
  OpenRandomForReading(m.ctx, "PAY.RD", 5, 72, error);
  EXPECT_EQ(error, 1);
  EXPECT_FALSE(m.dir.Exists("PAY.RD"));
  // Written in lower case and opened in upper case, so the match must ignore case.
  m.dir.Write("pay.rd", std::string(72, 'x'));
  OpenRandomForReading(m.ctx, "PAY.RD", 5, 72, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(m.ctx.channels.GetRecord(5, 1), std::string(72, 'x'));
}

TEST(DeleteRenameTest, OkFlags) {
  testing::SessionMachine m;
  int ok = -1;
  DeleteFile(m.ctx, "NONE.TXT", ok);
  EXPECT_EQ(ok, 0);
  m.dir.Write("a.sd", "screen");
  m.dir.Write("B.SD", "other");
  RenameFile(m.ctx, "A.SD", "B.SD", ok);  // the target exists
  EXPECT_EQ(ok, 0);
  RenameFile(m.ctx, "A.SD", "A.BSD", ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(m.dir.Read("A.BSD"), "screen");
  // A.SD was renamed away above, so this fails for its missing source, not for its target.
  RenameFile(m.ctx, "A.SD", "C.SD", ok);
  EXPECT_EQ(ok, 0);
  DeleteFile(m.ctx, "b.sd", ok);
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(m.dir.Exists("B.SD"));
}

}  // namespace
}  // namespace morvan
