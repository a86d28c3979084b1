// The floor of a report generation: a plain program that appends the bytes
// of a file to another in one write, as a generator that had them ready
// would. Usage: plain_writer FROM TO.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  std::FILE* f = std::fopen(argv[2], "ab");
  if (!f) return 1;
  std::fwrite(text.data(), 1, text.size(), f);
  return std::fclose(f) == 0 ? 0 : 1;
}
