#pragma once
// Checks between the files of one import: a report's layout against its
// field table, and the report's fields against the system dictionary.

#include <string>
#include <vector>

#include "tools/designtext/file_kind.h"

namespace morvan::designtext {

struct CheckedFile {
  const Section* section;
  std::string kind;
  const FileContent* content;
};

void CrossCheck(const std::vector<CheckedFile>& files, Diagnostics& diag);

}  // namespace morvan::designtext
