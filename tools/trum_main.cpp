// trum: makes and inspects keyed index files (see trum --help).

#include <iostream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "tools/trum_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  morvan::platform::FileSystem fs(".");
  return morvan::tools::RunTrum(args, std::cin, std::cout, std::cerr, fs);
}
