#pragma once
// Statement files (data directory + routine name + ".lt" + dialect code,
// e.g. NULLTEST.ltC), bytes only: the statement lines of a routine, one
// text line each, lines ending in CR LF.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvan {

// The first `most` lines of the file, each cut at its first NUL (empty
// lines kept in their place).
std::vector<std::string> ParseStatementFile(std::string_view bytes, size_t most);
// Every non-empty line, in order, each followed by CR LF.
std::string FormatStatementFile(const std::vector<std::string>& lines);

}  // namespace morvan
