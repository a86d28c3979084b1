#pragma once
// The renumbering work file (SCN.RN in the data directory), bytes only: 100
// lines, one per field slot in order, each "row,column,record number"
// (zeros for a free slot).

#include <array>
#include <string>
#include <string_view>

#include "designs/screen_definition.h"

namespace morvan {

inline constexpr const char* kRenumberWorkFileName = "SCN.RN";

struct WorkFileEntry {
  int row = 0;  // 0: a free slot
  int column = 0;
  int record = 0;
};
using WorkFileEntries = std::array<WorkFileEntry, kMaxSlots>;  // slots 1-100 at 0-99

std::string FormatWorkFile(const ScreenDefinition& def);
// The entries in slot order, each item read as a number. Throws
// RunTimeError 62 when the file ends before the last entry.
WorkFileEntries ParseWorkFile(std::string_view bytes);

}  // namespace morvan
