// The built programs started where they cannot work: each says why on
// standard error, naming the file and the directory, with its exit status,
// and leaves nothing behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/demo_fixture.h"
#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {
namespace {

using StartFailuresE2e = DemoE2e;

// Counts the entries directly inside dir: a subdirectory counts as one and its contents are not
// looked at. The iterator throws when dir cannot be opened.
size_t FilesIn(const std::string& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

// Three cases times three programs. The exact match on the output also proves that nothing else,
// such as a screen sequence, was written before the message.
TEST_F(StartFailuresE2e, AMissingConfigurationFileIsNamedBeforeTheTerminalIsTaken) {
  const struct {
    const char* remove;
    const char* named;
  } cases[] = {{"FD01", "FD01"}, {"TABLE.KYS", "TABLE.KYS"}, {"SCREEN.KYS", "SCREEN.KYS"}};
  for (const auto& c : cases) {
    // Each case removes one file, so all three are put back first. Without this the second case
    // would run with both FD01 and TABLE.KYS gone and could not tell which one the program ought
    // to name.
    for (const char* name : {"FD01", "TABLE.KYS", "SCREEN.KYS"})
      std::filesystem::copy_file(std::string(morvan::testing::SourceDir()) + "/demo/" + name,
                                 dir_ + "/" + name,
                                 std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(dir_ + "/" + c.remove);
    // Taken after the removal, so the later comparison holds whatever else the directory contains.
    const size_t files_before = FilesIn(dir_);
    for (const char* program : {"FORMPNT", "RPTPROC", "CODEBANK"}) {
      const CommandResult r = RunCommand({Program(program)}, 10000, dir_);
      EXPECT_EQ(r.status, 2) << program << " " << r.output;
      EXPECT_EQ(r.output, std::string(program) + ": configuration file " + c.named +
                              " not found in " + dir_ +
                              " (start the program in the directory that holds FD01, "
                              "TABLE.KYS and SCREEN.KYS)\n");
      EXPECT_EQ(FilesIn(dir_), files_before) << program;  // no MORVAN1.BAT, nothing else
    }
  }
}

TEST_F(StartFailuresE2e, RptmakeWithoutATerminalSaysWhyItAbandonsTheRun) {
  const struct {
    const char* context;
    const char* why;
  } cases[] = {
      {"ProgramName=PAYROLL\n", "run-time error 64 Bad file name (open work file)"},
      {"ProgramName=PAYROLL\nWorkFile=bmf.$$$\nProgramIndex=DATA\\NOSUCH.PD\n",
       "run-time error 53 File not found (open FD01)"},
  };
  for (const auto& c : cases) {
    Write("GENCTX.DAT", c.context);
    // The reason text doubles as the switch: only a case whose message names FD01 runs without
    // that file. The removal is not undone, so a case that needs FD01 has to stand before this
    // one.
    if (std::string(c.why).find("FD01") != std::string::npos)
      std::filesystem::remove(dir_ + "/FD01");
    const CommandResult r = RunCommand({Program("RPTMAKE")}, 10000, dir_);
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_EQ(r.output, "RPTMAKE: run abandoned: " + std::string(c.why) + " (in " + dir_ + ")\n");
  }
}

}  // namespace
}  // namespace morvan::e2e
