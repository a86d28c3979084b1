/*
 * Builds the --help text and turns an argument list into an exit status. AnswerCommandLine writes
 * help or version to out, or a usage note to err; without arguments it writes nothing and lets the
 * program run. ProgramHelp joins a usage line, the matching row of kPrograms, the shared
 * configuration text and, for interactive programs, the key guide. The texts are constants, so
 * help can be printed without reading any configuration file.
 */
#include "shell/command_line.h"

#include "platform/program_version.h"

namespace morvan {

namespace {

const char kConfiguration[] =
    "It reads its configuration from the current directory at every start:\n"
    "FD01 (the session settings: the data directory, the default system, the\n"
    "session date, the printer page, the colours, the dialect), TABLE.KYS (the\n"
    "keys) and SCREEN.KYS (the screen characters). The data files lie under\n"
    "FD01's data directory.\n";

const char kInteractiveKeys[] =
    "\n"
    "It runs full-screen on the terminal, which must be at least 80 x 25.\n"
    "With the keys of the default TABLE.KYS: Escape leaves the current screen,\n"
    "and from the program's first screen leads to the main menu, where a letter\n"
    "starts another program and X or Escape ends the session; Alt+X twice ends\n"
    "the program from any screen; Alt+K twice runs a command shell (type exit to\n"
    "come back). Listings go where PRINTER.CFG in the current directory says\n"
    "(PRINTER.PRN without it). ESCDELAY (milliseconds, default 25) is how long\n"
    "an Escape waits for a key that makes it Alt+key.\n";

// The what text ends with its own newline; ProgramHelp adds a second one, which makes the blank
// line before the configuration text.
struct Description {
  const char* name;
  const char* what;
  bool interactive;
};

constexpr Description kPrograms[] = {
    {"FORMPNT",
     "the screen definition program: paints 80 x 23 data-entry screens of text,\n"
     "fields of the data dictionary, boxes and coloured areas, and prints them.\n",
     true},
    {"RPTPROC",
     "the report processing definition program: attaches the statements carried\n"
     "out before each field of a report is printed, and prints them.\n",
     true},
    {"CODEBANK",
     "the statement library program: keeps per system a library of named\n"
     "routines of statement lines, checked against the data dictionary.\n",
     true},
    {"RPTMAKE",
     "the report program generator: appends the report procedures of a program\n"
     "as numbered source lines to bmf.$$$, errors to the program's .GEN log.\n"
     "The program generator starts it in the data's directory with the\n"
     "generation context GENCTX.DAT; rptgen stands in for the generator. It\n"
     "also reads the printer definitions FD01A.\n"
     "It uses the terminal only when it is started on one.\n",
     false},
};

}  // namespace

std::string ProgramHelp(const std::string& program) {
  std::string text = "Usage: " + program + " [--help | --version]\n\n";
  // Names are compared exactly, capitals included. A program without a row here gets no error,
  // just the usage line and the closing See line.
  for (const Description& d : kPrograms) {
    if (program != d.name) continue;
    text += program + ", " + d.what + "\n" + kConfiguration;
    if (d.interactive) text += kInteractiveKeys;
  }
  text += "\nSee " + program + "(1).\n";
  return text;
}

std::optional<int> AnswerCommandLine(const std::string& program,
                                     const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err) {
  if (args.empty()) return std::nullopt;
  // An option counts only when it stands alone: {"--help", "--version"} fails both tests and ends
  // as a usage error that names --help.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << ProgramHelp(program);
    return 0;
  }
  if (args.size() == 1 && (args[0] == "--version" || args[0] == "-V")) {
    out << platform::VersionLine(program);
    return 0;
  }
  // Reading args[0] needs the early return for an empty list above.
  err << program << ": unexpected argument " << args[0] << "\n"
      << "Usage: " << program << " [--help | --version]\n";
  return 2;
}

}  // namespace morvan
