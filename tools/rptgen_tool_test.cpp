/*
 * Checks rptgen at two levels. The first tests call the argument parser and the context builder
 * directly, without files. The others run the whole tool through RunRptgen on a fresh copy of the
 * demo data, and compare exit status, both output streams and the files left behind. They need the
 * built programs and the source directory, as the fixture builds its data with a script.
 */
#include "tools/rptgen_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rptmake/line_writer.h"
#include "tests/support/temp_dir.h"

namespace morvan::tools {
namespace {

// The file given through --set DeclaredFile must land in files, after the --file value, which is
// why only one item is left.
TEST(RptgenArgsTest, OptionsAndErrors) {
  RptgenOptions o;
  std::string error;
  ASSERT_TRUE(
      ParseRptgenArgs({"--system", "SHOP", "--file", "A|1|a|0|R", "--set", "RecordLocking=Y",
                       "--set", "DeclaredFile=B|2|b|1|S", "--terminal", "PAYROLL"},
                      o, error))
      << error;
  EXPECT_EQ(o.program, "PAYROLL");
  EXPECT_EQ(o.system, "SHOP");
  EXPECT_EQ(o.files, (std::vector<std::string>{"A|1|a|0|R", "B|2|b|1|S"}));
  ASSERT_EQ(o.items.size(), 1u);
  EXPECT_EQ(o.items[0].second, "Y");
  EXPECT_TRUE(o.terminal);

  // One list for each refusal: no program, no "=" in the item, a missing value, an unknown option,
  // and two programs.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {}, {"--set", "X"}, {"--system"}, {"--what", "P"}, {"A", "B"}}) {
    RptgenOptions b;
    EXPECT_FALSE(ParseRptgenArgs(bad, b, error));
  }
  RptgenOptions h;
  EXPECT_TRUE(ParseRptgenArgs({"--help"}, h, error));
  EXPECT_TRUE(h.help);
}

// The first half leaves system and files to the setup, the second overrides them. The text goes
// through ParseGenerationContext, so writer and reader are checked against each other.
TEST(RptgenContextTest, DialectWordsDefaultsAndOverrides) {
  RptgenOptions o;
  o.program = "PAYROLL";
  RptgenSetup s;
  s.data_prefix = "DATA\\";
  s.report_system = "DEMO";
  s.used_files = {"DEPT", "EMPLOYEE"};
  auto c = ParseGenerationContext(BuildContextText(o, s));
  EXPECT_EQ(c.program_name, "PAYROLL");
  EXPECT_EQ(c.run_mode, 1);
  EXPECT_EQ(c.array_declare_word, "DECLARE");
  EXPECT_EQ(c.subscript_open, "[");
  EXPECT_EQ(c.subscript_close, "]");
  EXPECT_EQ(c.parameter_word, "PARAMETERS");
  EXPECT_EQ(c.inline_if_name, "IIF");
  EXPECT_EQ(c.work_file, "bmf.$$$");
  EXPECT_EQ(c.program_index, "DATA\\PAYROLL.PD");
  EXPECT_EQ(c.system_index, "DATA\\DEMO.SY");
  ASSERT_EQ(c.declared_files.size(), 2u);
  EXPECT_EQ(FormatDeclaredFile(c.declared_files[1]), "EMPLOYEE|1|EMPLOYEE|1|R");
  EXPECT_FALSE(c.error_log);

  // Switching the dialect changes both brackets, but the item replaces the opening one. That gives
  // "<" with ")", showing that an override touches only its own item.
  s.clipper = false;
  o.system = "OTHER";
  o.files = {"X|2|Xs|3|I"};
  o.items = {{"SubscriptOpen", "<"}, {"RecordLocking", "Y"}, {"Stage", "4"}};
  const std::string text = BuildContextText(o, s);
  c = ParseGenerationContext(text);
  EXPECT_EQ(c.array_declare_word, "DIMENSION");
  EXPECT_EQ(c.subscript_open, "<");
  EXPECT_EQ(c.subscript_close, ")");
  EXPECT_EQ(c.record_locking, "Y");
  EXPECT_EQ(c.system_index, "DATA\\OTHER.SY");
  ASSERT_EQ(c.declared_files.size(), 1u);
  EXPECT_EQ(c.declared_files[0].name, "X");
  // Stage is not among the default items, so it must be appended. The line ends on both sides
  // prove that it is a line of its own.
  EXPECT_NE(text.find("\r\nStage=4\r\n"), std::string::npos);
}

// The programs as built, on the demo directory.
class RptgenDemoTest : public ::testing::Test {
 protected:
  // Each test gets its own directory, so one may delete or add files without harm to the others. A
  // failed assertion here keeps the test body from running.
  void SetUp() override {
    namespace fs = std::filesystem;
    for (const char* f : {"FD01", "FD01A", "TABLE.KYS", "SCREEN.KYS"})
      fs::copy_file(fs::path(testing::SourceDir()) / "demo" / f, fs::path(dir.path()) / f);
    const std::string command = testing::SourceDir() + "/demo/build-data.sh " + MORVAN_BIN_DIR +
                                " " + dir.path() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  static std::string Source(const std::string& relative) {
    std::ifstream in(testing::SourceDir() + "/" + relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Clears both streams first, so checks after a second run do not see the output of the first.
  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    platform::FileSystem files(dir.path());
    return RunRptgen(args, out, err, files, std::string(MORVAN_BIN_DIR) + "/RPTMAKE");
  }
  testing::TempDir dir;
  std::ostringstream out, err;
};

TEST_F(RptgenDemoTest, GeneratesTheStaffReport) {
  // With the files declared as the generator's own test declares them, the
  // program is the golden one, assembled.
  ASSERT_EQ(
      Run({"--file", "DEPT|1|Departments|1|R", "--file", "EMPLOYEE|1|Employees|2|R", "PAYROLL"}), 0)
      << err.str();
  // The golden file is a work file with line numbers, so it is assembled the same way before the
  // comparison.
  std::string expected;
  for (const auto& line :
       rptmake::AssembleWorkFile(Source("src/rptmake/testdata/staff_clipper.golden")))
    expected += line + "\n";
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(err.str(), "");
  auto ctx = ParseGenerationContext(dir.Read("GENCTX.DAT"));
  EXPECT_EQ(ctx.report_name, "STAFF");

  // By default the files the report uses are declared as reference files.
  ASSERT_EQ(Run({"PAYROLL"}), 0) << err.str();
  ctx = ParseGenerationContext(dir.Read("GENCTX.DAT"));
  ASSERT_EQ(ctx.declared_files.size(), 2u);
  EXPECT_EQ(ctx.declared_files[0].name, "DEPT");
  EXPECT_EQ(ctx.declared_files[1].name, "EMPLOYEE");
  EXPECT_NE(out.str().find("DO EMPLOYEE_s WITH 1, 'RG'"), std::string::npos);

  // The files of the earlier run are gone, not left under other names.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
    EXPECT_EQ(entry.path().filename().string().find(".old-"), std::string::npos) << entry.path();
}

// A stream without a buffer starts in the bad state. The generation itself succeeds, and the
// failure comes only from Finish.
TEST_F(RptgenDemoTest, AProgramThatCannotBeWrittenIsAFailure) {
  std::ostream full(nullptr);  // every write fails
  platform::FileSystem files(dir.path());
  EXPECT_EQ(RunRptgen({"PAYROLL"}, full, err, files, std::string(MORVAN_BIN_DIR) + "/RPTMAKE"), 1);
  EXPECT_NE(err.str().find("rptgen: cannot write the program to standard output\n"),
            std::string::npos)
      << err.str();
}

// A directory is not a regular file, so it is not set aside. The tool then tries to write the work
// file, and that write throws.
TEST_F(RptgenDemoTest, AWorkFileNameTakenIsAFailure) {
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "bmf.$$$");
  EXPECT_EQ(Run({"PAYROLL"}), 1);
  EXPECT_EQ(err.str(), "rptgen: run-time error 75 (write bmf.$$$)\n");
}

// EMPLOYEE is deliberately not declared although a field of the report uses it. The program is
// printed all the same.
TEST_F(RptgenDemoTest, ShowsTheLogAfterErrors) {
  ASSERT_EQ(Run({"--file", "DEPT|1|Departments|1|R", "PAYROLL"}), 2);
  EXPECT_NE(err.str().find("Generation errors (DATA\\PAYROLL.GEN):\n"), std::string::npos);
  EXPECT_NE(err.str().find("FIELD M->EMPNO IS ASSOCIATED WITH FILE EMPLOYEE WHICH HAS NOT BEEN"),
            std::string::npos);
  EXPECT_NE(out.str().find("PROCEDURE body"), std::string::npos);
  // A second run without the errors leaves no old log behind.
  ASSERT_EQ(Run({"PAYROLL"}), 0) << err.str();
  EXPECT_FALSE(dir.Exists("DATA/PAYROLL.GEN"));
}

// FD01A is removed only after SetUp, which has built the data by then.
TEST_F(RptgenDemoTest, AbandonedGeneration) {
  std::filesystem::remove(std::filesystem::path(dir.path()) / "FD01A");
  EXPECT_EQ(Run({"PAYROLL"}), 3);
  // Why, as RPTMAKE without a terminal says it, then rptgen's own line.
  EXPECT_EQ(err.str().rfind("RPTMAKE: run abandoned: ", 0), 0u) << err.str();
  EXPECT_NE(err.str().find("\nrptgen: the generation was abandoned\n"), std::string::npos);
  // The name was free, so the tool left creating the work file to the generation, which never got
  // that far.
  EXPECT_FALSE(dir.Exists("bmf.$$$"));
}

// The first name is refused before any file is opened; the second is well formed and fails when
// its definition is opened.
TEST_F(RptgenDemoTest, RefusesBadNamesAndMissingDefinitions) {
  EXPECT_EQ(Run({"../X"}), 1);
  EXPECT_NE(err.str().find("no program name"), std::string::npos);
  EXPECT_EQ(Run({"NOSUCH"}), 1);
  EXPECT_NE(err.str().find("cannot open DATA\\NOSUCH.PD"), std::string::npos);
}

TEST_F(RptgenDemoTest, ReportsARptmakeThatCannotStart) {
  // Calls RunRptgen directly because Run passes the path of the real RPTMAKE.
  platform::FileSystem files(dir.path());
  // Only on the terminal is RPTMAKE started as a program of its own.
  EXPECT_EQ(RunRptgen({"--terminal", "PAYROLL"}, out, err, files, dir.path() + "/NOSUCH/RPTMAKE"),
            1);
  EXPECT_NE(err.str().find("rptgen: cannot start " + dir.path() + "/NOSUCH/RPTMAKE"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace morvan::tools
