#pragma once
// Reading the design files on disk. Paths are POSIX paths; the last part is
// matched ignoring case, as the programs find their files.

#include <string>

#include "tools/designtext/file_kind.h"

namespace morvan::designtext {

std::string DirOf(const std::string& path);
std::string BaseOf(const std::string& path);

// Every key of the index, read whole (a damaged page fails the read). Throws
// ExportError when the file is not an index, cannot be read or is damaged.
FileContent ReadIndexFile(const std::string& path);
bool IsIndexFile(const std::string& path);
// Throws ExportError when the file cannot be read.
FileContent ReadPlainFile(const std::string& path);

}  // namespace morvan::designtext
