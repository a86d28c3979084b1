#pragma once
// The numbered statement lines that the statement editor works on: positions
// 1 to 300, kept at index 0 to 299. A line may be longer than the editor's
// maximum length (a statement file written elsewhere); only editing it cuts it.

#include <string>
#include <vector>

namespace morvan {

inline constexpr int kStatementLineCount = 300;
// Longest line of the statement library and of report processing.
inline constexpr int kLibraryLineLength = 250;
inline constexpr int kReportLineLength = 100;

using StatementLines = std::vector<std::string>;

// 300 empty lines.
inline StatementLines EmptyStatementLines() {
  return StatementLines(kStatementLineCount);
}

// True when the text is empty or holds blanks only.
inline bool IsBlankLine(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace morvan
