#pragma once
// The lines a print run sent to the printer (each ended by CR LF), and in
// rest what follows the last line end (a form feed, an unfinished line).

#include <string>
#include <vector>

namespace morvan::testing {

inline std::vector<std::string> PrintedLines(const std::string& output, std::string& rest) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(output.substr(start, end - start));
  rest = output.substr(start);
  return lines;
}

}  // namespace morvan::testing
