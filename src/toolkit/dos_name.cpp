/*
 * Tests names byte by byte and stops at the first one refused; one check lists forbidden bytes,
 * the other permitted ones.
 */
#include "toolkit/dos_name.h"

namespace morvan {

bool IsSafeFileName(const std::string& name, size_t max_length) {
  if (name.empty() || name.size() > max_length) return false;
  // Read as unsigned, 0x81 is 129; as a signed char it would be negative and fail the c < 32 test.
  for (unsigned char c : name) {
    if (c < 32 || c == 127) return false;
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?') return false;
  }
  return true;
}

bool IsScreenOrSystemName(const std::string& name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

}  // namespace morvan
