#pragma once
// The designtext utility: every design file of the suite as a line-oriented
// text and back (see docs/text-forms.md and designtext --help).

#include <iosfwd>
#include <string>
#include <vector>

namespace morvan::designtext {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // errors in the texts, or a file that cannot be read
inline constexpr int kExitUsage = 2;   // the command line is wrong

// Runs one command (args without the program name) with relative names taken
// from the directory dir; returns the exit status.
int RunDesigntext(const std::vector<std::string>& args, const std::string& dir, std::istream& in,
                  std::ostream& out, std::ostream& err);

// name under dir, unless name is absolute.
std::string UnderDir(const std::string& dir, const std::string& name);

}  // namespace morvan::designtext
