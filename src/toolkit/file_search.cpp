#include "toolkit/file_search.h"

#include "toolkit/screen_primitives.h"

namespace morvan {

// The whole pattern is used, however long: a cut pattern would search elsewhere.
bool FindFirstFile(Context& ctx, std::string& pattern) {
  std::string found = DosFindFirst(ctx, pattern);
  if (found.empty()) return false;
  pattern = found;
  return true;
}

bool FindNextFile(Context& ctx, std::string& name) {
  std::string found = DosFindNext(ctx);
  if (found.empty()) return false;
  name = found;
  return true;
}

}  // namespace morvan
