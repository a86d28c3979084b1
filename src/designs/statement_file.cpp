/*
 * Reads statement lines, writes them back, and reports in words what a text would lose on that
 * way. An empty result from StatementTextLoss means it found neither stray control characters nor
 * too many lines.
 */
#include "designs/statement_file.h"

#include "platform/text_input.h"

namespace morvan {

std::vector<std::string> ParseStatementFile(std::string_view bytes, size_t most) {
  std::vector<std::string> lines;
  platform::TextInput in(bytes);
  while (lines.size() < most && !in.AtEnd()) {
    std::string line = in.Line();
    // Without a NUL, find gives npos and the whole line is kept.
    lines.push_back(line.substr(0, line.find('\0')));
  }
  return lines;
}

std::string StatementTextLoss(std::string_view bytes, size_t line_limit) {
  // One Ctrl+Z at the very end is only the end mark and loses nothing.
  if (!bytes.empty() && bytes.back() == '\x1a') bytes.remove_suffix(1);
  if (bytes.find('\0') != std::string_view::npos || bytes.find('\x1a') != std::string_view::npos)
    return "holds NUL or Ctrl+Z characters";
  if (line_limit > 0) {
    // Text lines as they are read: CR LF, LF or CR ends one.
    size_t lines = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      // Steps onto the LF, so a CR LF pair counts once.
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      if (bytes[i] == '\r' || bytes[i] == '\n') ++lines;
    }
    // Counts a last line that has no line end.
    if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') ++lines;
    if (lines > line_limit) return "holds more than " + std::to_string(line_limit) + " lines";
  }
  return "";
}

std::string FormatStatementFile(const std::vector<std::string>& lines) {
  std::string bytes;
  // Empty lines are not written, so later lines move up when read back.
  for (const std::string& line : lines)
    if (!line.empty()) bytes += line + "\r\n";
  return bytes;
}

}  // namespace morvan
