// The terminal as a user meets it: keys typed while the terminal is too
// small, the wait that tells a lone Escape from Escape + letter (ESCDELAY),
// and the shell of the command-processor key starting on a cleared terminal.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/e2e/demo_fixture.h"
#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {
namespace {

using TerminalKeysE2e = DemoE2e;

constexpr int kNameRow = 8;
const std::string kInterrupted = "YOU HAVE PRESSED THE INTERRUPT KEY!!!";

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// FORMPNT at its screen-name prompt, with the environment given.
std::vector<std::string> Formpnt(const std::string& program, const std::string& escdelay = "") {
  if (escdelay.empty()) return {program};
  return {"/usr/bin/env", "ESCDELAY=" + escdelay, program};
}

TEST_F(TerminalKeysE2e, KeysTypedAtTheTooSmallNoticeAreDroppedWithABeep) {
  TmuxSession s(dir_, Formpnt(Program("FORMPNT")));
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << s.Dump();
  const std::string name_row = s.Row(kNameRow);
  ASSERT_EQ(s.Format("#{window_bell_flag}"), "0");

  ASSERT_EQ(s.Resize(70, 20), 0);
  ASSERT_TRUE(s.WaitForText(1, 1, "Please enlarge the terminal")) << s.Dump();
  s.Type("abc");
  ASSERT_TRUE(s.WaitFor([&] { return s.Format("#{window_bell_flag}") == "1"; })) << s.Dump();

  ASSERT_EQ(s.Resize(80, 25), 0);
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS")) << s.Dump();
  EXPECT_EQ(s.Row(kNameRow), name_row) << s.Dump();
  // Typing reaches the program again.
  s.Type("abc");
  EXPECT_TRUE(s.WaitForRow(kNameRow, "ABC")) << s.Dump();
}

TEST_F(TerminalKeysE2e, WithALongEscapeWaitASlowEscapeAndALetterIsAnAltKey) {
  TmuxSession s(dir_, Formpnt(Program("FORMPNT"), "3000"));
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << s.Dump();
  s.SendKeys({"Escape"});
  // Well past the usual 25 ms the Escape is still held, not acted on.
  const long long held_until = NowMs() + 300;
  while (NowMs() < held_until) ASSERT_TRUE(s.RowHas(3, "SCREEN LAYOUTS")) << s.Dump();
  s.Type("x");
  ASSERT_TRUE(s.WaitForText(1, 1, kInterrupted)) << s.Dump();
  s.Type("q");  // any other key goes back to the program
  EXPECT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS")) << s.Dump();
}

TEST_F(TerminalKeysE2e, ALoneEscapeActsOnceTheEscapeWaitIsOver) {
  TmuxSession s(dir_, Formpnt(Program("FORMPNT"), "600"));
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << s.Dump();
  const long long sent = NowMs();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitFor([&] { return OnMenu(s); })) << s.Dump();
  EXPECT_GE(NowMs() - sent, 600);
  // A letter typed after it is that letter: X ends the session from the menu.
  s.Type("x");
  EXPECT_EQ(s.WaitForEnd(), 0) << s.Dump();
}

TEST_F(TerminalKeysE2e, TheCommandShellStartsOnAClearedTerminal) {
  TmuxSession s(dir_, {"/bin/sh", "-c", "echo OLD BUILD LOG; exec \"$0\"", Program("FORMPNT")});
  ASSERT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS", 10000)) << s.Dump();
  s.SendKeys({"M-k"});
  ASSERT_TRUE(s.WaitForText(1, 1, "YOU HAVE PRESSED THE 'EXECUTE COMMAND PROCESSOR' KEY!!!"))
      << s.Dump();
  s.SendKeys({"M-k"});
  ASSERT_TRUE(s.WaitFor([&] { return s.Format("#{alternate_on}") == "0"; })) << s.Dump();
  ASSERT_TRUE(
      s.WaitForText(1, 1, "TO RETURN TO THE CURRENT PROGRAM ENTER 'EXIT' AND PRESS THE RETURN KEY"))
      << s.Dump();
  EXPECT_FALSE(s.ScreenHas("OLD BUILD LOG")) << s.Dump();
  s.Type("exit");
  s.SendKeys({"Enter"});
  EXPECT_TRUE(s.WaitForRow(3, "SCREEN LAYOUTS")) << s.Dump();
}

}  // namespace
}  // namespace morvan::e2e
