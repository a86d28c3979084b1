#pragma once
// The layout text file (.RL) of a report, bytes only: its lines as a
// sequential text file gives them (a line ends at CR LF, LF or CR; a byte 26
// ends the file).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvan {

// At most max_lines lines of the file.
std::vector<std::string> ParseLayoutFile(std::string_view bytes, size_t max_lines);

}  // namespace morvan
