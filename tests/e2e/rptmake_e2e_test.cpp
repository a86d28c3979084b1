// RPTMAKE on a real terminal: a generation that ends normally and leaves the
// terminal as it found it, and the Tab key abandoning a long one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/e2e/demo_fixture.h"
#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {
namespace {

class RptmakeE2e : public DemoE2e {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoE2e::SetUp());
    Write("bmf.$$$", "");
  }
  void Context(const std::string& program) const {
    Write("GENCTX.DAT", "ProgramName=" + program +
                            "\nRunMode=1\nGeneratedSize=0\nArrayDeclareWord=DECLARE\n"
                            "SubscriptOpen=[\nSubscriptClose=]\nParameterWord=PARAMETERS\n"
                            "InlineIfName=IIF\nDeclaredFile=DEPT|1|Departments|1|R\n"
                            "DeclaredFile=EMPLOYEE|1|Employees|2|R\nDeclLineCounter=2000\n"
                            "WorkFile=bmf.$$$\nProgramIndex=DATA\\" +
                            program + ".PD\nSystemIndex=DATA\\DEMO.SY\n");
  }
};

TEST_F(RptmakeE2e, GeneratesTheDemoReportOnATerminal) {
  Context("PAYROLL");
  TmuxSession s(dir_, {Program("RPTMAKE")});
  ASSERT_EQ(s.WaitForEnd(30000), 0) << s.Dump();
  EXPECT_EQ(s.SettingsBefore(), s.SettingsAfter());
  const std::string work = Read("bmf.$$$");
  EXPECT_NE(work.find("61002PROCEDURE rfields"), std::string::npos);
  EXPECT_NE(work.find("03002PROCEDURE body"), std::string::npos);
  EXPECT_NE(Read("GENCTX.DAT").find("ReportName=STAFF\r\n"), std::string::npos);
  EXPECT_FALSE(Exists("DATA/PAYROLL.GEN"));
}

// A report of 32,000 layout lines takes long enough to generate that a Tab
// typed when RPTMAKE starts is read between two of its lines.
TEST_F(RptmakeE2e, TabAbandonsTheGeneration) {
  std::string header(72, '\0');
  header.replace(26, 3, "BIG");
  const uint16_t lines = 32000, width = 80;
  header[61] = static_cast<char>(lines & 0xFF);
  header[62] = static_cast<char>(lines >> 8);
  header[63] = static_cast<char>(width);
  Write("DATA/BIG.RD", std::string(72, '\0') + header + std::string(72 * 12, '\0'));
  std::string layout;
  for (int i = 0; i < lines; ++i)
    layout += "Line " + std::to_string(i) + " of a long report, with some text in it\r\n";
  Write("DATA/BIG.RL", layout);
  const std::string trum = Program("trum");
  ASSERT_EQ(RunCommand({trum, "create", dir_ + "/DATA/BIG.PD", "110", "U"}).status, 0);
  ASSERT_EQ(RunCommand({trum, "add", dir_ + "/DATA/BIG.PD",
                        "IBIG\\x00\\x00\\x00\\x00\\x00\\x00\\x00PLAIN\\x00\\x00\\x00\\x00\\x00B<"})
                .status,
            0);
  Context("BIG");
  TmuxSession s(dir_, {Program("RPTMAKE")});
  s.SendKeys({"Tab"});
  ASSERT_EQ(s.WaitForEnd(30000), 3) << s.Dump();
  EXPECT_EQ(s.SettingsBefore(), s.SettingsAfter());
  EXPECT_FALSE(Exists("bmf.$$$"));
}

}  // namespace
}  // namespace morvan::e2e
