#pragma once
// rptgen: a stand-in for the program generator's report stage, so that a
// report program can be generated without the suite's other programs. It
// writes the generation context for a program definition (with the dialect
// words of the configured dialect; every item can be set by an option),
// runs RPTMAKE's generation, and prints the generated lines in line-number order without
// their numbers, as the program generator assembles them.

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "designs/generation_context.h"
#include "platform/file_system.h"

namespace morvan::tools {

struct RptgenOptions {
  std::string program;                                     // the program definition's name
  std::string system;                                      // --system
  std::vector<std::string> files;                          // --file values
  std::vector<std::pair<std::string, std::string>> items;  // --set
  bool terminal = false;                                   // --terminal
  bool numbered = false;                                   // --numbered
  bool help = false;
  bool version = false;  // --version
};

// false with the reason in error when the arguments make no sense.
bool ParseRptgenArgs(const std::vector<std::string>& args, RptgenOptions& options,
                     std::string& error);
std::string RptgenUsage();

// What the generation is run on: the configuration and the program
// definition as rptgen found them.
struct RptgenSetup {
  std::string data_prefix;  // FD01 item 1
  bool clipper = true;      // FD01 item 14 is "C"
  std::string default_system;
  std::string report_name;              // from the program information key
  std::string report_system;            // from the .RD header
  std::vector<std::string> used_files;  // data files of the report's fields and loops
};

// The context file's text for the options and what was found.
std::string BuildContextText(const RptgenOptions& options, const RptgenSetup& setup);

// Reads FD01, the program information key, the report's .RD and loop keys.
// false with the reason in error when FD01 or the program definition cannot
// be read.
bool FindRptgenSetup(platform::FileSystem& files, const std::string& program, RptgenSetup& setup,
                     std::string& error);

// The whole tool; returns the exit status: 0 generated, 2 generated with
// errors in the log (shown on err), 3 the run was abandoned, 1 other failures.
int RunRptgen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              platform::FileSystem& files, const std::string& rptmake_path);

}  // namespace morvan::tools
