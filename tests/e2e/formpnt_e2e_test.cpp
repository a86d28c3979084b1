// FORMPNT on a real terminal: start-up screen, clock, colours, leaving it,
// the terminal afterwards, a terminal too small, and an unusable terminal.

#include <gtest/gtest.h>

#include <signal.h>

#include <regex>
#include <string>

#include "tests/e2e/demo_fixture.h"
#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {
namespace {

const std::string kLabel = " MORVAN\u00B7DB [CLIPPER] ";

using FormpntE2e = DemoE2e;

bool IsClock(const std::string& s) {
  return std::regex_match(s, std::regex(R"(\d\d:\d\d:\d\d)"));
}

TEST_F(FormpntE2e, ShowsTheHeaderWithTheClockRunningAndEndsCleanly) {
  TmuxSession s(dir_, {Program("FORMPNT")});
  ASSERT_TRUE(s.WaitForText(1, 3, "Date", 10000)) << s.Dump();
  EXPECT_EQ(s.Text(1, 74, 4), "Time") << s.Dump();
  EXPECT_EQ(s.Text(1, (80 - 21) / 2, 21), kLabel) << s.Dump();
  EXPECT_EQ(s.Text(2, 1, 8), "22/12/26") << s.Dump();

  // The label is in reverse colours: the normal colours of the row swapped.
  auto cells = ParseCells(s.Capture(true)[0]);
  ASSERT_GE(cells.size(), 74u);
  const Cell& normal = cells[2];  // the D of Date
  const Cell& label = cells[29];  // the M of MORVAN, column 30
  EXPECT_EQ(label.ch, "M");
  EXPECT_EQ(label.fg, normal.bg);
  EXPECT_EQ(label.bg, normal.fg);
  EXPECT_NE(label.fg, label.bg);

  // The clock at row 2 column 72 goes on.
  ASSERT_TRUE(s.WaitFor([&] { return IsClock(s.Text(2, 72, 8)); })) << s.Dump();
  const std::string first = s.Text(2, 72, 8);
  EXPECT_TRUE(
      s.WaitFor([&] { return IsClock(s.Text(2, 72, 8)) && s.Text(2, 72, 8) != first; }, 3500))
      << s.Dump();
  EXPECT_EQ(s.Format("#{alternate_on}"), "1");

  // Escape leaves to the main menu; End Session ends the program.
  ASSERT_TRUE(EscapeToMenu(s)) << s.Dump();
  s.Type("X");
  ASSERT_EQ(s.WaitForEnd(), 0) << s.Dump();
  // The terminal is as it was: settings, main screen, cursor shown.
  EXPECT_EQ(s.SettingsAfter(), s.SettingsBefore());
  EXPECT_FALSE(s.SettingsBefore().empty());
  EXPECT_EQ(s.Format("#{alternate_on}"), "0");
  EXPECT_EQ(s.Format("#{cursor_flag}"), "1");
}

TEST_F(FormpntE2e, SigtermEndsTheProgramWithTheTerminalRestored) {
  TmuxSession s(dir_, {Program("FORMPNT")});
  ASSERT_TRUE(s.WaitForText(1, 3, "Date", 10000)) << s.Dump();
  const int pid = s.ProgramPid("FORMPNT");
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  EXPECT_EQ(s.WaitForEnd(), 128 + SIGTERM) << s.Dump();
  EXPECT_EQ(s.SettingsAfter(), s.SettingsBefore());
  EXPECT_EQ(s.Format("#{alternate_on}"), "0");
  EXPECT_EQ(s.Format("#{cursor_flag}"), "1");
}

TEST_F(FormpntE2e, ClosingTheTerminalEndsTheProgram) {
  TmuxSession s(dir_, {Program("FORMPNT")});
  ASSERT_TRUE(s.WaitForText(1, 3, "Date", 10000)) << s.Dump();
  const int pid = s.ProgramPid("FORMPNT");
  ASSERT_GT(pid, 0);
  s.ClosePane();
  EXPECT_TRUE(s.WaitFor([&] { return !ProcessAlive(pid); }, 5000)) << "FORMPNT still runs";
}

TEST_F(FormpntE2e, ATerminalTooSmallGetsANoticeUntilItIsEnlarged) {
  SessionOptions small;
  small.cols = 70;
  small.rows = 20;
  TmuxSession s(dir_, {Program("FORMPNT")}, small);
  ASSERT_TRUE(s.WaitForText(1, 1, "Please enlarge the terminal to at least 80 x 25", 10000))
      << s.Dump();
  ASSERT_EQ(s.Resize(80, 25), 0);
  ASSERT_TRUE(s.WaitForText(1, 3, "Date", 5000)) << s.Dump();
  EXPECT_EQ(s.Text(1, (80 - 21) / 2, 21), kLabel) << s.Dump();
}

TEST_F(FormpntE2e, MonochromeTerminalShowsTheLabelInReverseVideo) {
  SessionOptions mono;
  mono.term = "vt100";
  TmuxSession s(dir_, {Program("FORMPNT")}, mono);
  ASSERT_TRUE(s.WaitForText(1, 3, "Date", 10000)) << s.Dump();
  auto cells = ParseCells(s.Capture(true)[0]);
  ASSERT_GE(cells.size(), 74u);
  EXPECT_FALSE(cells[2].reverse);
  EXPECT_TRUE(cells[29].reverse);
  EXPECT_EQ(cells[29].ch, "M");
}

TEST_F(FormpntE2e, AnUnknownTerminalTypeIsReportedNotACrash) {
  SessionOptions odd;
  odd.term = "no-such-terminal-type";
  TmuxSession s(dir_, {Program("FORMPNT")}, odd);
  EXPECT_EQ(s.WaitForEnd(10000), 1) << s.Dump();
  EXPECT_TRUE(s.ScreenHas("no-such-terminal-type")) << s.Dump();
  EXPECT_EQ(s.SettingsAfter(), s.SettingsBefore());
}

}  // namespace
}  // namespace morvan::e2e
