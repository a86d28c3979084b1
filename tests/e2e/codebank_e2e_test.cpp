// CODEBANK on a real terminal: the demo system's library opened at the
// proceed question, a routine added with statements (one of them corrected
// after the syntax check), the library left and opened again.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/demo_fixture.h"
#include "tests/e2e/screen_steps.h"
#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {
namespace {

using CodebankE2e = DemoE2e;

TEST_F(CodebankE2e, AddARoutineLeaveAndFindItAgain) {
  TmuxSession s(dir_, {Program("CODEBANK")});
  // The default system DEMO goes straight to the proceed question.
  ASSERT_TRUE(s.WaitForRow(24, "Proceed with this library, yes, no or print", 10000)) << s.Dump();
  EXPECT_EQ(s.Text(9, 36, 4), "DEMO") << s.Dump();
  EXPECT_EQ(s.Text(11, 36, 21), "DEMONSTRATION PAYROLL") << s.Dump();
  EXPECT_TRUE(Exists("DATA/DEMO.SLB"));

  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(5, " ROUTINE NAME      DESCRIPTION")) << s.Dump();
  s.SendKeys({"Right"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter routine name. eg. NULLTEST")) << s.Dump();
  s.Type("paycalc");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter a description for this routine")) << s.Dump();
  s.Type("Pay calculation");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(2, "STATEMENT LIBRARY MAINTENANCE - STATEMENT LINES")) << s.Dump();
  EXPECT_TRUE(s.RowHas(5, " PAYCALC:Pay calculation")) << s.Dump();

  // A statement with a field reference.
  ASSERT_NO_FATAL_FAILURE(EnterStatement(s, "PAY = ~SALARY~ / 12"));
  EXPECT_EQ(s.Text(6, 2, 19), "PAY = ~SALARY~ / 12") << s.Dump();

  // One that fails the check, and its correction.
  s.SendKeys({"Right"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter your DBASE/MORVAN DB statement")) << s.Dump();
  s.Type("? ~HOURS~");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(25, "Field HOURS is defined as an array")) << s.Dump();
  s.Type("? ~HOURS~(1)");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(25, "ESC to quit   INSert a line   DELete a line")) << s.Dump();
  EXPECT_EQ(s.Text(7, 2, 12), "? ~HOURS~(1)") << s.Dump();

  // Save the lines, then the list; leave for the menu.
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(5, " ROUTINE NAME      DESCRIPTION")) << s.Dump();
  EXPECT_EQ(s.Text(6, 4, 7), "PAYCALC") << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter the name of a defined system")) << s.Dump();
  EXPECT_EQ(Read("DATA/PAYCALC.ltC"), "PAY = ~SALARY~ / 12\r\n? ~HOURS~(1)\r\n");
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText(12, 42, "J. Statement Library")) << s.Dump();

  // The statement library again, from the menu: the routine and its lines.
  s.Type("j");
  ASSERT_TRUE(s.WaitForRow(24, "Proceed with this library, yes, no or print", 10000)) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(5, " ROUTINE NAME      DESCRIPTION")) << s.Dump();
  EXPECT_EQ(s.Text(6, 4, 7), "PAYCALC") << s.Dump();
  EXPECT_EQ(s.Text(6, 20, 15), "Pay calculation") << s.Dump();
  s.SendKeys({"Right"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter routine name. eg. NULLTEST")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter a description for this routine")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(2, "STATEMENT LIBRARY MAINTENANCE - STATEMENT LINES")) << s.Dump();
  EXPECT_EQ(s.Text(6, 2, 19), "PAY = ~SALARY~ / 12") << s.Dump();
  EXPECT_EQ(s.Text(7, 2, 12), "? ~HOURS~(1)") << s.Dump();

  // Escape discards, the list is saved again; Escape twice ends the session.
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForRow(5, " ROUTINE NAME      DESCRIPTION")) << s.Dump();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter the name of a defined system")) << s.Dump();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForText(12, 42, "J. Statement Library")) << s.Dump();
  s.SendKeys({"Escape"});
  EXPECT_EQ(s.WaitForEnd(5000), 0) << s.Dump();
}

}  // namespace
}  // namespace morvan::e2e
