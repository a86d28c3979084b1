/*
 * Tests names by character ranges and words the refusal from that same test, so the check and its
 * message cannot disagree.
 */
#include "tools/designtext/item_checks.h"

#include "tools/designtext/text_escape.h"

namespace morvan::designtext {

// With max_length 10, A_1 passes while 1A, a1, an empty name and eleven letters fail.
bool IsValidName(const std::string& name, size_t max_length) {
  if (name.empty() || name.size() > max_length) return false;
  if (name[0] < 'A' || name[0] > 'Z') return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

std::string NameProblem(const std::string& what, const std::string& name, size_t max_length) {
  if (IsValidName(name, max_length)) return "";
  return what + " '" + EscapeQuoted(name) + "' is not a valid name (1-" +
         std::to_string(max_length) + " upper-case letters, digits or _, beginning with a letter)";
}

}  // namespace morvan::designtext
