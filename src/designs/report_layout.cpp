/*
 * Collects layout lines until max_lines is reached or the input ends, so a limit of 0 reads
 * nothing.
 */
#include "designs/report_layout.h"

#include "platform/text_input.h"

namespace morvan {

std::vector<std::string> ParseLayoutFile(std::string_view bytes, size_t max_lines) {
  std::vector<std::string> lines;
  platform::TextInput in(bytes);
  while (lines.size() < max_lines && !in.AtEnd()) lines.push_back(in.Line());
  return lines;
}

}  // namespace morvan
