// RPTMAKE: started by the program generator, with or without a terminal.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/posix_launcher.h"
#include "platform/spool_printer.h"
#include "platform/terminal_console.h"
#include "rptmake/headless_console.h"
#include "rptmake/report_generator.h"
#include "shell/command_line.h"

int main(int argc, char** argv) {
  using namespace morvan;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto answered = AnswerCommandLine("RPTMAKE", args, std::cout, std::cerr)) return *answered;
  std::string failure;
  int status = 1;
  {
    // The terminal only when this program was given one; without it the
    // screen stays in video memory and no key is read.
    std::unique_ptr<platform::Console> console;
    const char* term = std::getenv("TERM");
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && term && *term)
      console = platform::TerminalConsole::Open();
    // Without a terminal nobody sees the error screen: why a run is
    // abandoned goes to standard error instead.
    std::ostream* abort_report = nullptr;
    if (!console) {
      console = std::make_unique<rptmake::HeadlessConsole>();
      abort_report = &std::cerr;
    }
    platform::FileSystem files(".");
    platform::PosixLauncher launcher(*console);
    platform::SpoolPrinter printer(files, "PRINTER.PRN");
    platform::Platform machine{*console, files, launcher, printer};
    try {
      status = rptmake::RunReportGenerator(machine, failure, abort_report);
    } catch (const std::exception& e) {
      failure = std::string("RPTMAKE: ") + e.what();
      status = 1;
    }
  }
  // The console is gone by now, so the terminal is back to normal.
  if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
  return status;
}
