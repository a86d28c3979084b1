#pragma once
// Checks shared by the text forms.

#include <string>

namespace morvan::designtext {

// A name of the dictionary, a screen, a report, a routine: 1 to max_length
// upper-case letters, digits and underscores, beginning with a letter.
bool IsValidName(const std::string& name, size_t max_length);
inline bool IsYesNo(char c) {
  return c == 'Y' || c == 'N';
}

// The same check as a message ("" when the name is valid).
std::string NameProblem(const std::string& what, const std::string& name, size_t max_length);

}  // namespace morvan::designtext
