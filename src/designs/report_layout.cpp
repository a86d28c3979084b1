#include "designs/report_layout.h"

#include "platform/run_time_error.h"

namespace morvan {

std::vector<std::string> ReadLayoutLines(const platform::FileSystem& files,
                                         const std::string& dos_name, size_t max_lines) {
  std::string text = files.ReadWholeFile(dos_name);
  if (size_t eof = text.find('\x1A'); eof != std::string::npos) text.resize(eof);

  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size() && lines.size() < max_lines) {
    size_t end = at;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    if (end == text.size()) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
    if (text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
  }
  return lines;
}

}  // namespace morvan
