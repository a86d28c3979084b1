// main() of the four programs on the real machine.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/installed_printer.h"
#include "platform/posix_launcher.h"
#include "platform/run_time_error.h"
#include "platform/terminal_console.h"
#include "shell/command_line.h"
#include "shell/config_reader.h"
#include "shell/program_runner.h"

namespace morvan {

int RunOnTerminal(const ProgramSpec& spec, int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto answered = AnswerCommandLine(spec.name, args, std::cout, std::cerr)) return *answered;
  std::string failure;
  int status = 1;
  try {
    platform::FileSystem files(".");
    // Without its configuration a program can show nothing: it says so
    // before it takes the terminal, and leaves nothing behind.
    if (auto missing = MissingConfiguration(files)) {
      std::fprintf(stderr, "%s: %s\n", spec.name.c_str(), missing->c_str());
      return kMissingConfigurationStatus;
    }
    auto console = platform::TerminalConsole::Open();
    if (!console) return 1;  // the reason is on standard error already
    platform::PosixLauncher launcher(*console);
    const std::unique_ptr<platform::Printer> printer = platform::InstalledPrinter(files, *console);
    platform::Platform machine{*console, files, launcher, *printer};
    status = RunProgram(machine, spec);
  } catch (const platform::RunTimeError& e) {
    failure = spec.name + ": run-time error " + std::to_string(e.number()) + " (" + e.where() + ")";
  } catch (const std::exception& e) {
    failure = spec.name + ": " + e.what();
  }
  // The console is gone by now, so the terminal is back to normal.
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  return status;
}

}  // namespace morvan
