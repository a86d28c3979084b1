#pragma once
// The layout text file (.RL) read in one go: its lines as a sequential text
// file gives them (a line ends at CR LF, LF or CR; a byte 26 ends the file),
// at most max_lines of them. A missing file is run-time error 53, a failed
// read 57.

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace morvan {

std::vector<std::string> ReadLayoutLines(const platform::FileSystem& files,
                                         const std::string& dos_name, size_t max_lines);

}  // namespace morvan
