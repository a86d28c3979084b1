/*
 * Pure functions on names, types and numbers that share no state.
 */
#include "formpnt/field_dialog/field_rules.h"

#include <algorithm>

namespace morvan::formpnt {

bool IsFieldType(const std::string& type) {
  for (const char* t : {"AN", "NA", "AO", "NU", "DA", "CA", "MO", "LG"})
    if (type == t) return true;
  return false;
}

// The order of the tests decides: NU of width 4 gives "%" without decimals but "!" with them.
char TypeSuffix(const std::string& type, int width, int decimals) {
  if (type == "DA") return '!';
  if (type != "NU") return '$';
  if (decimals == 0 && width < 5) return '%';
  if (width < 7) return '!';
  return '#';
}

// A name of 8 characters leaves 2 digits; from 10 on the result is held at 0.
int ElementDigits(const std::string& name) {
  return std::max(0, std::min(3, 10 - static_cast<int>(name.size())));
}

std::string Nines(int digits) {
  return std::string(static_cast<size_t>(std::max(digits, 0)), '9');
}

bool IsNameWithNumber(const std::string& name, const std::string& base) {
  if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0) return false;
  // Needs a digit other than 0, so "TOTAL00" does not count.
  bool positive = false;
  for (size_t i = base.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    if (name[i] != '0') positive = true;
  }
  return positive;
}

}  // namespace morvan::formpnt
