// designtext: design files as text and back (see designtext --help).

#include <iostream>
#include <string>
#include <vector>

#include "tools/designtext/designtext_tool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return morvan::designtext::RunDesigntext(args, ".", std::cin, std::cout, std::cerr);
}
