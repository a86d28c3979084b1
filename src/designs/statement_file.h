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

// Why the text of a statement or block file would not survive being parsed
// and formatted again: a NUL or a byte 26 in it (a byte 26 as the very last
// byte is the DOS end-of-file mark and no text), or, with line_limit above
// 0, more text lines than that. Empty when nothing would be lost (line ends
// and empty lines are the file's form, not its text).
std::string StatementTextLoss(std::string_view bytes, size_t line_limit);

}  // namespace morvan
