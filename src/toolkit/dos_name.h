#pragma once
// Checks for names that the programs put into file names. A name taken from
// the keyboard, a directory listing or a peer file sits between the data
// directory prefix and an extension; these checks make sure it can only ever
// name a file in the data directory itself, and never a wildcard.

#include <cstddef>
#include <string>

namespace morvan {

// 1 to max_length bytes, none of them a path separator (/ \), a drive colon,
// a wildcard (* ?), NUL or a control character (codes 1-31 and 127).
bool IsSafeFileName(const std::string& name, size_t max_length = 8);

// A screen or system name: 1 to 8 characters, each A-Z or 0-9.
bool IsScreenOrSystemName(const std::string& name);

}  // namespace morvan
