/*
 * Leaves the byte coding of lines to the statement file routines; parsing additionally drops empty
 * lines and keeps the others in order.
 */
#include "designs/block_file.h"

#include "designs/statement_file.h"

namespace morvan {

std::vector<std::string> ParseBlockFile(std::string_view bytes) {
  std::vector<std::string> lines;
  for (std::string& line : ParseStatementFile(bytes, bytes.size() + 1))
    if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string FormatBlockFile(const std::vector<std::string>& lines) {
  return FormatStatementFile(lines);
}

}  // namespace morvan
