// A whole session on a real terminal: leaving a program to the main menu,
// moving on it, starting another program of the suite in place of the first,
// a program that is not installed, the hot keys, the error screen, and End
// Session with the batch file it leaves behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/demo_fixture.h"
#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {
namespace {

class SessionE2e : public DemoE2e {
 protected:
  bool BatchFileExists() const { return Exists("MORVAN1.BAT"); }
  std::string BatchFile() const { return Read("MORVAN1.BAT"); }
  // Leaves a program's screens with Escape, however many of them it takes,
  // giving each screen time to react before the next Escape.
  static bool LeaveToMenu(TmuxSession& s) {
    for (int attempt = 0; attempt < 6; ++attempt) {
      if (OnMenu(s)) return true;
      s.SendKeys({"Escape"});
      if (s.WaitFor([&] { return OnMenu(s); }, 2000)) return true;
    }
    return OnMenu(s);
  }
  // True when the entry's first letter at row, col is shown in the reverse of
  // the demo's white on blue: blue on white.
  static bool BarIsCurrent(TmuxSession& s, int row, int col) {
    auto cells = ParseCells(s.Capture(true)[static_cast<size_t>(row - 1)]);
    if (cells.size() < static_cast<size_t>(col)) return false;
    const Cell& letter = cells[static_cast<size_t>(col - 1)];
    return letter.reverse || (letter.fg == 4 && letter.bg == 7);
  }
};

TEST_F(SessionE2e, MenuChainingAndEndSession) {
  Write("bmf.$$$", "left over from a generation run");
  TmuxSession s(dir_, {Program("FORMPNT")});
  ASSERT_TRUE(s.WaitForText(1, 3, "Date", 10000)) << s.Dump();

  // Escape leaves to the main menu, which deletes the work file.
  ASSERT_TRUE(LeaveToMenu(s)) << s.Dump();
  EXPECT_EQ(s.Text(1, 1, 7), "   Date");
  EXPECT_EQ(s.Text(1, 74, 4), "Time");
  EXPECT_EQ(s.Text(2, 2, 8), "22/12/26");
  EXPECT_EQ(s.Text(7, 7, 23), "A. System Configuration");
  EXPECT_EQ(s.Text(12, 42, 20), "J. Statement Library");
  EXPECT_EQ(s.Text(6, 5, 1), "\u2554");   // the double frame
  EXPECT_EQ(s.Text(6, 40, 1), "\u2566");  // and its divider
  EXPECT_EQ(s.Text(16, 40, 1), "\u2569");
  EXPECT_EQ(s.Text(10, 40, 1), "\u2551");
  EXPECT_NE(s.Row(3).find("DEMONSTRATION SESSION"), std::string::npos) << s.Dump();
  EXPECT_TRUE(BarIsCurrent(s, 7, 7)) << s.Dump();
  EXPECT_FALSE(Exists("bmf.$$$"));
  EXPECT_FALSE(BatchFileExists());

  // Up from the first entry wraps to End Session, Down back again.
  s.SendKeys({"Up"});
  ASSERT_TRUE(s.WaitFor([&] { return BarIsCurrent(s, 14, 42); })) << s.Dump();
  EXPECT_FALSE(BarIsCurrent(s, 7, 7));
  s.SendKeys({"Down"});
  ASSERT_TRUE(s.WaitFor([&] { return BarIsCurrent(s, 7, 7); })) << s.Dump();
  s.SendKeys({"Down", "Down"});
  ASSERT_TRUE(s.WaitFor([&] { return BarIsCurrent(s, 11, 7); })) << s.Dump();

  // A program of the suite that is not installed here.
  s.Type("a");
  ASSERT_TRUE(s.WaitForText(25, 20, "Selection not found on current MORVAN disk")) << s.Dump();
  ASSERT_TRUE(s.WaitFor([&] { return s.Row(25).find("Selection") == std::string::npos; }, 6000))
      << s.Dump();
  EXPECT_TRUE(OnMenu(s));

  // "j" starts the statement library in place of the screen painter.
  s.Type("j");
  ASSERT_TRUE(s.WaitForRow(3, "STATEMENT LIBRARY MAINTENANCE", 10000)) << s.Dump();
  EXPECT_FALSE(BatchFileExists());

  // Leave it and end the session.
  ASSERT_TRUE(LeaveToMenu(s)) << s.Dump();
  s.Type("x");
  ASSERT_EQ(s.WaitForEnd(), 0) << s.Dump();
  EXPECT_EQ(BatchFile(), "MORVAN3\r\n");
  EXPECT_EQ(s.SettingsAfter(), s.SettingsBefore());
  EXPECT_EQ(s.Format("#{alternate_on}"), "0");
  EXPECT_EQ(s.Format("#{cursor_flag}"), "1");
}

TEST_F(SessionE2e, TheNextProgramTakesOverTheScreenWithoutShowingTheShellsScreen) {
  // The programs from a directory of their own, where RPTPROC is held at
  // its start until the test lets it go: the terminal is then seen exactly
  // between the two programs.
  const std::string bin = work_.path() + "/bin";
  std::filesystem::create_directory(bin);
  std::filesystem::copy_file(Program("FORMPNT"), bin + "/FORMPNT");
  const std::string hold = work_.path() + "/hold";
  ASSERT_EQ(RunCommand({"mkfifo", hold}).status, 0);
  work_.Write("bin/RPTPROC",
              "#!/bin/sh\nread go < '" + hold + "'\nexec '" + Program("RPTPROC") + "'\n");
  std::filesystem::permissions(bin + "/RPTPROC", std::filesystem::perms::owner_all);
  TmuxSession s(dir_, {"sh", "-c", "echo LINE-MODE-SCREEN; exec " + bin + "/FORMPNT"});
  ASSERT_TRUE(s.WaitForText(1, 3, "Date", 10000)) << s.Dump();
  ASSERT_TRUE(LeaveToMenu(s)) << s.Dump();
  s.Type("f");
  ASSERT_TRUE(s.WaitForRow(25, "Program loading")) << s.Dump();
  // Between the programs: still the full-screen mode, with the menu on it.
  for (int look = 0; look < 5; ++look) {
    EXPECT_EQ(s.Format("#{alternate_on}"), "1");
    EXPECT_FALSE(s.ScreenHas("LINE-MODE-SCREEN")) << s.Dump();
    EXPECT_TRUE(OnMenu(s)) << s.Dump();
  }
  std::ofstream(hold) << "go\n";
  // Every look until the next program's screen is up shows the menu or
  // that screen (or a screen being cleared for it), never line mode.
  bool up = false;
  for (int look = 0; look < 200 && !up; ++look) {
    ASSERT_EQ(s.Format("#{alternate_on}"), "1") << s.Dump();
    ASSERT_FALSE(s.ScreenHas("LINE-MODE-SCREEN")) << s.Dump();
    up = s.RowHas(24, "Enter the name of a previously defined report");
  }
  ASSERT_TRUE(s.WaitForRow(24, "Enter the name of a previously defined report", 10000)) << s.Dump();
  EXPECT_FALSE(s.ScreenHas("LINE-MODE-SCREEN"));
  // Ending the session gives the line-mode screen back.
  ASSERT_TRUE(LeaveToMenu(s)) << s.Dump();
  s.Type("x");
  ASSERT_EQ(s.WaitForEnd(), 0) << s.Dump();
  EXPECT_EQ(s.Format("#{alternate_on}"), "0");
  EXPECT_TRUE(s.ScreenHas("LINE-MODE-SCREEN")) << s.Dump();
  EXPECT_EQ(s.SettingsAfter(), s.SettingsBefore());
}

TEST_F(SessionE2e, ChoosingTheRunningProgramRestartsIt) {
  TmuxSession s(dir_, {Program("RPTPROC")});
  ASSERT_TRUE(s.WaitForText(2, 1, "22/12/26", 10000)) << s.Dump();
  ASSERT_TRUE(LeaveToMenu(s)) << s.Dump();
  // The configuration is read again on the restart.
  std::string fd01 = Read("FD01");
  fd01.replace(fd01.find("22/12/26"), 8, "01/02/27");
  Write("FD01", fd01);
  s.Type("f");
  // The program's own header shows the session date at row 2 column 1.
  ASSERT_TRUE(s.WaitForText(2, 1, "01/02/27", 10000)) << s.Dump();
  ASSERT_TRUE(LeaveToMenu(s)) << s.Dump();
  s.SendKeys({"Escape"});  // Escape on the menu ends the session
  ASSERT_EQ(s.WaitForEnd(), 0) << s.Dump();
  EXPECT_EQ(BatchFile(), "MORVAN3\r\n");
}

TEST_F(SessionE2e, InterruptKeyTwiceEndsTheProgramWithTheTerminalRestored) {
  TmuxSession s(dir_, {Program("CODEBANK")});
  ASSERT_TRUE(s.WaitForText(1, 3, "Date", 10000)) << s.Dump();
  s.SendKeys({"M-x"});
  ASSERT_TRUE(s.WaitForText(1, 1, "YOU HAVE PRESSED THE INTERRUPT KEY!!!")) << s.Dump();
  s.Type("q");  // any other key goes back
  ASSERT_TRUE(s.WaitForRow(3, "STATEMENT LIBRARY MAINTENANCE")) << s.Dump();
  s.SendKeys({"M-x"});
  ASSERT_TRUE(s.WaitForText(1, 1, "YOU HAVE PRESSED THE INTERRUPT KEY!!!")) << s.Dump();
  s.SendKeys({"M-x"});
  ASSERT_EQ(s.WaitForEnd(), 0) << s.Dump();
  EXPECT_EQ(s.SettingsAfter(), s.SettingsBefore());
  EXPECT_EQ(s.Format("#{alternate_on}"), "0");
  EXPECT_FALSE(BatchFileExists());
}

TEST_F(SessionE2e, CommandKeyRunsTheShellAndRedrawsTheScreen) {
  TmuxSession s(dir_, {Program("CODEBANK")});
  ASSERT_TRUE(s.WaitForRow(3, "STATEMENT LIBRARY MAINTENANCE", 10000)) << s.Dump();
  const std::string title = s.Row(3);
  s.SendKeys({"M-k"});
  ASSERT_TRUE(s.WaitForText(1, 1, "YOU HAVE PRESSED THE 'EXECUTE COMMAND PROCESSOR' KEY!!!"))
      << s.Dump();
  s.SendKeys({"M-k"});
  ASSERT_TRUE(s.WaitFor([&] { return s.Format("#{alternate_on}") == "0"; })) << s.Dump();
  s.Type("echo shell-was-here > SHELL.OUT");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitFor([&] { return Exists("SHELL.OUT"); })) << s.Dump();
  s.Type("exit");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitFor([&] { return s.Row(3) == title; })) << s.Dump();
  EXPECT_EQ(s.Text(1, 3, 4), "Date");
  // The interrupt key, pressed twice, ends the program from any screen.
  s.SendKeys({"M-x"});
  ASSERT_TRUE(s.WaitForText(1, 1, "YOU HAVE PRESSED THE INTERRUPT KEY!!!")) << s.Dump();
  s.SendKeys({"M-x"});
  ASSERT_EQ(s.WaitForEnd(), 0) << s.Dump();
  EXPECT_EQ(s.SettingsAfter(), s.SettingsBefore());
}

