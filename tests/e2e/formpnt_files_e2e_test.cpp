// FORMPNT's screen files on a real terminal when the program does not end
// by itself: a signal or a kill while a field is cancelled leaves the pair
// as it was, and a second program on the same screen is refused.

#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "tests/e2e/demo_fixture.h"
#include "tests/e2e/screen_steps.h"
#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {
namespace {

class FormpntFilesE2e : public DemoE2e {
 protected:
  // Amend EMPLOYEE and cancel its Surname field (row 4, column 17).
  void CancelSurname(TmuxSession& s) {
    ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << s.Dump();
    ASSERT_NO_FATAL_FAILURE(NameScreen(s, "employee"));
    ASSERT_NO_FATAL_FAILURE(AmendScreen(s));
    for (int i = 0; i < 4; ++i) s.SendKeys({"Down"});
    for (int i = 0; i < 17; ++i) s.SendKeys({"Right"});
    ASSERT_TRUE(s.WaitForRow(25, "COL:  17 of 79")) << s.Dump();
    s.SendKeys({"C-c"});
    ASSERT_TRUE(s.WaitForRow(24, "Please confirm cancellation of field SURNAME (N/Y)")) << s.Dump();
    s.Type("Y");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitFor([&] { return s.Text(5, 18, 1) == " "; })) << s.Dump();
  }
  void ExpectUntouched() {
    EXPECT_EQ(Read("DATA/EMPLOYEE.SD"), sd_);
    EXPECT_EQ(Read("DATA/EMPLOYEE.FD"), fd_);
    for (const char* left : {"EMPLOYEE.bsd", "EMPLOYEE.bfd", "EMPLOYEE.WFD"})
      EXPECT_FALSE(Exists(std::string("DATA/") + left)) << left;
  }
  // The pair as it was, and the next open goes straight to its question.
  void NextOpenIsQuiet() {
    EXPECT_EQ(Read("DATA/EMPLOYEE.SD"), sd_);
    EXPECT_EQ(Read("DATA/EMPLOYEE.FD"), fd_);
    TmuxSession s(dir_, {Program("FORMPNT")});
    ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << s.Dump();
    ASSERT_NO_FATAL_FAILURE(NameScreen(s, "employee"));
    s.SendKeys({"r", "Enter"});
    ASSERT_TRUE(EscapeToMenu(s)) << s.Dump();
    ExpectUntouched();
  }
  void SetUp() override {
    DemoE2e::SetUp();
    sd_ = Read("DATA/EMPLOYEE.SD");
    fd_ = Read("DATA/EMPLOYEE.FD");
  }
  std::string sd_, fd_;
};

TEST_F(FormpntFilesE2e, SignalsWhilePaintingEndItAsQuitWould) {
  for (int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    TmuxSession s(dir_, {Program("FORMPNT")});
    ASSERT_NO_FATAL_FAILURE(CancelSurname(s));
    const int pid = s.ProgramPid("FORMPNT");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, sig), 0);
    EXPECT_NE(s.WaitForEnd(), -1) << s.Dump();
    ExpectUntouched();
  }
}

// The hang-up may be followed by a second signal that ends the program at
// once, so what it leaves beside the pair is settled at the next open.
TEST_F(FormpntFilesE2e, AClosedTerminalWhilePaintingLeavesThePairAsItWas) {
  {
    TmuxSession s(dir_, {Program("FORMPNT")});
    ASSERT_NO_FATAL_FAILURE(CancelSurname(s));
    const int pid = s.ProgramPid("FORMPNT");
    ASSERT_GT(pid, 0);
    s.ClosePane();
    ASSERT_TRUE(s.WaitFor([&] { return !ProcessAlive(pid); }, 5000)) << "FORMPNT still runs";
  }
  ASSERT_NO_FATAL_FAILURE(NextOpenIsQuiet());
}

// A kill gives no chance to undo anything; the working copy held the
// change, so the pair is as it was and the next amend opens it quietly.
TEST_F(FormpntFilesE2e, AKillWhilePaintingLeavesThePairAsItWas) {
  {
    TmuxSession s(dir_, {Program("FORMPNT")});
    ASSERT_NO_FATAL_FAILURE(CancelSurname(s));
    const int pid = s.ProgramPid("FORMPNT");
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    s.WaitForEnd();
  }
  ASSERT_NO_FATAL_FAILURE(NextOpenIsQuiet());
}

TEST_F(FormpntFilesE2e, ASecondProgramOnTheSameScreenIsRefused) {
  TmuxSession first(dir_, {Program("FORMPNT")});
  ASSERT_NO_FATAL_FAILURE(CancelSurname(first));
  TmuxSession second(dir_, {Program("FORMPNT")});
  ASSERT_TRUE(second.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << second.Dump();
  second.Type("employee");
  second.SendKeys({"Enter"});
  EXPECT_TRUE(second.WaitForRow(25, "Screen EMPLOYEE is in use at another station"))
      << second.Dump();
  EXPECT_TRUE(second.WaitForRow(
      24, "Enter at least 1 character up to a maximum of 8, A to Z and 0 to 9 allowed"))
      << second.Dump();
  // The first saves: the file holds its change.
  first.SendKeys({"C-e"});
  ASSERT_TRUE(first.WaitForRow(23, "COMMAND: Save to screen name:")) << first.Dump();
  first.SendKeys({"Enter"});
  ASSERT_TRUE(first.WaitForRow(3, "SCREEN LAYOUTS")) << first.Dump();
  EXPECT_EQ(Read("DATA/EMPLOYEE.SD").find("Surname    : \xB2"), std::string::npos);
  EXPECT_NE(Read("DATA/EMPLOYEE.FD"), fd_);
  EXPECT_FALSE(Exists("DATA/EMPLOYEE.bsd"));
}

}  // namespace
}  // namespace morvan::e2e
