#pragma once
// The command line of the four programs. They take no arguments for their
// work (the program generator starts RPTMAKE without any, the menu the
// others); --help and --version are answered on standard output without
// taking the terminal.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace morvan {

// The exit status when the command line has been answered (0 for --help and
// --version, 2 with a usage note on err for anything else); nullopt when
// there are no arguments and the program is to run.
std::optional<int> AnswerCommandLine(const std::string& program,
                                     const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);

// The --help text of a program.
std::string ProgramHelp(const std::string& program);

}  // namespace morvan