// A configuration file gone when the program restarts from the menu (a
// program started without one does not take the terminal at all).
TEST_F(SessionE2e, MissingConfigurationAtARestartShowsTheErrorScreenThenTheMenu) {
  TmuxSession s(dir_, {Program("FORMPNT")});
  ASSERT_TRUE(s.WaitForText(1, 3, "Date", 10000)) << s.Dump();
  ASSERT_TRUE(EscapeToMenu(s)) << s.Dump();
  std::filesystem::remove(dir_ + "/TABLE.KYS");
  s.Type("C");  // the running program: it restarts and reads its configuration again
  ASSERT_TRUE(s.WaitForText(7, 3, " A Run-Time Error Has Occurred in MORVAN ", 10000)) << s.Dump();
  EXPECT_EQ(s.Text(9, 3, 42), " The error is in line 0 of program FORMPNT");
  EXPECT_EQ(s.Text(11, 6, 14), "File not found");
  s.Type(" ");  // the screen from before the error, then back
  ASSERT_TRUE(s.WaitFor([&] { return s.Text(7, 3, 10) != " A Run-Tim"; })) << s.Dump();
  s.Type(" ");
  ASSERT_TRUE(s.WaitForText(7, 3, " A Run-Time Error Has Occurred in MORVAN ")) << s.Dump();
  s.Type("q");
  ASSERT_TRUE(s.WaitFor([&] { return OnMenu(s); })) << s.Dump();
  s.Type("X");  // the letters work without a key table
  ASSERT_EQ(s.WaitForEnd(), 0) << s.Dump();
  EXPECT_EQ(BatchFile(), "MORVAN3\r\n");
}

}  // namespace
}  // namespace morvan::e2e
