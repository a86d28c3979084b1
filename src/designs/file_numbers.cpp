/*
 * Reads a leading whole number by hand, so malformed text gives 0 instead of an exception.
 */
#include "designs/file_numbers.h"

#include <algorithm>
#include <cctype>

namespace morvan {

long ParseLeadingInt(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  bool any = false;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    any = true;
    // Further digits are skipped once nine significant ones are held: "1234567890" gives
    // 123456789, so the value cannot overflow.
    if (value < 100000000L) value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (!any) return 0;
  return negative ? -value : value;
}

int FileNumber(const std::string& item) {
  return static_cast<int>(std::clamp(ParseLeadingInt(item), -32768L, 32767L));
}

}  // namespace morvan
