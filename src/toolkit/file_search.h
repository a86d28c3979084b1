#pragma once
// File search (SEARCH module) over DosFindFirst / DosFindNext.

#include <string>

namespace morvan {

struct Context;

// pattern (path allowed) in; on success pattern = the first matching name.
bool FindFirstFile(Context& ctx, std::string& pattern);
bool FindNextFile(Context& ctx, std::string& name);

}  // namespace morvan
