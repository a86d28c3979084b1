#include "designs/statement_file.h"

#include "platform/text_input.h"

namespace morvan {

std::vector<std::string> ParseStatementFile(std::string_view bytes, size_t most) {
  std::vector<std::string> lines;
  platform::TextInput in(bytes);
  while (lines.size() < most && !in.AtEnd()) {
    std::string line = in.Line();
    lines.push_back(line.substr(0, line.find('\0')));
  }
  return lines;
}

std::string FormatStatementFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines)
    if (!line.empty()) bytes += line + "\r\n";
  return bytes;
}

}  // namespace morvan
