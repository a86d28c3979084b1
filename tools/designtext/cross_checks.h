#pragma once
// Checks between the files of one import: a report's layout against its
// field table, and the report's fields against the system dictionary
// and against each other.

#include <string>
#include <vector>

#include "tools/designtext/file_kind.h"

namespace morvan::designtext {

struct CheckedFile {
  const Section* section;
  std::string kind;
  const FileContent* content;
};

// Files not among them are looked for on disk under root (the directory the
// import writes to).
void CrossCheck(const std::vector<CheckedFile>& files, const std::string& root, Diagnostics& diag);

}  // namespace morvan::designtext
