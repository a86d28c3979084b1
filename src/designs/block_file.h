#pragma once
// Block files (data directory + block name + ".$$$"), bytes only: blocks of
// statement lines copied between routines and reports, one text line each,
// lines ending in CR LF. Empty lines carry nothing.

#include <string>
#include <string_view>
#include <vector>

namespace morvan {

inline constexpr const char* kBlockFileExtension = ".$$$";

// The non-empty lines of the file in order, each cut at its first NUL.
std::vector<std::string> ParseBlockFile(std::string_view bytes);
// Every non-empty line, in order, each followed by CR LF.
std::string FormatBlockFile(const std::vector<std::string>& lines);

}  // namespace morvan
