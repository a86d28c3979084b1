/*
 * Checks the command line through Ask, which runs AnswerCommandLine on string streams and hands
 * back the status with both outputs. The tests cover the three outcomes: run the program, answer
 * on out with 0, complain on err with 2.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/program_version.h"

namespace morvan {
namespace {

struct Answer {
  std::optional<int> status;
  std::string out, err;
};

Answer Ask(const std::string& program, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Answer a;
  a.status = AnswerCommandLine(program, args, out, err);
  a.out = out.str();
  a.err = err.str();
  return a;
}

TEST(CommandLine, WithoutArgumentsTheProgramRuns) {
  EXPECT_EQ(Ask("FORMPNT", {}).status, std::nullopt);
}

TEST(CommandLine, HelpAndVersionAreAnsweredOnStandardOutput) {
  for (const char* program : {"FORMPNT", "RPTPROC", "CODEBANK", "RPTMAKE"}) {
    const Answer help = Ask(program, {"--help"});
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only at the very start, so 0u means that the
    // help begins with the usage line.
    EXPECT_EQ(help.out.rfind(std::string("Usage: ") + program, 0), 0u) << help.out;
    EXPECT_NE(help.out.find("FD01"), std::string::npos) << program;
    EXPECT_EQ(help.err, "");
    const Answer version = Ask(program, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, platform::VersionLine(program));
  }
  // The interactive programs say how to leave them; RPTMAKE who starts it.
  EXPECT_NE(ProgramHelp("CODEBANK").find("Escape"), std::string::npos);
  EXPECT_NE(ProgramHelp("RPTMAKE").find("GENCTX.DAT"), std::string::npos);
}

TEST(CommandLine, AnythingElseIsAUsageError) {
  // A plain word, two options that are valid only singly, and an unknown option.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"PAYROLL"}, {"--help", "--version"}, {"-x"}}) {
    const Answer a = Ask("RPTPROC", args);
    EXPECT_EQ(a.status, 2) << args[0];
    EXPECT_EQ(a.out, "");
    EXPECT_NE(a.err.find("Usage: RPTPROC"), std::string::npos);
  }
}

}  // namespace
}  // namespace morvan
