// rptgen: generates a report program with RPTMAKE (see rptgen --help).

#include <iostream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/posix_launcher.h"
#include "tools/rptgen_tool.h"

int main(int argc, char** argv) {
  // Standard output in the tool's own large blocks, each one write.
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  morvan::platform::FileSystem files(".");
  const std::string rptmake = morvan::platform::PosixLauncher::ExecutableDir() + "/RPTMAKE";
  return morvan::tools::RunRptgen(args, std::cout, std::cerr, files, rptmake);
}
