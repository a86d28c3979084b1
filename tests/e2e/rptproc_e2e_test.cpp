// RPTPROC on a real terminal: statements attached to a field of the demo
// report MONTHLY, left and opened again, printed to the printer's spool
// file, and the report generated with rptgen, whose body calls the field's
// statement procedure.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/demo_fixture.h"
#include "tests/e2e/screen_steps.h"
#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {
namespace {

class RptprocE2e : public DemoE2e {
 protected:
  // From the report name to the field list of MONTHLY, then to HOURS(3).
  static void OpenHours(TmuxSession& s) {
    ASSERT_TRUE(s.WaitForRow(24, "Enter the name of a previously defined report")) << s.Dump();
    s.Type("monthly");
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRow(24, "Proceed with this report, yes, no or print")) << s.Dump();
    EXPECT_EQ(s.Text(11, 36, 21), "Monthly hours and pay") << s.Dump();
    s.SendKeys({"Enter"});
    ASSERT_TRUE(s.WaitForRow(8, "FIELD NAME")) << s.Dump();
    EXPECT_EQ(s.Text(9, 24, 5), "EMPNO") << s.Dump();
    EXPECT_EQ(s.Text(16, 24, 6), "REPTOT") << s.Dump();
    s.SendKeys({"Down"});
    s.SendKeys({"Down"});
    ASSERT_TRUE(s.WaitFor([&] { return s.Format("#{cursor_y}") == "10"; })) << s.Dump();
    s.SendKeys({"Right"});
    ASSERT_TRUE(s.WaitForRow(4, "HOURS(3)    HOURS WORKED IN MARCH")) << s.Dump();
  }
};

TEST_F(RptprocE2e, StatementsOfAFieldAreKeptPrintedAndGenerated) {
  TmuxSession s(dir_, {Program("RPTPROC")});
  ASSERT_TRUE(s.WaitForText(9, 20, "Report Name  :", 10000)) << s.Dump();
  ASSERT_NO_FATAL_FAILURE(OpenHours(s));
  EXPECT_EQ(s.Text(6, 2, 7), "#BEFORE") << s.Dump();

  // Three statements after the marker line; ~~ stands for the field.
  const char* statements[] = {"IF ~~ > 160", "  ignore_fld = .T.", "ENDIF"};
  for (const char* statement : statements) {
    s.SendKeys({"Down"});
    ASSERT_NO_FATAL_FAILURE(EnterStatement(s, statement));
    s.SendKeys({"Up"});
  }
  EXPECT_EQ(s.Text(7, 2, 11), "IF ~~ > 160") << s.Dump();
  EXPECT_EQ(s.Text(9, 2, 5), "ENDIF") << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(8, "FIELD NAME")) << s.Dump();
  EXPECT_EQ(s.Format("#{cursor_y}"), "10") << s.Dump();
  s.SendKeys({"Escape"});

  // Opened again: the lines are there.
  ASSERT_NO_FATAL_FAILURE(OpenHours(s));
  EXPECT_EQ(s.Text(6, 2, 7), "#BEFORE") << s.Dump();
  EXPECT_EQ(s.Text(7, 2, 11), "IF ~~ > 160") << s.Dump();
  EXPECT_EQ(s.Text(8, 2, 18), "  ignore_fld = .T.") << s.Dump();
  EXPECT_EQ(s.Text(9, 2, 5), "ENDIF") << s.Dump();
  s.SendKeys({"Escape"});
  ASSERT_TRUE(s.WaitForRow(8, "FIELD NAME")) << s.Dump();
  s.SendKeys({"Escape"});

  // Printed to the printer.
  ASSERT_TRUE(s.WaitForRow(24, "Enter the name of a previously defined report")) << s.Dump();
  s.Type("MONTHLY");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Proceed with this report, yes, no or print")) << s.Dump();
  s.Type("P");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Print on Printer, Screen or Return")) << s.Dump();
  s.Type("P");
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Align stationery. Press 'return' to continue")) << s.Dump();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForRow(24, "Enter the name of a previously defined report")) << s.Dump();
  EXPECT_EQ(s.Text(9, 36, 7), "MONTHLY") << s.Dump();
  const std::string printed = Read("PRINTER.PRN");
  EXPECT_NE(printed.find("REPORT PROCESSING PRINT\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\r\nReport: MONTHLY   Monthly hours and pay\r\n"), std::string::npos);
  EXPECT_NE(printed.find("\r\nField: HOURS(3)    HOURS WORKED IN MARCH\r\n\r\n STATMENTS\r\n"
                         " #BEFORE\r\n IF ~~ > 160\r\n   ignore_fld = .T.\r\n ENDIF\r\n\r\n"
                         "**End of report\r\n\x0c"),
            std::string::npos)
      << printed;

  ASSERT_TRUE(EscapeToMenu(s)) << s.Dump();
  s.Type("X");
  ASSERT_EQ(s.WaitForEnd(), 0) << s.Dump();
  EXPECT_EQ(s.SettingsAfter(), s.SettingsBefore());

  // The generated body carries out the statements before HOURS(3), field 3
  // of the report, is printed.
  CommandResult generated = RunCommand({"env", "-C", dir_, Program("rptgen"), "MONTHLY"}, 30000);
  ASSERT_EQ(generated.status, 0) << generated.output;
  EXPECT_NE(generated.output.find("DO rstm_3 WITH 1, ignore_fld"), std::string::npos)
      << generated.output;
  EXPECT_EQ(generated.output.find("DO rstm_2 "), std::string::npos);
}

}  // namespace
}  // namespace morvan::e2e
