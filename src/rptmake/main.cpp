// RPTMAKE: started by the program generator, with or without a terminal.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/posix_launcher.h"
#include "platform/spool_printer.h"
#include "platform/terminal_console.h"
#include "rptmake/headless_console.h"
#include "rptmake/report_generator.h"
#include "shell/command_line.h"

namespace {

// Standard output or error as a stream over C's stdio, for the answers to
// the command line. The standard C++ streams are not used: they are set up
// (with their locale) at the start of every process that includes them,
// and a run of this program otherwise writes nothing through a stream.
class StdioBuffer : public std::streambuf {
 public:
  explicit StdioBuffer(std::FILE* f) : f_(f) {}

 protected:
  int overflow(int c) override {
    return c == traits_type::eof() ? traits_type::not_eof(c) : std::fputc(c, f_);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<size_t>(n), f_));
  }

 private:
  std::FILE* f_;
};

}  // namespace

int main(int argc, char** argv) {
  using namespace morvan;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty()) {
    StdioBuffer out_buffer(stdout), err_buffer(stderr);
    std::ostream out(&out_buffer), err(&err_buffer);
    if (auto answered = AnswerCommandLine("RPTMAKE", args, out, err)) return *answered;
  }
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
    rptmake::AbortReport abort_report;
    if (!console) {
      console = std::make_unique<rptmake::HeadlessConsole>();
      abort_report = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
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
