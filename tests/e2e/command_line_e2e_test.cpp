// Every program and tool answers --help and --version on standard output and
// ends with status 0, without a terminal (these runs have none).

#include <gtest/gtest.h>

#include <string>

#include "platform/program_version.h"
#include "tests/e2e/tmux_harness.h"

namespace morvan::e2e {
namespace {

TEST(CommandLineE2e, HelpAndVersionNeedNoTerminal) {
  for (const char* name :
       {"FORMPNT", "RPTPROC", "CODEBANK", "RPTMAKE", "trum", "rptgen", "designtext"}) {
    const std::string program = BinDir() + "/" + name;
    const CommandResult help = RunCommand({program, "--help"});
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_NE(help.output.find(std::string(name) + " "), std::string::npos) << help.output;
    const CommandResult version = RunCommand({program, "--version"});
    EXPECT_EQ(version.status, 0) << name;
    EXPECT_EQ(version.output, platform::VersionLine(name));
  }
  EXPECT_EQ(RunCommand({BinDir() + "/FORMPNT", "--colour"}).status, 2);
}

}  // namespace
}  // namespace morvan::e2e
